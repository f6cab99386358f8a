#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>

// Holds a rest window back until its background is drawn (the "backgroundReady" property of its
// QML), so the first frame on screen already holds the picture or the video's first frame and
// never the text on black. A background slower than the bound (a stream still buffering) is not
// waited for.
class FirstFrameGate : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds bound{700};

    // Calls `show` now when the window's background is ready, else once it is or the bound has
    // passed, whichever comes first. A gate opened again forgets the earlier window.
    void open(QWindow* window, std::function<void()> show);
    bool isWaiting() const { return m_show != nullptr; }
    void cancel();

private slots:
    void check();

private:
    void pass();

    QPointer<QWindow> m_window;
    std::function<void()> m_show;
    QMetaObject::Connection m_watch;
    QTimer m_timer;
};
