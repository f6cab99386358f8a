/*
 * Keeps one panel per screen up while some kind rests. sync() builds and places the panels, then
 * schedules present(), which prepares them and polls until all are ready or the wait runs out;
 * they then come to the front, and once more after a pause. Each delayed call carries the
 * generation it was made under, and hide() raises that number, so calls still pending then do
 * nothing.
 */
#include "ui/overlay/RestPanelController.h"

#include "engine/AppModel.h"

#include <algorithm>

// The other constructor only stores the reference to m_timers, which is not yet constructed at
// that point; nothing may be called on it there.
RestPanelController::RestPanelController(OverlayScreens& screens, OverlayPanelFactory& factory,
                                         QObject* parent)
    : RestPanelController(screens, factory, m_timers, parent)
{}

RestPanelController::RestPanelController(OverlayScreens& screens, OverlayPanelFactory& factory,
                                         DelayedCalls& later, QObject* parent)
    : QObject(parent)
    , m_screens(screens)
    , m_factory(factory)
    , m_later(later)
{
    connect(&m_screens, &OverlayScreens::changed, this, &RestPanelController::screensChanged);
}

RestPanelController::~RestPanelController()
{
    orderOut();
}

void RestPanelController::sync(AppModel& model)
{
    // Kept for screensChanged(), which is given no model.
    m_model = &model;
    const bool showing = std::any_of(allKinds.begin(), allKinds.end(),
                                     [&model](ReminderKind kind) { return model.isResting(kind); });
    if (!showing) {
        hide();
        return;
    }
    ensure(model);
    place();
    const bool allVisible = std::all_of(m_panels.begin(), m_panels.end(),
                                        [](const auto& panel) { return panel->isVisible(); });
    // An empty list counts as all visible, so without panels nothing is scheduled.
    if (allVisible)
        return;
    const qint64 generation = m_presentGeneration;
    m_later.after(0, this, [this, generation] { present(generation); });
}

void RestPanelController::hide()
{
    ++m_presentGeneration;
    orderOut();
}

void RestPanelController::orderOut()
{
    for (const auto& panel : m_panels)
        panel->hide();
    m_panels.clear();
}

void RestPanelController::ensure(AppModel& model)
{
    const QList<OverlayScreen> screens = m_screens.screens();
    // Numbers are compared in order: screens 1, 2 turning into 2, 1 rebuild the panels, while a
    // changed geometry alone is left to place().
    const bool same = qsizetype(m_panels.size()) == screens.size() &&
                      std::equal(m_panels.begin(), m_panels.end(), screens.begin(),
                                 [](const auto& panel, const OverlayScreen& screen) {
                                     return panel->screenNumber() == screen.number;
                                 });
    if (same)
        return;
    // The old panels go first, so that the factory can lend their windows out again.
    orderOut();
    for (const OverlayScreen& screen : screens) {
        if (auto panel = m_factory.make(screen, model))
            m_panels.push_back(std::move(panel));
    }
}

void RestPanelController::place()
{
    const QList<OverlayScreen> screens = m_screens.screens();
    // Panels and screens are paired by index, which needs equal counts.
    if (qsizetype(m_panels.size()) != screens.size())
        return;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (m_panels[i]->geometry() != screens[i].geometry)
            m_panels[i]->setGeometry(screens[i].geometry);
    }
}

void RestPanelController::present(qint64 generation)
{
    if (generation != m_presentGeneration)
        return;
    // Done before the test for a running wait, as screensChanged() can have put new, unprepared
    // panels under the same generation.
    for (const auto& panel : m_panels)
        panel->prepare();
    if (generation == m_waitingGeneration)
        return; // the wait going on shows these panels too
    m_waitingGeneration = generation;
    presentWhenReady(generation, readyWaitMs / readyPollMs);
}

void RestPanelController::presentWhenReady(qint64 generation, int pollsLeft)
{
    if (generation != m_presentGeneration)
        return;
    const bool ready = std::all_of(m_panels.begin(), m_panels.end(),
                                   [](const auto& panel) { return panel->isReady(); });
    // With 2 polls left and a panel never ready, it tests now, after one interval and after two,
    // then shows the panels anyway.
    if (!ready && pollsLeft > 0) {
        m_later.after(readyPollMs, this, [this, generation, pollsLeft] {
            presentWhenReady(generation, pollsLeft - 1);
        });
        return;
    }
    // Cleared before showing, so that a later present() of the same generation can start a wait of
    // its own.
    m_waitingGeneration = -1;
    bringToFront();
    m_later.after(secondPassMs, this, [this, generation] {
        if (generation == m_presentGeneration)
            bringToFront();
    });
}

void RestPanelController::bringToFront()
{
    place();
    for (const auto& panel : m_panels)
        panel->present();
    if (m_panels.empty())
        return;
    const std::optional<int> primary = m_screens.primaryNumber();
    // The first panel gets the keyboard when there is no primary screen or no panel covers it.
    auto key = std::find_if(m_panels.begin(), m_panels.end(), [&primary](const auto& panel) {
        return primary && panel->screenNumber() == *primary;
    });
    (key != m_panels.end() ? *key : m_panels.front())->activate();
}

// A new screen set rebuilds the windows that are up and brings them up at once.
void RestPanelController::screensChanged()
{
    // Read before orderOut(), which empties the list.
    const bool visible = std::any_of(m_panels.begin(), m_panels.end(),
                                     [](const auto& panel) { return panel->isVisible(); });
    orderOut();
    if (!visible || !m_model)
        return;
    ensure(*m_model);
    // The generation stays the same, as the rest goes on: delayed calls still pending remain valid
    // and act on the new panels.
    present(m_presentGeneration);
}
