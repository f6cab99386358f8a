#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include <optional>

class QScreen;

// One screen as the overlay sees it: a stable number derived from the screen's identity (0 when
// it has none) and its geometry.
struct OverlayScreen {
    int number = 0;
    QRect geometry;
    QScreen* screen = nullptr;
};

// The screens to cover, and word when they change.
class OverlayScreens : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QList<OverlayScreen> screens() const = 0;
    // The number of the screen that gets the keyboard, or none.
    virtual std::optional<int> primaryNumber() const = 0;

    // Ordered by the left edge, then by the top edge, keeping the given order on ties.
    static QList<OverlayScreen> ordered(QList<OverlayScreen> screens);

signals:
    void changed();
};
