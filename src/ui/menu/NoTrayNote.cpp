/*
 * Puts together the note for desktops without a tray, from a common start, one hint picked by
 * desktop and a common end, and remembers in the settings that such a start has happened.
 */
#include "ui/menu/NoTrayNote.h"

#include "engine/SettingsStore.h"

#include <QStringList>

namespace {
const QString shownKey = QStringLiteral("kovani.noTrayNoteShown");
}

QString noTrayNote(bool chinese, const QString& currentDesktop)
{
    // "ubuntu:GNOME" becomes "ubuntu" and "GNOME". The checks below compare whole entries with
    // case, the first match wins, and an empty value falls through to the general hint.
    const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
    const auto s = [chinese](QStringView zh, QStringView en) {
        return (chinese ? zh : en).toString();
    };
    const QString start = s(u"这个桌面没有托盘，所以岚舟在这里打开。",
                            u"This desktop has no tray, so Kovani opens here. ");
    QString how;
    if (desktops.contains(QLatin1String("GNOME")))
        how = s(u"要在顶栏看到岚舟的图标，请安装并启用 AppIndicator 扩展"
                u"（软件包 gnome-shell-extension-appindicator）。",
                u"To see Kovani's icon in the top bar, install and turn on the AppIndicator "
                u"extension (package gnome-shell-extension-appindicator).");
    else if (desktops.contains(QLatin1String("KDE")))
        how = s(u"要看到岚舟的图标，请在面板上添加“系统托盘”小部件。",
                u"To see Kovani's icon, add the System Tray widget to a panel.");
    else if (desktops.contains(QLatin1String("sway")))
        how = s(u"要看到岚舟的图标，请在 sway 配置的 bar 段加入 “tray_output *”。",
                u"To see Kovani's icon, add \"tray_output *\" to the bar block of sway's "
                u"configuration.");
    else
        how = s(u"要看到岚舟的图标，请给面板加上系统托盘（StatusNotifierItem）。",
                u"To see Kovani's icon, add a system tray (StatusNotifierItem) to your panel.");
    // The English parts bring their own spaces at the joints; the Chinese ones need none.
    return start + how +
           s(u"有了托盘，图标会自己出现；在此之前，再次启动岚舟就会打开这个面板。",
             u" The icon then appears by itself; until then, starting Kovani again opens this "
             u"panel.");
}

bool firstStartWithoutTray(SettingsStore& store)
{
    if (store.value(shownKey).toBool())
        return false;
    // Asking uses up the first time: a second call returns false, so a caller must keep the
    // answer.
    store.setValue(shownKey, true);
    return true;
}
