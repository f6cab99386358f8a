#pragma once

#include "engine/DelayedCalls.h"
#include "engine/RestPanels.h"
#include "engine/TimerDelayedCalls.h"
#include "ui/overlay/OverlayPanel.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

// Covers every screen with one rest window while any rest is showing. Presentation waits for
// the next turn of the event loop, then until every window's background is in (at most 0.7 s,
// so that the first frame on screen holds it and never the text on black), and repeats 0.35 s
// later; a hide in between cancels them, through the generation counter, so no window comes
// back after a hide.
class RestPanelController : public QObject, public RestPanels {
    Q_OBJECT

public:
    // Presentations wait on Qt's timers, or on the given delayed calls.
    RestPanelController(OverlayScreens& screens, OverlayPanelFactory& factory,
                        QObject* parent = nullptr);
    RestPanelController(OverlayScreens& screens, OverlayPanelFactory& factory, DelayedCalls& later,
                        QObject* parent = nullptr);
    ~RestPanelController() override;

    void sync(AppModel& model) override;
    void hide() override;
    bool shown() const override { return !m_panels.empty(); }

    qint64 presentGeneration() const { return m_presentGeneration; }
    const std::vector<std::unique_ptr<OverlayPanel>>& panels() const { return m_panels; }

    static constexpr int secondPassMs = 350;
    static constexpr int readyPollMs = 16;
    static constexpr int readyWaitMs = 700;

private:
    void ensure(AppModel& model);
    void place();
    void present(qint64 generation);
    void presentWhenReady(qint64 generation, int pollsLeft);
    void bringToFront();
    void screensChanged();
    void orderOut();

    OverlayScreens& m_screens;
    OverlayPanelFactory& m_factory;
    TimerDelayedCalls m_timers;
    DelayedCalls& m_later;
    QPointer<AppModel> m_model;
    std::vector<std::unique_ptr<OverlayPanel>> m_panels;
    qint64 m_presentGeneration = 0;
    qint64 m_waitingGeneration = -1;
};
