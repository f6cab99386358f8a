#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppModel;
class UpdateCenter;
class QQuickWindow;

// The panel that opens from the tray icon: made the first time it is shown, hidden when it
// loses the focus or on Escape, and the actions of its controls.
class MenuPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one panel.")

public:
    MenuPanel(AppModel& model, UpdateCenter& updates, std::function<void()> openSettings,
              QObject* parent = nullptr);
    ~MenuPanel() override;

    // A click on the icon: opens the panel beside it, or closes it when it is open.
    void toggle(const QRect& icon);
    void show(const QRect& icon);
    Q_INVOKABLE void hide();
    bool isVisible() const;
    QQuickWindow* window() const { return m_window; }

    Q_INVOKABLE void pause(int minutes);
    Q_INVOKABLE void resume();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void quit();

private:
    void ensureWindow();
    void placeBeside(const QRect& icon);

    AppModel& m_model;
    UpdateCenter& m_updates;
    std::function<void()> m_openSettings;
    QPointer<QQuickWindow> m_window;
    QRect m_icon;
    QElapsedTimer m_sinceHidden;
};
