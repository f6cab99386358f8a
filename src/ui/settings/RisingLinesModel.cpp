/*
 * Drives the rising lines for a view: it lays the paragraphs out into rows and publishes the
 * offset at which to draw them. Layout runs when the paragraphs or width change, motion through
 * advance, which reads the clock and the RisingLines state. Drags go through that same state.
 */
#include "ui/settings/RisingLinesModel.h"

RisingLinesModel::RisingLinesModel(QObject* parent)
    : QObject(parent)
{
    m_clock.start();
}

void RisingLinesModel::setParagraphs(const QStringList& paragraphs)
{
    if (paragraphs == m_paragraphs)
        return;
    m_paragraphs = paragraphs;
    emit paragraphsChanged();
    layOut();
}

void RisingLinesModel::setWidth(double width)
{
    // qFuzzyCompare is unreliable when one side is 0, so both sides are shifted by 1.
    if (qFuzzyCompare(width + 1, m_width + 1))
        return;
    m_width = width;
    emit widthChanged();
    layOut();
}

void RisingLinesModel::setBlockHeight(double height)
{
    if (qFuzzyCompare(height + 1, m_motion.blockHeight() + 1))
        return;
    m_motion.setBlockHeight(height);
    emit blockHeightChanged();
    // The height sets the period the offset wraps in, so the offset is worked out again at once.
    advance();
}

void RisingLinesModel::componentComplete()
{
    m_complete = true;
    layOut();
}

// Until the view is complete its first values are still arriving one by one.
void RisingLinesModel::layOut()
{
    if (!m_complete)
        return;
    m_rows = RisingLines::rows(m_paragraphs, m_width, RisingLines::systemFontFits());
    emit rowsChanged();
}

double RisingLinesModel::now() const
{
    // Seconds since construction, the unit RisingLines expects.
    return double(m_clock.nsecsElapsed()) / 1e9;
}

void RisingLinesModel::start()
{
    m_motion.start(now());
    advance();
}

void RisingLinesModel::advance()
{
    const double offset = m_motion.shownOffset(now(), period());
    // An unchanged offset emits nothing, which spares the view a needless update.
    if (offset == m_shownOffset)
        return;
    m_shownOffset = offset;
    emit shownOffsetChanged();
}

void RisingLinesModel::dragTo(double translation)
{
    // Read before updateDrag, which can change the answer; draggingChanged then fires only on the
    // first move of a drag.
    const bool wasDragging = dragging();
    m_motion.updateDrag(translation, now());
    if (!wasDragging)
        emit draggingChanged();
    advance();
}

void RisingLinesModel::endDrag()
{
    // Without a drag in progress the motion must not be touched, so a stray call returns here.
    if (!dragging())
        return;
    m_motion.finishDrag(now());
    emit draggingChanged();
    advance();
}
