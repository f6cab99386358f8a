#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// Pictures of one scene drawn by two renderers: each is drawn by a child run of the test
// program with one setting in its environment, since a process keeps the renderer it began with.
namespace RendererPictures {

struct Difference {
    int largest = 0; // in levels of one channel
    qsizetype beyondFew = 0;
};

inline Difference compare(const QImage& a, const QImage& b, int few)
{
    Difference difference;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int levels =
                std::max({std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                          std::abs(qBlue(l[x]) - qBlue(r[x]))});
            difference.largest = std::max(difference.largest, levels);
            if (levels > few)
                ++difference.beyondFew;
        }
    }
    return difference;
}

// The picture a child run saved at `path`, given `setting` ("NAME=value") and the arguments;
// null when it failed.
inline QImage fromChild(const QString& setting, const QStringList& arguments, const QString& path)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(path);
}

inline const QString software = QStringLiteral("QT_QUICK_BACKEND=software");
inline const QString openGl = QStringLiteral("QSG_RHI_BACKEND=opengl");

// Fails the running test unless the scene a child run draws when given `mode` and a path looks
// the same, to `few` levels, drawn by each renderer; the pictures then stay for a look.
inline void expectAlike(const QString& mode, int few)
{
    QTemporaryDir dir;
    const QString softwarePath = dir.filePath(QStringLiteral("software.png"));
    const QString openGlPath = dir.filePath(QStringLiteral("opengl.png"));
    const QImage bySoftware = fromChild(software, {mode, softwarePath}, softwarePath);
    const QImage byOpenGl = fromChild(openGl, {mode, openGlPath}, openGlPath);
    QVERIFY(!bySoftware.isNull());
    QCOMPARE(byOpenGl.size(), bySoftware.size());
    const Difference difference = compare(bySoftware, byOpenGl, few);
    qInfo("largest difference %d levels, %lld pixels beyond %d", difference.largest,
          qlonglong(difference.beyondFew), few);
    if (difference.beyondFew > 0)
        dir.setAutoRemove(false);
    QVERIFY2(difference.beyondFew == 0, qPrintable(dir.path()));
}

} // namespace RendererPictures
