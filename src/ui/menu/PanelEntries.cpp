/*
 * Fills the titles shared by the panel and the tray menu in the language asked for.
 */
#include "ui/menu/PanelEntries.h"

PanelEntries PanelEntries::in(bool chinese)
{
    const auto s = [chinese](const char16_t* zh, const char16_t* en) {
        return QString::fromUtf16(chinese ? zh : en);
    };
    // Title and minutes are separate values: changing "2 hours" means changing both texts and the
    // 120.
    return {
        .pauseTitle = s(u"暂停", u"Pause"),
        .resumeTitle = s(u"继续", u"Resume"),
        .pauses = {{s(u"15 分钟", u"15 minutes"), 15},
                   {s(u"30 分钟", u"30 minutes"), 30},
                   {s(u"1 小时", u"1 hour"), 60},
                   {s(u"2 小时", u"2 hours"), 120}},
        .settingsTitle = s(u"设置…", u"Settings…"),
        .quitTitle = s(u"退出", u"Quit"),
    };
}
