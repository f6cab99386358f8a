#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One skin as its swatch shows it: the eye rest's colour and the standing break's.
struct SkinSwatch {
    Q_GADGET
    QML_VALUE_TYPE(skinSwatch)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor second MEMBER second)
    Q_PROPERTY(bool chosen MEMBER chosen)

public:
    QString name;
    QColor color;
    QColor second;
    bool chosen = false;
};
