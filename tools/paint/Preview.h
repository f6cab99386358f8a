#pragma once

#include <QImage>
#include <QString>

// What the rest overlay makes of a painting on a screen of `screen` size: the painting scaled to
// fill, the overlay's two darkening gradients and its white column of sample texts, with the
// text's contrast against what lies behind it.
struct OverlayPreview {
    QImage image;
    QString contrast; // one line: "label 5.2:1, ..." per text, worst first
};

OverlayPreview previewOverlay(const QImage& painting, QSize screen);
