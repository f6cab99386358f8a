/*
 * Shows two AerialFill items in one window and checks that they share the single player of
 * Backgrounds. initTestCase() puts two playable clips where the playback looks for its cached
 * files, so nothing has to be fetched. The test then follows the player's id and its count of
 * users while the window is created, one fill changes its clip, and the window is destroyed.
 */
#include "TestClips.h"
#include "backgrounds/Backgrounds.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// The QML module is linked in statically; without this line the linker may drop its plugin and the
// import in the scene would fail.
Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)

namespace {

const QString idA = QStringLiteral("clip-a");
const QString idB = QStringLiteral("clip-b");

// The fills lie side by side, each 160 by 120, on black. The alias lets the test change the left
// clip alone.
const QByteArray twoScreens = R"(
import QtQuick
import Kovani.Backgrounds

Window {
    id: window
    required property Backgrounds backgrounds
    width: 320
    height: 120
    color: "black"
    visible: true
    property alias leftId: left.aerialId

    AerialFill {
        id: left
        x: 0; width: 160; height: 120
        backgrounds: window.backgrounds
        aerialId: "clip-a"
    }
    AerialFill {
        x: 160; width: 160; height: 120
        backgrounds: window.backgrounds
        aerialId: "clip-a"
    }
}
)";

} // namespace

// The views of the shared player, as QML uses them, over a data folder holding cached copies of
// two aerials.
class AerialFillTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twoFillsShareOnePlayerUntilTheyGo();

private:
    QTemporaryDir m_data;
    QNetworkAccessManager m_network;
    // Built from the data folder and the network manager, so both must be declared before it.
    Backgrounds m_backgrounds{{m_data.path(), {}}, m_network};
    QQmlEngine m_engine;
};

void AerialFillTest::initTestCase()
{
    AerialPlayback& playback = m_backgrounds.playback();
    // The cache folder does not exist yet in a fresh data folder, and the clip is written straight
    // into it.
    QDir().mkpath(QFileInfo(playback.fileURL(idA).toLocalFile()).path());
    QVERIFY(TestClips::make(playback.fileURL(idA).toLocalFile(), {}));
    QVERIFY(QFile::copy(playback.fileURL(idA).toLocalFile(), playback.fileURL(idB).toLocalFile()));
    QVERIFY(playback.isReady(idA) && playback.isReady(idB));
    m_engine.addImportPath(QStringLiteral("qrc:/"));
}

void AerialFillTest::twoFillsShareOnePlayerUntilTheyGo()
{
    AerialPlayback& playback = m_backgrounds.playback();
    QQmlComponent component(&m_engine);
    component.setData(twoScreens, QUrl());
    // Qt 6.4 crashes when asked to create from a component that failed to load.
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> window(component.createWithInitialProperties(
        {{QStringLiteral("backgrounds"), QVariant::fromValue(&m_backgrounds)}}));
    QVERIFY2(window, qPrintable(component.errorString()));
    QCOMPARE(playback.playingID(), idA);
    // One for each fill, though only one clip plays.
    QCOMPARE(playback.retain(), 2);

    QList<QVideoSink*> sinks;
    for (QObject* output : window->findChildren<QObject*>()) {
        // The output's type depends on the renderer, so it is matched by class name and its sink
        // is read as a property.
        if (output->inherits("QQuickVideoOutput") || output->inherits("SoftwareVideoOutput"))
            sinks.append(output->property("videoSink").value<QVideoSink*>());
    }
    QCOMPARE(sinks.size(), 2);
    int leftFrames = 0;
    int rightFrames = 0;
    connect(sinks[0], &QVideoSink::videoFrameChanged, this, [&] { ++leftFrames; });
    connect(sinks[1], &QVideoSink::videoFrameChanged, this, [&] { ++rightFrames; });
    // Both counts must grow, which shows that the one player feeds both sinks and not just the
    // latest.
    QTRY_VERIFY(leftFrames > 10 && rightFrames > 10);
    // Whichever renderer draws them, the frames are on screen (here Qt Quick's software one).
    const QImage shown = static_cast<QQuickWindow*>(window.get())->grabWindow();
    // The centres of the two fills. The window is black, so any grey above 0 comes from a frame;
    // the diagonal neighbour allows for a clip pixel that is itself black.
    for (const QPoint& middle : {QPoint(80, 60), QPoint(240, 60)})
        QVERIFY(qGray(shown.pixel(middle)) > 0 || qGray(shown.pixel(middle + QPoint(1, 1))) > 0);

    // Another id releases the old one first, then plays the other aerial from 1.
    window->setProperty("leftId", idB);
    // The right fill still names clip-a, yet the player has switched and counts only the left one.
    QCOMPARE(playback.playingID(), idB);
    QCOMPARE(playback.retain(), 1);

    // Destroying the window destroys both fills, which must leave the player without users and
    // without a clip.
    window.reset();
    QCOMPARE(playback.retain(), 0);
    QCOMPARE(playback.playingID(), QString());
}

QTEST_MAIN(AerialFillTest)
#include "tst_aerialfill.moc"
