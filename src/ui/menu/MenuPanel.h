#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppModel;
class QmlHost;
class MenuBarLabel;
class TrayMenu;
class RestHistory;
class UpdateCenter;
class QQuickWindow;

// The panel that opens from the tray icon: made the first time it is shown, hidden when it
// loses the focus or on Escape, and the actions of its controls.
class MenuPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one panel.")
    Q_PROPERTY(bool noTrayNote READ noTrayNote NOTIFY noTrayNoteChanged)

public:
    MenuPanel(QmlHost& qml, AppModel& model, UpdateCenter& updates, RestHistory& history,
              std::function<void()> openSettings, QObject* parent = nullptr);
    ~MenuPanel() override;

    // Opens from the tray icon: a click opens or closes the panel, a double click opens it,
    // and a right click shows the panel's main entries as a menu.
    void attach(MenuBarLabel& label);
    // A click on the icon: opens the panel beside it, or closes it when it is open.
    void toggle(const QRect& icon);
    void show(const QRect& icon);
    // With no tray to open from: a decorated dialog window (tiling window managers float those)
    // of a fixed size near the centre of the primary screen that
    // stays when it loses the focus, the first time with a note on how to get a tray.
    void showWithoutTray(bool withNote);
    bool noTrayNote() const { return m_noTrayNote; }
    Q_INVOKABLE void hide();
    bool isVisible() const;
    QQuickWindow* window() const { return m_window; }

    Q_INVOKABLE void pause(int minutes);
    Q_INVOKABLE void resume();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void quit();

signals:
    void noTrayNoteChanged();

private:
    void ensureWindow();
    void placeBeside(const QRect& icon);
    void setWithoutTray(bool on);
    bool holdsFixedSize() const;
    void fixSize();
    Q_SLOT void followContent();
    void followRests();

    QmlHost& m_qml;
    AppModel& m_model;
    UpdateCenter& m_updates;
    RestHistory& m_history;
    std::function<void()> m_openSettings;
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<TrayMenu> m_trayMenu;
    QRect m_icon;
    Qt::WindowFlags m_panelFlags;
    bool m_withoutTray = false;
    bool m_noTrayNote = false;
    QElapsedTimer m_sinceHidden;
};
