#pragma once

#include "ui/common/TrayPicture.h"
#include "ui/common/TrayTint.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <optional>

class AppModel;
class Appearance;

// The tray icon: the status symbol with a thin ring for the time left of the current countdown
// or rest, and the status line and its spoken form as the tooltip. The picture is drawn again
// only when it would look different.
class MenuBarLabel : public QObject {
    Q_OBJECT

public:
    MenuBarLabel(AppModel& model, const Appearance& appearance, QObject* parent = nullptr);

    void show();
    QRect geometry() const { return m_icon.geometry(); }
    QSystemTrayIcon& icon() { return m_icon; }
    // What the tray tells of its panel, for the symbol's tint.
    void setPanel(const TrayPanel& panel);

    // What the icon shows for the model's state now.
    static TrayPicture pictureFor(const AppModel& model, const QColor& tint);
    static QString toolTipFor(const AppModel& model);

signals:
    void clicked(const QRect& icon);
    void doubleClicked(const QRect& icon);
    // The tray has taken the icon in or given it another size.
    void placed(const QRect& icon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    void readPlacement();
    int pictureSize() const;

    AppModel& m_model;
    const Appearance& m_appearance;
    QSystemTrayIcon m_icon;
    TrayPanel m_panel;
    std::optional<TrayPicture> m_shown;
    int m_shownSize = 0;
    QRect m_placed; // where the tray holds the icon, empty while it is not there
    QString m_toolTip;
};
