// The yardstick of the app benchmark: about the least a Qt tray program can be. Once a second it
// draws a number on a 64-pixel picture and sets that picture as its tray icon.
//
// Usage: kovani_bare_tray (runs until it is terminated)

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

constexpr int pictureSide = 64;

QImage pictureOf(int count)
{
    QImage picture(pictureSide, pictureSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(pictureSide / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(count % 100));
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QSystemTrayIcon icon;
    int count = 0;
    const auto repaint = [&] { icon.setIcon(QIcon(QPixmap::fromImage(pictureOf(count++)))); };
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, repaint);
    repaint();
    timer.start();
    icon.show();
    return QApplication::exec();
}
