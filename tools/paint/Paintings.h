#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Every painting is 2560 × 1440 px, 16:9, large enough to fill a 1440p screen without scaling up.
inline constexpr int paintingWidth = 2560;
inline constexpr int paintingHeight = 1440;

struct Painting {
    QString name; // also the resource's file name, without ".jpg"
    QImage (*paint)();
};

QImage paintRestMist();
QImage paintRestRiver();
QImage paintRestSnow();
QImage paintRestDusk();

const std::vector<Painting>& paintings();
