/*
 * Runs a callback once a window reports its background ready, or after the bound at the latest.
 * open() either calls it at once or stores it and arms both the property's notify signal and a
 * single-shot timer; the first to find the wait over ends it in pass().
 */
#include "ui/overlay/FirstFrameGate.h"

#include <QMetaProperty>

namespace {

const char* const readyName = "backgroundReady";

bool isReady(const QWindow& window)
{
    return window.property(readyName).toBool();
}

} // namespace

void FirstFrameGate::open(QWindow* window, std::function<void()> show)
{
    cancel();
    if (!window)
        return;
    if (isReady(*window)) {
        show();
        return;
    }
    m_window = window;
    m_show = std::move(show);
    const QMetaObject* type = window->metaObject();
    if (const int index = type->indexOfProperty(readyName); index >= 0)
        m_watch = connect(window, type->property(index).notifySignal(), this,
                          staticMetaObject.method(staticMetaObject.indexOfSlot("check()")));
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout(this, &FirstFrameGate::pass, Qt::UniqueConnection);
    m_timer.start(bound);
}

void FirstFrameGate::cancel()
{
    disconnect(m_watch);
    m_timer.stop();
    m_show = nullptr;
    m_window = nullptr;
}

void FirstFrameGate::check()
{
    if (m_window && isReady(*m_window))
        pass();
}

void FirstFrameGate::pass()
{
    // Taken out first, as cancel() clears it, and called last, so that the callback may open the
    // gate again.
    const std::function<void()> show = std::exchange(m_show, nullptr);
    cancel();
    if (show)
        show();
}
