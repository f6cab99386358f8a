/*
 * Builds the sentences about the rest shortcut for three places: a short hint, a longer
 * explanation and a note beside the setting. The hint and the explanation first pass chord and
 * state through effective(), then choose a text by the result; the note goes by the state alone.
 * pick() chooses the language last, and where a text holds %1 the chord is put in afterwards.
 * Nothing is stored, so each call depends only on its arguments.
 */
#include "status/HotKeyTexts.h"

namespace {

QString pick(bool chinese, const char16_t* zh, const char16_t* en)
{
    return chinese ? QString::fromUtf16(zh) : QString::fromUtf16(en);
}

// An empty chord overrides whatever state is passed in, so no text is built around a missing key
// name: an empty chord with taken reads as off.
RestShortcutState effective(const QString& chord, RestShortcutState state)
{
    return chord.isEmpty() ? RestShortcutState::off : state;
}

} // namespace

QString hotKeyHint(const QString& chord, RestShortcutState state, bool chinese)
{
    switch (effective(chord, state)) {
    case RestShortcutState::waiting:
    case RestShortcutState::working:
        // The chord comes first in both languages, so "Super+Alt+L" becomes "Super+Alt+L rest".
        return chord + pick(chinese, u" 休息", u" rest");
    case RestShortcutState::taken:
        // The panel's footer is narrow; the settings say more.
        return pick(chinese, u"%1 已被占用", u"%1 is taken").arg(chord);
    case RestShortcutState::unsupported:
        return pick(chinese, u"在桌面设置里给 kovani rest 设快捷键", u"Bind kovani rest to a key");
    case RestShortcutState::off:
        break;
    }
    // Reached by off through its break, which includes every call with an empty chord.
    return pick(chinese, u"未设休息快捷键", u"No rest shortcut");
}

QString hotKeyExplanation(const QString& chord, RestShortcutState state, bool chinese)
{
    // The English intro ends in a space because another sentence is joined straight on; the
    // Chinese one needs none.
    const QString intro =
        pick(chinese, u"托盘里的岚舟按你设的间隔提醒。眼睛看远处，人站起来走一走。",
             u"Kovani in the tray reminds you on the intervals you set. "
             u"Look far, then stand and walk. ");
    switch (effective(chord, state)) {
    case RestShortcutState::waiting:
    case RestShortcutState::working:
        return intro + pick(chinese, u"按 %1 立刻开始休息，到点不会自己关掉。",
                            u"%1 starts a rest now, and it does not close itself when time is "
                            u"up.")
                           .arg(chord);
    case RestShortcutState::taken:
        return intro + pick(chinese, u"%1 已被其他程序占用，请在下面另选一个休息快捷键。",
                            u"%1 is taken by another program: choose another rest shortcut "
                            u"below.")
                           .arg(chord);
    case RestShortcutState::unsupported:
        return intro + pick(chinese,
                            u"这个桌面不让程序占用按键：在桌面的键盘设置里给命令 kovani rest "
                            u"设一个快捷键，就能立刻开始休息，到点不会自己关掉。",
                            u"This desktop lets no program take keys: bind the command "
                            u"kovani rest in its keyboard settings to start a rest now that "
                            u"does not close itself when time is up.");
    case RestShortcutState::off:
        break;
    }
    return intro + pick(chinese, u"没有设休息快捷键；从面板开始的休息到点不会自己关掉。",
                        u"No rest shortcut is set; a rest started from the panel does not "
                        u"close itself when time is up.");
}

QString hotKeyNote(RestShortcutState state, bool chinese)
{
    switch (state) {
    case RestShortcutState::taken:
        return pick(chinese, u"已被其他程序占用", u"Taken by another program");
    case RestShortcutState::unsupported:
        return pick(chinese, u"这个桌面不让程序占用按键：请在它的键盘设置里给 kovani rest 设快捷键",
                    u"This desktop lets no program take keys: bind kovani rest in its keyboard "
                    u"settings");
    case RestShortcutState::waiting:
    case RestShortcutState::working:
    case RestShortcutState::off:
        // These states need no words, so they share the empty result below.
        break;
    }
    return {};
}
