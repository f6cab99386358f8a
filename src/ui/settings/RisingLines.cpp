/*
 * Breaks paragraphs into short lines and works out how far a looping column of them has risen at a
 * given time. rows() cuts paragraphs into sentences, and wrap() splits a sentence that is too wide
 * into clauses and packs them, asking the supplied Fits about widths, so the breaking itself needs
 * no font. The motion rests on a start time, an optional pause time and a drag distance.
 * updateDrag() freezes the rise, and finishDrag() folds the drag into a new start time.
 */
#include "ui/settings/RisingLines.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

bool endsSentence(QChar c)
{
    // Only these full-width marks count, so the English paragraphs below, written with ASCII
    // stops, come out of sentences() as one sentence each.
    return c == u'。' || c == u'！' || c == u'？';
}

bool opensBracket(QChar c)
{
    return c == u'「' || c == u'『' || c == u'（' || c == u'《';
}

bool closesBracket(QChar c)
{
    return c == u'」' || c == u'』' || c == u'）' || c == u'》';
}

bool endsClause(QChar c)
{
    return c == u'，' || c == u'：';
}

} // namespace

QStringList RisingLines::sentences(const QString& paragraph)
{
    QStringList found;
    QString buffer;
    for (QChar c : paragraph) {
        buffer.append(c);
        if (!endsSentence(c))
            continue;
        const QString sentence = buffer.trimmed();
        if (!sentence.isEmpty())
            found.append(sentence);
        buffer.clear();
    }
    // Text after the last mark still counts as a sentence, while a blank tail such as a trailing
    // space is dropped.
    const QString rest = buffer.trimmed();
    if (!rest.isEmpty())
        found.append(rest);
    return found;
}

QStringList RisingLines::clauses(const QString& sentence)
{
    QStringList found;
    QString buffer;
    int depth = 0;
    for (QChar c : sentence) {
        if (opensBracket(c))
            ++depth;
        buffer.append(c);
        // Held at zero because a stray closing bracket would otherwise make the depth negative,
        // and the depth == 0 test below would then miss later cuts.
        if (closesBracket(c))
            depth = std::max(0, depth - 1);
        // "他说（一，二），走。" becomes "他说（一，二），" and "走。": the first comma is met at depth 1, the second
        // at depth 0.
        if (depth == 0 && endsClause(c)) {
            found.append(buffer);
            buffer.clear();
        }
    }
    if (!buffer.isEmpty())
        found.append(buffer);
    return found;
}

QStringList RisingLines::wrap(const QString& sentence, double limit, const Fits& fits)
{
    if (fits(sentence, limit))
        return {sentence};
    const QStringList parts = clauses(sentence);
    // A lone clause wider than the limit stays whole; the text view wraps it on screen.
    if (parts.size() <= 1)
        return {sentence};
    QStringList lines;
    QString line;
    // With clauses 4, 5 and 3 units wide and a limit of 10, the first two join at 9, the third
    // would make 12, and the lines are 9 and 3 wide. The first clause of a line is taken
    // unmeasured, so one wider than the limit gets a line of its own.
    for (const QString& clause : parts) {
        if (line.isEmpty()) {
            line = clause;
        } else if (fits(line + clause, limit)) {
            line += clause;
        } else {
            lines.append(line);
            line = clause;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QStringList RisingLines::rows(const QStringList& paragraphs, double width, const Fits& fits)
{
    // A width of 300 gives a limit of 210. A width of 100 gives 120 instead of 70, so a narrow or
    // still unset width does not break the text into tiny pieces.
    const double limit = std::max(0.7 * width, 120.0);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        for (const QString& sentence : sentences(paragraph))
            lines.append(wrap(sentence, limit, fits));
    }
    return lines;
}

RisingLines::Fits RisingLines::systemFontFits()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The size must be set before the metrics are built, since they measure the font as it is at
    // that moment.
    font.setPixelSize(fontPixelSize);
    // Capturing the metrics by value builds them once for many measurements and lets the function
    // outlive the local font.
    return [metrics = QFontMetricsF(font)](const QString& text, double limit) {
        return metrics.horizontalAdvance(text) <= limit;
    };
}

QStringList RisingLines::aboutParagraphs(bool chinese)
{
    if (chinese) {
        return {
            QStringLiteral("《素问》里写着五劳所伤：久视伤血，久坐伤肉。眼睛停在一处太久，人坐在椅"
                           "子上太久，都是劳。"),
            QStringLiteral("岚舟只做这两下。看远处，让眼睛换一个距离。站起来走一走，让人离开椅子。"
                           "不计数，也不评分。停完再继续。"),
            QStringLiteral("工作越来越在屏幕里完成，人却更难从屏幕前走开。到点这一憩，是把眼睛和人"
                           "先请开一会儿。"),
        };
    }
    return {
        QStringLiteral(
            "The Suwen names five strains: looking too long wears the blood, sitting too long "
            "wears the flesh. Eyes held on one place, a person left in a chair — both are strain."),
        QStringLiteral(
            "Kovani does only these two things. Look far, so the eyes change distance. Stand up "
            "and walk, so you leave the chair. No count, and no score. Stop, then go on."),
        QStringLiteral(
            "More of the work is finished on a screen, and it gets harder to walk away. When the "
            "time comes, this rest asks the eyes and the person to step away for a while."),
    };
}

QString RisingLines::tagline(bool chinese)
{
    return chinese ? QStringLiteral("到点提醒你看远处，站起来走一走。")
                   : QStringLiteral("When it’s time, look far, then stand and walk.");
}

QString RisingLines::appVersion()
{
    // A project without a version leaves KOVANI_VERSION empty.
    const QString version = QStringLiteral(KOVANI_VERSION);
    return version.isEmpty() ? QStringLiteral("1.0.0") : version;
}

QString RisingLines::versionLine(bool chinese)
{
    return (chinese ? QStringLiteral("版本 ") : QStringLiteral("Version ")) + appVersion();
}

QString RisingLines::accessibleName(const QStringList& paragraphs)
{
    return paragraphs.join(QString());
}

void RisingLines::updateDrag(double translation, double now)
{
    // Only the first update of a drag sets the pause time. The distance below is replaced, not
    // added to, so the translation must be the total since the drag began.
    if (!m_pausedAt)
        m_pausedAt = now;
    m_drag = translation;
}

void RisingLines::finishDrag(double now)
{
    const double p = period();
    if (p > 1) {
        // The shown offset lies in (-p, 0], so its negation is a rise within one period.
        const double risen = -shownOffset(now, p);
        // With a period of 200 and a shown offset of -50, 50 pixels have risen, so the start moves
        // to 5 seconds before now and offset() yields -50 again without a jump.
        m_started = now - risen / risePerSecond;
    }
    // Cleared only now, because shownOffset() above reads both the pause time and the drag.
    m_pausedAt.reset();
    m_drag = 0;
}

double RisingLines::offset(double t, double p) const
{
    if (p <= 1 || !m_started)
        return 0;
    // A time before the start counts as no rise, which keeps the offset from turning positive.
    const double elapsed = std::max(0.0, t - *m_started);
    // After 25 seconds with a period of 200, the rise of 250 leaves a remainder of 50, so the
    // result is -50.
    return -std::fmod(elapsed * risePerSecond, p);
}

double RisingLines::shownOffset(double t, double p) const
{
    if (p <= 1)
        return 0;
    // The pause time replaces t during a drag, so only the drag moves the lines. fmod keeps the
    // sign of the sum, hence the shift below: with a period of 200, an offset of -50 and a drag of
    // 80 give 30, which is returned as -170.
    const double f = std::fmod(offset(m_pausedAt.value_or(t), p) + m_drag, p);
    return f > 0 ? f - p : f;
}
