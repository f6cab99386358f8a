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

struct SampleText {
    QString label;
    QString text;
    QFont font;
    double opacity;
    QRectF box;
};

QFont sampleFont(double pixels, QFont::Weight weight) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(weight);
    return font;
}

void darken(QPainter& p, QSize screen) {
    QLinearGradient vertical(0, 0, 0, screen.height());
    vertical.setColorAt(0.0, QColor::fromRgbF(0, 0, 0, 0.18f));
    vertical.setColorAt(0.5, QColor::fromRgbF(0, 0, 0, 0.28f));
    vertical.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0.42f));
    p.fillRect(QRect(QPoint(), screen), vertical);
    QRadialGradient radial(QPointF(screen.width() / 2.0, screen.height() / 2.0), 520.0);
    radial.setColorAt(0.0, QColor::fromRgbF(0, 0, 0, 0.28f));
    radial.setColorAt(80.0 / 520.0, QColor::fromRgbF(0, 0, 0, 0.28f));
    radial.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0.0f));
    p.fillRect(QRect(QPoint(), screen), radial);
}

double relativeLuminance(QRgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// Contrast of white against the brighter part (90th percentile) of what lies behind the text.
double contrastBehind(const QImage& background, const QRectF& box) {
    std::vector<double> values;
    const QRect area = box.toAlignedRect().intersected(background.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            values.push_back(relativeLuminance(background.pixel(x, y)));
    if (values.empty())
        return 0.0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 9 / 10);
    std::nth_element(values.begin(), at, values.end());
    return 1.05 / (*at + 0.05);
}

QImage blurredAlpha(const QImage& layer, int radius) {
    const int w = layer.width();
    const int h = layer.height();
    std::vector<float> a(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<std::size_t>(y) * w + x] = qAlpha(layer.pixel(x, y)) / 255.0f;
    std::vector<float> tmp(a.size());
    auto pass = [&](bool horizontal) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                    sum += a[static_cast<std::size_t>(sy) * w + sx];
                }
                tmp[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>(2 * radius + 1);
            }
        }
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

} // namespace

OverlayPreview previewOverlay(const QImage& painting, QSize screen) {
    QImage background(screen, QImage::Format_RGB32);
    {
        QPainter p(&background);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage scaled =
            painting.scaled(screen, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QPointF((screen.width() - scaled.width()) / 2.0,
                            (screen.height() - scaled.height()) / 2.0),
                    scaled);
        darken(p, screen);
    }

    // The overlay's single column: brand, prompt, ring, instruction, buttons, 22 px apart.
    std::vector<SampleText> texts{
        {QStringLiteral("brand"), QStringLiteral("岚舟"), sampleFont(12, QFont::Medium), 0.82, {}},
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
         {}},
    };
    texts[0].font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    const double ring = 240.0;
    const double buttonHeight = 46.0;
    const QFont buttonFont = sampleFont(17, QFont::DemiBold);
    const double brandH = QFontMetricsF(texts[0].font).height();
    const double promptH = QFontMetricsF(texts[1].font).height();
    const double hintH = QFontMetricsF(texts[3].font).height();
    const double column =
        brandH + 22 + promptH + 22 + ring + 22 + hintH + 22 + buttonHeight * 2 + 12;
    const double cx = screen.width() / 2.0;
    double y = (screen.height() - column) / 2.0;
    auto centred = [&](SampleText& t, double height) {
        const double width = QFontMetricsF(t.font).horizontalAdvance(t.text);
        t.box = QRectF(cx - width / 2.0, y, width, height);
        y += height + 22;
    };
    centred(texts[0], brandH);
    centred(texts[1], promptH);
    const QRectF ringBox(cx - ring / 2.0, y, ring, ring);
    const double clockH = QFontMetricsF(texts[2].font).height();
    const double clockW = QFontMetricsF(texts[2].font).horizontalAdvance(texts[2].text);
    texts[2].box = QRectF(cx - clockW / 2.0, ringBox.center().y() - clockH / 2.0, clockW, clockH);
    y += ring + 22;
    centred(texts[3], hintH);
    const QRectF done(cx - 84.0, y, 168.0, buttonHeight);
    const QRectF later5(cx - 6.0 - 148.0, y + buttonHeight + 12, 148.0, buttonHeight);
    const QRectF later10(cx + 6.0, y + buttonHeight + 12, 148.0, buttonHeight);

    QImage layer(screen, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        for (const SampleText& t : texts) {
            p.setFont(t.font);
            p.setPen(QColor::fromRgbF(1, 1, 1, static_cast<float>(t.opacity)));
            p.drawText(t.box, Qt::AlignCenter, t.text);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.28f), 3.0, Qt::SolidLine, Qt::FlatCap));
        p.drawEllipse(ringBox.adjusted(1.5, 1.5, -1.5, -1.5));
        p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ringBox.adjusted(1.5, 1.5, -1.5, -1.5), 90 * 16, -16 * 360 * 2 / 3);

        p.setFont(buttonFont);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(done, buttonHeight / 2, buttonHeight / 2);
        p.setPen(Qt::black);
        p.drawText(done, Qt::AlignCenter, QStringLiteral("休息好了"));
        for (const auto& [box, title] : {std::pair{later5, QStringLiteral("稍后 5 分钟")},
                                         std::pair{later10, QStringLiteral("稍后 10 分钟")}}) {
            p.setBrush(QColor::fromRgbF(1, 1, 1, 0.16f));
            p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.45f), 1.0));
            p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), buttonHeight / 2,
                              buttonHeight / 2);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, title);
        }
    }

    OverlayPreview out{background, {}};
    {
        QPainter p(&out.image);
        p.drawImage(QPointF(0, 2), blurredAlpha(layer, 4));
        p.drawImage(0, 0, layer);
    }
    std::vector<std::pair<double, QString>> scores;
    for (const SampleText& t : texts)
        scores.emplace_back(contrastBehind(background, t.box), t.label);
    scores.emplace_back(contrastBehind(background, later5.united(later10)),
                        QStringLiteral("buttons"));
    std::sort(scores.begin(), scores.end());
    for (const auto& [ratio, label] : scores)
        out.contrast += QStringLiteral("%1 %2:1  ").arg(label).arg(ratio, 0, 'f', 1);
    return out;
}
