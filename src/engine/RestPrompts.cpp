/*
 * Holds the prompt lines as two constant tables, one for each kind, and picks a line by kind,
 * language and position. A caller takes count for a kind first and keeps its index below that
 * number, since line does no bounds check.
 */
#include "engine/RestPrompts.h"

#include <array>
#include <iterator>

namespace {

// Both languages sit in one entry, so a change of language at the same index shows the same prompt
// translated.
struct PromptPair {
    const char16_t* chinese;
    const char16_t* english;
};

// An index is a position in this list, so inserting or moving a line changes what an index kept
// elsewhere points to.
constexpr auto eyesPrompts = std::to_array<PromptPair>({
    {u"眼睛该休息了", u"Time for the eyes"},
    {u"看远处一会儿", u"Look far for a moment"},
    {u"让眼睛歇一歇", u"Let the eyes rest"},
    {u"屏幕先放一放", u"Set the screen down"},
    {u"目光离开屏幕", u"Look away from the screen"},
    {u"眼睛需要远眺", u"The eyes need a far view"},
    {u"停一下看远处", u"Stop and look far"},
    {u"给眼睛歇二十秒", u"Give the eyes twenty seconds"},
    {u"视线放到远处", u"Put your gaze far away"},
    {u"先别盯着屏幕", u"Don’t keep staring"},
    {u"眼睛也透透气", u"Let the eyes breathe"},
    {u"把焦点放远些", u"Move the focus farther"},
    {u"休息片刻再看", u"Rest a moment, then look"},
    {u"眼睛累了就停", u"If the eyes are tired, stop"},
    {u"先看看远处", u"Look into the distance"},
    {u"让眼睛松一下", u"Let the eyes loosen"},
    {u"这一眼看向远处", u"This glance goes far"},
    {u"眨眨眼再远眺", u"Blink, then look far"},
});

constexpr auto standPrompts = std::to_array<PromptPair>({
    {u"站起来活动一下", u"Stand up and move"},
    {u"离开椅子走走", u"Leave the chair and walk"},
    {u"起来活动一会儿", u"Get up for a moment"},
    {u"坐久了，站一站", u"You’ve sat a while. Stand."},
    {u"起来转一转", u"Get up and turn"},
    {u"让身体动一动", u"Let the body move"},
    {u"站起来舒展一下", u"Stand and stretch"},
    {u"该起来走走了", u"Time to get up and walk"},
    {u"别一直坐着", u"Don’t stay seated"},
    {u"起身活动片刻", u"Stand and move a little"},
    {u"站直，走几步", u"Stand straight and take a few steps"},
    {u"给腰背松一松", u"Ease the back"},
    {u"起来倒杯水吧", u"Get up and pour some water"},
    {u"离开座位一会儿", u"Leave the seat for a moment"},
    {u"起来伸个懒腰", u"Stand up and stretch"},
    {u"走两步再坐下", u"Walk a little, then sit"},
});

} // namespace

int RestPrompts::count(ReminderKind kind)
{
    // There are 18 lines for the eyes and 16 for standing, so index 17 is valid for one kind and
    // past the end for the other.
    return kind == ReminderKind::eyes ? int(std::size(eyesPrompts)) : int(std::size(standPrompts));
}

QString RestPrompts::line(ReminderKind kind, bool chinese, int index)
{
    const PromptPair& pair = kind == ReminderKind::eyes ? eyesPrompts[index] : standPrompts[index];
    // The literals end in a zero, which is where fromUtf16 stops when it is given no length.
    return QString::fromUtf16(chinese ? pair.chinese : pair.english);
}
