/*
 * Builds the texts that name the rest hot key, all of them from hotKeyName, so the platform's
 * spelling is settled in one place at compile time.
 */
#include "status/HotKeyTexts.h"

QString hotKeyName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("⌘L");
#else
    return QStringLiteral("Ctrl+L");
#endif
}

QString hotKeyHint(bool chinese)
{
    return hotKeyName() + (chinese ? QStringLiteral(" 休息") : QStringLiteral(" rest"));
}

QString hotKeyExplanation(bool chinese)
{
    const QString text = chinese
                             ? QStringLiteral("菜单栏里的岚舟按你设的间隔提醒。眼睛看远处，人站起来"
                                              "走一走。按 %1 立刻开始休息，到点不会自己关掉。")
                             : QStringLiteral("Kovani in the menu bar reminds you on the intervals "
                                              "you set. Look far, then stand and walk. %1 starts a "
                                              "rest now, and it does not close itself when time "
                                              "is up.");
    // Puts the key name where %1 stands: on macOS the English text reads "⌘L starts a rest now".
    // Both languages must keep their %1, or the key goes unnamed.
    return text.arg(hotKeyName());
}
