#pragma once

#include "ui/common/TrayPicture.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <optional>

class AppModel;

// The tray icon: the status symbol with a thin ring for the time left of the current countdown
// or rest, and the status line and its spoken form as the tooltip. The picture is drawn again
// only when it would look different.
class MenuBarLabel : public QObject {
    Q_OBJECT

public:
    explicit MenuBarLabel(AppModel& model, QObject* parent = nullptr);

    void show();
    QRect geometry() const { return m_icon.geometry(); }
    QSystemTrayIcon& icon() { return m_icon; }

    // What the icon shows for the model's state now.
    static TrayPicture pictureFor(const AppModel& model, const QColor& tint);
    static QString toolTipFor(const AppModel& model);

signals:
    void clicked(const QRect& icon);
    void doubleClicked(const QRect& icon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    void readTraySide();
    int pictureSize() const;

    AppModel& m_model;
    QSystemTrayIcon m_icon;
    std::optional<TrayPicture> m_shown;
    int m_shownSize = 0;
    int m_traySide = 0; // the icon's height in the tray, 0 while it is not there
    QString m_toolTip;
};
