/*
 * Hands each delayed call to a single-shot Qt timer bound to its context.
 */
#include "engine/TimerDelayedCalls.h"

#include <QTimer>

void TimerDelayedCalls::after(int milliseconds, QObject* context, std::function<void()> call)
{
    QTimer::singleShot(milliseconds, context, std::move(call));
}
