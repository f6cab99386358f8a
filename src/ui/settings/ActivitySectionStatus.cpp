/*
 * Builds the texts and switches of the section from the model on each read, keeping no copy, and
 * passes the user's changes back to the model. The constructor hands ModelStatus the model signals
 * the section depends on. Both the single switch and the waiting ones go through choice(), which
 * weighs the stored setting against what the desktop can watch. Without a model the switches come
 * back empty and the setters do nothing.
 */
#include "ui/settings/ActivitySectionStatus.h"

ActivitySectionStatus::ActivitySectionStatus(QObject* parent)
    : ModelStatus({&AppModel::awayCountsAsRestChanged, &AppModel::waitDuringChanged,
                   &AppModel::activityWatchesChanged},
                  parent)
{}

QString ActivitySectionStatus::header() const
{
    return s(u"工作的时候", u"While you work");
}

QString ActivitySectionStatus::footer() const
{
    return s(u"离开键盘满一次休息的时长，就算休息过了，重新计时。等着的休息在通话、共享或全屏结束时"
             u"弹出，最多等一小时。",
             u"Time away from the keyboard as long as a rest counts as that rest, and its timer "
             u"starts over. A rest that waits appears as soon as the call, the sharing or the full "
             u"screen ends, and after an hour at the latest.");
}

ActivityChoice ActivitySectionStatus::away() const
{
    if (!model())
        return {};
    const IdleWatch& watch = model()->idleWatch();
    return choice(s(u"离开也算休息", u"Time away counts as a rest"), model()->awayCountsAsRest(),
                  watch.isAvailable(), watch.unavailableReason());
}

QString ActivitySectionStatus::waitTitle() const
{
    return s(u"这些时候先等一等", u"Let rests wait during");
}

QList<ActivityChoice> ActivitySectionStatus::waits() const
{
    if (!model())
        return {};
    // Read by waitIndex() without a bounds check, so a new wait reason needs its title here, at
    // its own index.
    const std::array<QString, 3> titles{s(u"通话", u"A call"), s(u"共享屏幕", u"Screen sharing"),
                                        s(u"全屏窗口", u"A full-screen window")};
    QList<ActivityChoice> list;
    // The rows follow allWaitReasons, and setWaitOn() looks its index up in the same array; both
    // must keep one order.
    for (WaitReason reason : allWaitReasons) {
        const WaitCondition& condition = model()->waitCondition(reason);
        list << choice(titles[waitIndex(reason)], model()->waitsDuring(reason),
                       condition.isAvailable(), condition.unavailableReason());
    }
    return list;
}

void ActivitySectionStatus::setAwayOn(bool on)
{
    if (model())
        model()->setAwayCountsAsRest(on);
}

void ActivitySectionStatus::setWaitOn(int index, bool on)
{
    // The index comes from QML, so one outside the array is ignored rather than looked up.
    if (model() && index >= 0 && index < int(allWaitReasons.size()))
        model()->setWaitsDuring(allWaitReasons[index], on);
}

// A watch still finding out shows its choice as usable; a choice it cannot watch shows off,
// whatever is stored, and keeps the stored value for a desktop where it works.
ActivityChoice ActivitySectionStatus::choice(const QString& title, bool on, bool available,
                                             UnavailableReason reason) const
{
    // With a stored "on", available false and noPipeWire, the result is off, disabled and noted;
    // with reason none it stays on, enabled and without a note.
    const bool usable = available || reason == UnavailableReason::none;
    return {.title = title,
            .on = on && usable,
            .available = usable,
            .note = usable ? QString() : unavailableNote(reason)};
}

QString ActivitySectionStatus::unavailableNote(UnavailableReason reason) const
{
    switch (reason) {
    // Gives the empty text below. choice() does not ask for this one, as none already makes a
    // choice usable.
    case UnavailableReason::none:
        break;
    case UnavailableReason::desktopDoesNotTell:
        return s(u"这个桌面不提供这项信息，所以用不了。",
                 u"Not available: this desktop doesn’t tell Kovani.");
    case UnavailableReason::noSoundServer:
        return s(u"PipeWire 和 PulseAudio 都没有运行，所以用不了。",
                 u"Not available: neither PipeWire nor PulseAudio is running.");
    case UnavailableReason::noPipeWire:
        return s(u"PipeWire 没有运行，所以用不了。", u"Not available: PipeWire isn’t running.");
    }
    return {};
}
