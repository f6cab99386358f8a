#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A picture drawn at the item's size and clipped to a rounded rectangle, with smooth edges on
// every scene graph back end (Qt Quick of this version has no mask that works everywhere).
class RoundedIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit RoundedIcon(QQuickItem* parent = nullptr);

    // A resource or file path such as ":/icons/kovani.svg"; when it cannot be read, the
    // application's own icon.
    QString source() const { return m_source; }
    void setSource(const QString& source);
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void radiusChanged();

private:
    QImage picture(const QSize& pixels) const;

    QString m_source;
    double m_radius = 0;
    QImage m_cache;
};
