#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The about page's paragraphs as short centred lines that rise slowly in an endless loop and can
// be dragged. Line breaking is pure and runs only when the lines are laid out again; the motion
// is a small state read once per frame. Times are seconds, lengths logical pixels.
class RisingLines {
public:
    // Whether a text's single-line width is at most the limit.
    using Fits = std::function<bool(const QString& text, double limit)>;

    // The empty band above the first line of a column.
    static constexpr double bandHeight = 62;
    // Between lines, and between the two stacked columns.
    static constexpr double spacing = 16;
    static constexpr double risePerSecond = 10;
    static constexpr int fontPixelSize = 13;

    // Cut at "。", "！" and "？", which stay at the end of their sentence.
    static QStringList sentences(const QString& paragraph);
    // Cut after "，" and "：" outside brackets and quotes.
    static QStringList clauses(const QString& sentence);
    // A sentence too wide for the limit becomes lines of whole clauses, packed greedily.
    static QStringList wrap(const QString& sentence, double limit, const Fits& fits);
    // All lines of the paragraphs for a view of the given width.
    static QStringList rows(const QStringList& paragraphs, double width, const Fits& fits);
    // Measures in the system font at fontPixelSize; needs a QGuiApplication.
    static Fits systemFontFits();

    static QStringList aboutParagraphs(bool chinese);
    static QString tagline(bool chinese);
    // The version this build carries, or "1.0.0" when it carries none.
    static QString appVersion();
    static QString versionLine(bool chinese);
    static QString accessibleName(const QStringList& paragraphs);

    // Motion. The rise starts when the view comes on screen.
    void start(double now) { m_started = now; }
    void setBlockHeight(double height) { m_blockHeight = height; }
    // A drag of the given vertical translation (downward positive) is in progress.
    void updateDrag(double translation, double now);
    // Ends a drag; the rise continues from where the drag left the lines.
    void finishDrag(double now);

    std::optional<double> started() const { return m_started; }
    double drag() const { return m_drag; }
    std::optional<double> pausedAt() const { return m_pausedAt; }
    double blockHeight() const { return m_blockHeight; }
    // One column and the space before its copy.
    double period() const { return m_blockHeight + spacing; }

    // The automatic rise at time t for period p, in (-p, 0].
    double offset(double t, double p) const;
    // The offset drawn, drag included, in (-p, 0]; -p would look the same as 0.
    double shownOffset(double t, double p) const;

private:
    std::optional<double> m_started;
    double m_drag = 0;
    std::optional<double> m_pausedAt;
    double m_blockHeight = 0;
};
