#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

class AppModel;
class QmlHost;
class Backgrounds;
class RestHistory;
class QWindow;
class UpdateCenter;

// The one settings window: made the first time it is opened, hidden (not destroyed) when the
// user closes it, and brought to the front instead of a second one. Each time it is shown the
// login status, the notification permission, its title and the theme are brought up to date.
class SettingsWindow : public QObject {
    Q_OBJECT

public:
    SettingsWindow(QmlHost& qml, AppModel& model, UpdateCenter& updates, Backgrounds& backgrounds,
                   RestHistory& history, QObject* parent = nullptr);
    ~SettingsWindow() override;

    // Brings the window to the front, making it first if there is none.
    void open();
    QQuickWindow* window() const { return m_window; }

    // The window's object name, by which the desktop tests know it.
    static constexpr const char* identifier = "kovani-settings";

    // The size the window opens at, and its least, within a screen's free area: the pages
    // scroll inside whatever is left once the window's frame is counted.
    struct Fit {
        QSize size;
        QSize minimum;
    };
    static Fit fitted(const QSize& wanted, const QSize& minimum, const QRect& available);
    static constexpr int frameAllowance = 48;

private:
    void make();
    void shown();
    void retitle();
    static void present(QWindow& window);

    QmlHost& m_qml;
    AppModel& m_model;
    UpdateCenter& m_updates;
    Backgrounds& m_backgrounds;
    RestHistory& m_history;
    QPointer<QQuickWindow> m_window;
};
