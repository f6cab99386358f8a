#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The time in the middle of the ring, in white. Qt keeps no glyph images above 64 pixels and
// would outline and fill every digit again each second; here each character is drawn once per
// size and then only copied.
class CountdownTime : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)

public:
    explicit CountdownTime(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int pixelSize() const { return m_font.pixelSize(); }
    void setPixelSize(int size);

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void pixelSizeChanged();

private:
    struct Glyph {
        QImage image;  // the character's ink, in device pixels
        QPointF inkAt; // where the image's corner sits from the pen position on the baseline
        qreal advance = 0;
    };

    const Glyph& glyph(QChar character, qreal ratio);
    void measure();

    QString m_text;
    QFont m_font;
    qreal m_glyphRatio = 0;
    QHash<QChar, Glyph> m_glyphs;
};
