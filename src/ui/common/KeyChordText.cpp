/*
 * Uses QKeySequence for both reading and writing text, so the two agree on key names. Stored text
 * and live key presses reach a KeyChord by different checks: text with a modifier outside the four
 * is refused, while a press has it masked off. Neither accepts a modifier key as the chord's key.
 */
#include "ui/common/KeyChordText.h"

#include <QKeySequence>

namespace {

constexpr Qt::KeyboardModifiers chordModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier;

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

QKeySequence sequenceOf(const KeyChord& chord)
{
    return {QKeyCombination(chord.modifiers, chord.key)};
}

} // namespace

namespace KeyChordText {

std::optional<KeyChord> fromPortableText(const QString& text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Empty text gives a count of 0 and "Ctrl+K, Ctrl+C" gives 2; both are refused.
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    if (key == Qt::Key_unknown || key == 0 || isModifierKey(key) ||
        (combination.keyboardModifiers() & ~chordModifiers))
        return std::nullopt;
    return KeyChord{combination.keyboardModifiers(), combination.key()};
}

std::optional<KeyChord> fromSetting(const std::optional<QString>& stored)
{
    if (!stored)
        return KeyChord::restDefault();
    // Must come before parsing: an empty text fails to parse and would bring back the default for
    // a shortcut that was cleared.
    if (stored->isEmpty())
        return std::nullopt;
    const auto chord = fromPortableText(*stored);
    // A chord that parses but lacks a command modifier is also replaced by the default. fromPress
    // makes no such check itself.
    return chord && chord->hasCommandModifier() ? *chord : KeyChord::restDefault();
}

std::optional<KeyChord> fromPress(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == 0 || key == Qt::Key_unknown || isModifierKey(key))
        return std::nullopt;
    // Shift+Tab arrives as Backtab; the chord is the Tab key with Shift held.
    if (key == Qt::Key_Backtab)
        key = Qt::Key_Tab;
    // A keypad press carries KeypadModifier too; the mask drops it, leaving the same chord as the
    // main key's.
    return KeyChord{modifiers & chordModifiers, Qt::Key(key)};
}

QString portableText(const KeyChord& chord)
{
    return sequenceOf(chord).toString(QKeySequence::PortableText);
}

QString displayText(const KeyChord& chord)
{
    QString text = sequenceOf(chord).toString(QKeySequence::NativeText);
#if !defined(Q_OS_MACOS)
    // Qt calls the Super key Meta; Linux desktops and keyboards call it Super.
    if (chord.modifiers & Qt::MetaModifier)
        text.replace(QLatin1String("Meta+"), QLatin1String("Super+"));
#endif
    return text;
}

} // namespace KeyChordText
