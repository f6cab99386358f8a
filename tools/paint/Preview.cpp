/*
 * Builds a still mock-up of an overlay on a painting and measures how well white text stands out
 * on it. The painting is scaled and darkened, then the column is laid out, drawn on a transparent
 * layer of its own and composited over a blurred shadow made from that layer's alpha. Layout fills
 * the boxes that both drawing and measuring read, so it has to come before them. Contrast is taken
 * from the darkened background alone, without shadow or text. Fonts are used throughout, so a Qt
 * GUI application object must exist.
 */
#include "Preview.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// `box` stays empty until layOutColumn places the text; `opacity` is the alpha of its white and
// plays no part in the contrast figure.
struct SampleText {
    QString label;
    QString text;
    QFont font;
    double opacity;
    QRectF box;
};

QFont sampleFont(double pixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // Pixels rather than points keep the layout independent of the screen's DPI; a fraction is
    // dropped.
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(weight);
    return font;
}

// The gradients are composited one over the other, so at the screen's centre 0.28 and 0.28 darken
// by 1 - 0.72 × 0.72, about 48%.
void darken(QPainter& p, QSize screen)
{
    QLinearGradient vertical(0, 0, 0, screen.height());
    vertical.setColorAt(0.0, QColor::fromRgbF(0, 0, 0, 0.18f));
    vertical.setColorAt(0.5, QColor::fromRgbF(0, 0, 0, 0.28f));
    vertical.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0.42f));
    p.fillRect(QRect(QPoint(), screen), vertical);
    QRadialGradient radial(QPointF(screen.width() / 2.0, screen.height() / 2.0), 520.0);
    radial.setColorAt(0.0, QColor::fromRgbF(0, 0, 0, 0.28f));
    // Stops are fractions of the 520 px radius: full strength out to 80 px, then a fade to
    // nothing.
    radial.setColorAt(80.0 / 520.0, QColor::fromRgbF(0, 0, 0, 0.28f));
    radial.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0.0f));
    p.fillRect(QRect(QPoint(), screen), radial);
}

// Undoes the sRGB curve of each channel before weighting, as light adds up only in linear values;
// black gives 0 and white 1.
double relativeLuminance(QRgb c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// Contrast of white against the brighter part (90th percentile) of what lies behind the text.
double contrastBehind(const QImage& background, const QRectF& box)
{
    std::vector<double> values;
    const QRect area = box.toAlignedRect().intersected(background.rect());
    // QRect's bottom() and right() are the last row and column inside it, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            values.push_back(relativeLuminance(background.pixel(x, y)));
    // A box wholly off the screen scores 0 and so comes first in the report.
    if (values.empty())
        return 0.0;
    // For 100 pixels this is index 90, and for one pixel index 0, so it stays inside the vector.
    // nth_element puts the right value there without sorting the rest.
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 9 / 10);
    std::nth_element(values.begin(), at, values.end());
    // White has luminance 1, hence 1 + 0.05 on top; a luminance of 0.16 behind the text gives 1.05
    // / 0.21 = 5.0.
    return 1.05 / (*at + 0.05);
}

// Three rounds of a box blur, sideways then down, come close to a Gaussian. Alpha spreads up to
// three times `radius`, so 12 px for 4, and the time taken grows with the radius.
QImage blurredAlpha(const QImage& layer, int radius)
{
    const int w = layer.width();
    const int h = layer.height();
    std::vector<float> a(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<std::size_t>(y) * w + x] = float(qAlpha(layer.pixel(x, y))) / 255.0f;
    std::vector<float> tmp(a.size());
    auto pass = [&](bool horizontal) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    // Past the border the edge pixel is repeated, so each sum has the full 2 *
                    // radius + 1 terms that the divisor expects.
                    const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                    sum += a[static_cast<std::size_t>(sy) * w + sx];
                }
                tmp[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>(2 * radius + 1);
            }
        }
        // A pass reads only `a` and writes all of `tmp`, since blurring in place would feed
        // blurred pixels into their neighbours. The swap makes the result the next pass's input.
        a.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    QImage shadow(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            shadow.setPixel(
                x, y,
                qRgba(0, 0, 0,
                      static_cast<int>(a[static_cast<std::size_t>(y) * w + x] * 0.35f * 255.0f)));
    return shadow;
}

// The overlay's single column, as it lays it out: brand, prompt, ring, instruction and
// buttons, 22 px apart, centred on the screen.
struct SampleColumn {
    std::vector<SampleText> texts;
    QRectF ring;
    QRectF done;
    QRectF later5;
    QRectF later10;
};

constexpr double buttonHeight = 46.0;

SampleColumn layOutColumn(QSize screen)
{
    SampleColumn column{
        {{QStringLiteral("brand"), QStringLiteral("岚舟"), sampleFont(12, QFont::Medium), 0.82, {}},
         {QStringLiteral("prompt"),
          QStringLiteral("看远处一会儿"),
          sampleFont(28, QFont::DemiBold),
          1.0,
          {}},
         {QStringLiteral("clock"), QStringLiteral("0:20"), sampleFont(68, QFont::Medium), 1.0, {}},
         {QStringLiteral("hint"),
          QStringLiteral("Look far for a moment"),
          sampleFont(20, QFont::Normal),
          0.92,
          {}}},
        {},
        {},
        {},
        {}};
    // The indices follow the order of the list above, and `texts` must not grow while these
    // references are in use.
    SampleText& brand = column.texts[0];
    SampleText& prompt = column.texts[1];
    SampleText& clock = column.texts[2];
    SampleText& hint = column.texts[3];
    // Set before any measuring, because the spacing widens the text.
    brand.font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    const double ring = 240.0;
    auto height = [](const SampleText& t) { return QFontMetricsF(t.font).height(); };
    // The clock is left out because it sits inside the ring. The buttons take two rows 12 px
    // apart. On a screen shorter than this, y turns negative and the column overhangs top and
    // bottom equally.
    const double total = height(brand) + 22 + height(prompt) + 22 + ring + 22 + height(hint) + 22 +
                         buttonHeight * 2 + 12;
    const double cx = screen.width() / 2.0;
    double y = (screen.height() - total) / 2.0;
    auto place = [&](SampleText& t, double top) {
        const double width = QFontMetricsF(t.font).horizontalAdvance(t.text);
        t.box = QRectF(cx - width / 2.0, top, width, height(t));
    };
    place(brand, y);
    y += height(brand) + 22;
    place(prompt, y);
    y += height(prompt) + 22;
    column.ring = QRectF(cx - ring / 2.0, y, ring, ring);
    place(clock, column.ring.center().y() - height(clock) / 2.0);
    y += ring + 22;
    place(hint, y);
    y += height(hint) + 22;
    column.done = QRectF(cx - 84.0, y, 168.0, buttonHeight);
    // The pair spans 148 + 12 + 148 = 308 px, with the gap's middle on the centre line.
    column.later5 = QRectF(cx - 6.0 - 148.0, y + buttonHeight + 12, 148.0, buttonHeight);
    column.later10 = QRectF(cx + 6.0, y + buttonHeight + 12, 148.0, buttonHeight);
    return column;
}

// The title is drawn in the painter's current font, so the caller sets that first.
void drawButton(QPainter& p, const QRectF& box, const QString& title, bool prominent)
{
    p.setBrush(prominent ? QColor(Qt::white) : QColor::fromRgbF(1, 1, 1, 0.16f));
    p.setPen(prominent ? QPen(Qt::NoPen) : QPen(QColor::fromRgbF(1, 1, 1, 0.45f), 1.0));
    // The half pixel inset keeps the 1 px outline, which straddles its path, inside the box.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), buttonHeight / 2, buttonHeight / 2);
    p.setPen(prominent ? Qt::black : Qt::white);
    p.drawText(box, Qt::AlignCenter, title);
}

QImage paintColumn(const SampleColumn& column, QSize screen)
{
    QImage layer(screen, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SampleText& t : column.texts) {
        p.setFont(t.font);
        p.setPen(QColor::fromRgbF(1, 1, 1, static_cast<float>(t.opacity)));
        p.drawText(t.box, Qt::AlignCenter, t.text);
    }
    const QRectF circle = column.ring.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.28f), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(circle);
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc starts
    // at twelve and runs -3840 / 16 = -240 degrees, two thirds of the ring clockwise.
    p.drawArc(circle, 90 * 16, -16 * 360 * 2 / 3);
    p.setFont(sampleFont(17, QFont::DemiBold));
    drawButton(p, column.done, QStringLiteral("休息好了"), true);
    drawButton(p, column.later5, QStringLiteral("稍后 5 分钟"), false);
    drawButton(p, column.later10, QStringLiteral("稍后 10 分钟"), false);
    return layer;
}

QImage darkenedBackground(const QImage& painting, QSize screen)
{
    // A new QImage holds undefined pixels, so the painting has to cover the whole of it.
    QImage background(screen, QImage::Format_RGB32);
    QPainter p(&background);
    const QImage scaled =
        painting.scaled(screen, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The overflow is cropped evenly: 2560 × 1440 on a 1920 × 1200 screen scales to about 2133 ×
    // 1200 and starts near x = -106.
    p.drawImage(
        QPointF((screen.width() - scaled.width()) / 2.0, (screen.height() - scaled.height()) / 2.0),
        scaled);
    darken(p, screen);
    return background;
}

QString contrastReport(const QImage& background, const SampleColumn& column)
{
    std::vector<std::pair<double, QString>> scores;
    for (const SampleText& t : column.texts)
        scores.emplace_back(contrastBehind(background, t.box), t.label);
    // Only the two translucent buttons are measured, as one area with the gap between them; the
    // third has black text on its own white fill.
    scores.emplace_back(contrastBehind(background, column.later5.united(column.later10)),
                        QStringLiteral("buttons"));
    // Pairs compare by ratio first, which puts the weakest contrast at the front.
    std::sort(scores.begin(), scores.end());
    QString report;
    for (const auto& [ratio, label] : scores)
        report += QStringLiteral("%1 %2:1  ").arg(label).arg(ratio, 0, 'f', 1);
    return report;
}

} // namespace

OverlayPreview previewOverlay(const QImage& painting, QSize screen)
{
    const QImage background = darkenedBackground(painting, screen);
    const SampleColumn column = layOutColumn(screen);
    const QImage layer = paintColumn(column, screen);
    OverlayPreview out{background, contrastReport(background, column)};
    {
        // The inner block ends the painter before the image is returned.
        QPainter p(&out.image);
        // The column's shadow: black at 0.35, about 10 px soft, 2 px down.
        p.drawImage(QPointF(0, 2), blurredAlpha(layer, 4));
        p.drawImage(0, 0, layer);
    }
    return out;
}
