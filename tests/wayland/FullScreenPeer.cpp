// A native program full screen on every output, standing for the user's work under a rest: one
// plain window per screen, and every key it receives written to standard output. Once every
// window is shown it prints each screen's geometry ("screen X Y WIDTH HEIGHT") and "ready".
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

class PlainWindow final : public QRasterWindow {
public:
    explicit PlainWindow(QColor colour)
        : m_colour(colour)
    {}

    bool exposed = false;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), m_colour);
    }
    void exposeEvent(QExposeEvent* event) override
    {
        exposed = exposed || isExposed();
        QRasterWindow::exposeEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        std::printf("key %d %s\n", event->key(), qPrintable(event->text()));
        std::fflush(stdout);
    }

private:
    QColor m_colour;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kovani.peer"));
    std::vector<std::unique_ptr<PlainWindow>> windows;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        auto window = std::make_unique<PlainWindow>(i % 2 ? QColor(0x20, 0x60, 0xa0)
                                                          : QColor(0xa0, 0x40, 0x20));
        window->setTitle(QStringLiteral("peer %1").arg(i));
        // Qt moves a window to the screen its geometry lies on, so both point at the output.
        window->setScreen(screens[i]);
        window->setGeometry(screens[i]->geometry());
        window->showFullScreen();
        windows.push_back(std::move(window));
    }
    QTimer readiness;
    QObject::connect(&readiness, &QTimer::timeout, [&] {
        for (const auto& window : windows) {
            if (!window->exposed)
                return;
        }
        readiness.stop();
        for (const QScreen* screen : screens) {
            const QRect area = screen->geometry();
            std::printf("screen %d %d %d %d\n", area.x(), area.y(), area.width(), area.height());
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    readiness.start(50);
    return QGuiApplication::exec();
}
