#pragma once

#include "ui/overlay/OverlayScreens.h"

// The application's screens, watched for being added, removed or changed.
class SystemScreens final : public OverlayScreens {
    Q_OBJECT

public:
    explicit SystemScreens(QObject* parent = nullptr);

    QList<OverlayScreen> screens() const override;
    std::optional<int> primaryNumber() const override;

    static int numberOf(const QScreen* screen);

private:
    void watch(QScreen* screen);
};
