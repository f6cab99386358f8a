/*
 * Drives the real model through rests and checks the Quick windows that appear for them on two
 * offscreen screens. A test starts or postpones rests, moves the rig's clock by hand where time
 * matters, waits for the windows, then finds items by objectName to read properties, send keys or
 * sample grabbed pixels. init() builds model, controller and panels anew for every run and
 * cleanup() takes them down, while one QML host serves all runs. main() describes the screens
 * before the application exists, because the expected window counts and geometry depend on them.
 */
#include "TestClips.h"
#include "backgrounds/Backgrounds.h"
#include "engine/ClockFormat.h"
#include "support/ModelRig.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "ui/overlay/RestPanelController.h"
#include "ui/overlay/SoftShadow.h"
#include "ui/overlay/SystemScreens.h"
#include "ui/overlay/WallpaperImageProvider.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>

// Statically linked QML plugins have to be named in the program like this; otherwise the QML
// modules they provide cannot be imported.
Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

// Everything inside a window with that name, visible or not.
QList<QQuickItem*> named(QQuickWindow* window, const QString& name)
{
    QList<QQuickItem*> found;
    // The search goes through the whole object tree, not just direct children.
    const QList<QQuickItem*> all = window->findChildren<QQuickItem*>();
    for (QQuickItem* item : all) {
        if (item->objectName() == name)
            found << item;
    }
    return found;
}

// isVisible() is the effective value, false as soon as a parent is hidden. Items of a layout that
// is not in use therefore drop out, and a name shared by two layouts gives just the current ones.
QList<QQuickItem*> shown(QQuickWindow* window, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : named(window, name)) {
        if (item->isVisible())
            found << item;
    }
    return found;
}

// The opacity an item is drawn with: its own times each parent's.
qreal shownOpacity(const QQuickItem* item)
{
    // opacity() is the item's own value alone: an item at 0.5 inside a parent at 0.8 is drawn at
    // 0.4.
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// What a text needs against what is behind it: 3:1 when large or disabled, 4.5:1 otherwise.
double neededContrast(const QQuickItem* text)
{
    const auto font = text->property("font").value<QFont>();
    // An enabled text of 20 pixels needs 3 when bold and 4.5 when regular. A font sized in points
    // reports a pixel size of -1 and so counts as small.
    const bool large = font.pixelSize() >= 24 || (font.pixelSize() >= 19 && font.bold());
    return large || !text->isEnabled() ? 3 : 4.5;
}

// The lowest contrast of a text of that colour over any pixel of its glyphs' box in a grab made
// with the text hidden: the colour, at the opacity the text is drawn with, laid over that pixel.
double worstContrast(const QImage& behind, qreal ratio, const QQuickItem* text,
                     const QColor& colour)
{
    const auto alpha = static_cast<float>(colour.alphaF() * shownOpacity(text));
    const QSizeF size(text->property("contentWidth").toReal(),
                      text->property("contentHeight").toReal());
    // The glyphs are taken to be centred in the item, which may be larger than its content.
    const QPointF corner((text->width() - size.width()) / 2, (text->height() - size.height()) / 2);
    // Scaled from logical to device pixels and rounded outwards, so pixels the box covers only in
    // part are tested too.
    const QRect box = QRectF(text->mapToScene(corner) * ratio, size * ratio).toAlignedRect();
    // The highest contrast there is, black against white, so any real pixel can only match or
    // lower it.
    double worst = 21;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor under = behind.pixelColor(x, y);
            // Alpha blending per channel: white at opacity 0.5 over a channel of 0.2 shows as 0.2
            // + 0.8 * 0.5 = 0.6. The contrast is measured between this blend and the bare pixel,
            // so a faded text scores lower than its full colour would.
            const QColor shown =
                QColor::fromRgbF(under.redF() + (colour.redF() - under.redF()) * alpha,
                                 under.greenF() + (colour.greenF() - under.greenF()) * alpha,
                                 under.blueF() + (colour.blueF() - under.blueF()) * alpha);
            worst = std::min(worst, Appearance::contrast(shown, under));
        }
    }
    return worst;
}

} // namespace

// The real rest windows on two virtual screens, rendered by Qt's offscreen platform.
class OverlayWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void singleRestCoversBothScreens();
    void combinedRest();
    void heldRestPastItsEnd();
    void ringWholeWhenCombinedBecomesSingle();
    void keysWorkAfterAClickedButton();
    void focusComesBackFromAnotherWindow();
    void stuckRestSaysWhyAndShakesAtEscape();
    void firstShownFrameHoldsTheBackground_data();
    void firstShownFrameHoldsTheBackground();
    void textsReadOverEveryPainting_data();
    void textsReadOverEveryPainting();

private:
    static QList<QQuickWindow*> windows();

    std::unique_ptr<ModelRig> m_rig;
    QNetworkAccessManager m_network;
    std::unique_ptr<Backgrounds> m_backgrounds;
    std::unique_ptr<SystemScreens> m_screens;
    // Must stay above m_qml, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    Appearance m_appearance;
    QmlHost m_qml{m_appearance};
    std::unique_ptr<QuickOverlayPanels> m_factory;
    std::unique_ptr<RestPanelController> m_controller;
};

// Qt Test calls this before each test function and again before each data row, so no postponement
// or clock time carries over. Each object is made after those handed to it: the panels take the
// QML host and the backgrounds, the controller takes the screens and the panels, and the model
// takes the controller.
void OverlayWindowsTest::init()
{
    m_rig = std::make_unique<ModelRig>();
    m_backgrounds = std::make_unique<Backgrounds>(Backgrounds::Places{}, m_network);
    m_screens = std::make_unique<SystemScreens>();
    m_factory = std::make_unique<QuickOverlayPanels>(m_qml, *m_backgrounds,
                                                     RestWindowStyle::unmanaged, true);
    m_controller = std::make_unique<RestPanelController>(*m_screens, *m_factory);
    m_rig->store = std::make_unique<CountingStore>(m_rig->path());
    m_rig->model = std::make_unique<AppModel>(EngineServices{.clock = &m_rig->clock,
                                                             .store = m_rig->store.get(),
                                                             .languages = &m_rig->languages,
                                                             .panels = m_controller.get()});
}

// Goes from user to used: the model was given a raw pointer to the controller, which was built on
// the panels, which were built on the backgrounds. The screens and the rest of the rig stay until
// the next init() replaces them.
void OverlayWindowsTest::cleanup()
{
    m_rig->model.reset();
    m_controller.reset();
    m_factory.reset();
    m_qml.release();
    m_backgrounds.reset();
}

// Leaves out hidden windows, so the count falls to 0 after a rest even if its windows are kept.
// Sorting by x puts the left screen's window first, whatever order Qt lists them in.
QList<QQuickWindow*> OverlayWindowsTest::windows()
{
    QList<QQuickWindow*> list;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            list << quick;
    }
    std::sort(list.begin(), list.end(),
              [](QQuickWindow* a, QQuickWindow* b) { return a->x() < b->x(); });
    return list;
}

// The decode count read at the end is static, and Qt Test runs the slots in the order they are
// declared. This test therefore belongs ahead of the others that show rests, whose decodes could
// otherwise be counted too.
void OverlayWindowsTest::singleRestCoversBothScreens()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    AppModel& model = *m_rig->model;
    model.beginRest(ReminderKind::eyes, false, false);
    // The windows need not be up when beginRest() returns, so their number is polled while events
    // are processed.
    QTRY_COMPARE(windows().size(), 2);
    const QList<QQuickWindow*> list = windows();
    QCOMPARE(list[0]->geometry(), QRect(0, 0, 1280, 800));
    QCOMPARE(list[1]->geometry(), QRect(1280, 0, 1024, 768));
    QCOMPARE(list[0]->title(), QStringLiteral("Kovani"));
    QVERIFY(list[0]->flags().testFlag(Qt::WindowStaysOnTopHint));

    for (QQuickWindow* window : list) {
        QCOMPARE(shown(window, "single").size(), 1);
        QCOMPARE(shown(window, "combined").size(), 0);
        QCOMPARE(shown(window, "restLine").first()->property("text").toString(),
                 QStringLiteral("Time for the eyes"));
        QQuickItem* finish = shown(window, "finish").first();
        QCOMPARE(finish->property("text").toString(), QStringLiteral("Not halfway"));
        QVERIFY(!finish->isEnabled());
        QVERIFY(shown(window, "laterFive").first()->isEnabled());
        QCOMPARE(shown(window, "note").first()->property("text").toString(),
                 QStringLiteral("End it after halfway"));
        QCOMPARE(shown(window, "ring").first()->property("label").toString(),
                 QStringLiteral("20 seconds left for Eye rest"));
    }

    // Past halfway the finish button is "Done" and Return presses it.
    m_rig->clock.advance(10);
    // Makes the model take in the moved clock. Ten of the twenty seconds is exactly half, and that
    // is already enough to finish.
    model.refresh();
    QQuickItem* finish = shown(list[0], "finish").first();
    QCOMPARE(finish->property("text").toString(), QStringLiteral("Done"));
    QVERIFY(finish->isEnabled());
    QTest::keyClick(list[0], Qt::Key_Return);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QTRY_COMPARE(windows().size(), 0);

    // Both screens drew the one painting, decoded once.
    QCOMPARE(WallpaperImageProvider::decodes(), 1);
}

void OverlayWindowsTest::combinedRest()
{
    AppModel& model = *m_rig->model;
    model.setLanguageChoice(LanguageChoice::zh);
    // Two rounds of starting and postponing use up the stand rest's postponements before the
    // combined rest begins.
    for (int i = 0; i < 2; ++i) {
        model.beginRest(ReminderKind::stand, true, false);
        model.snooze(ReminderKind::stand, 5);
    }
    model.beginRest(ReminderKind::eyes, true, false);
    model.beginRest(ReminderKind::stand, true, false);
    QTRY_COMPARE(windows().size(), 2);
    QQuickWindow* window = windows().first();
    QCOMPARE(window->title(), QStringLiteral("岚舟"));
    QCOMPARE(shown(window, "combined").size(), 1);
    const QList<QQuickItem*> lines = shown(window, "restLine");
    QCOMPARE(lines.size(), 2);
    // Each column shows its own time, and both start on one line.
    const QList<QQuickItem*> times = shown(window, "sceneTime");
    QCOMPARE(times.size(), 2);
    QCOMPARE(times[0]->property("text").toString(),
             ClockFormat::shortForm(model.restRemaining(ReminderKind::eyes)));
    QCOMPARE(times[1]->property("text").toString(),
             ClockFormat::shortForm(model.restRemaining(ReminderKind::stand)));
    // Compared in scene coordinates, since y() would be relative to each line's own parent.
    QCOMPARE(lines[0]->mapToScene({0, 0}).y(), lines[1]->mapToScene({0, 0}).y());
    const QList<QQuickItem*> later = shown(window, "laterFive");
    QCOMPARE(later.size(), 2);
    QVERIFY(later[0]->isEnabled());
    QVERIFY(!later[1]->isEnabled()); // stand was postponed twice
    // Both titles are named but only one time is given, that of the rest with more left, here the
    // stand rest.
    QCOMPARE(shown(window, "ring").first()->property("label").toString(),
             QStringLiteral("眼睛休息、站起来活动还剩 4 分钟"));

    // Return does nothing with two rests; Escape postpones the one that still may be.
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(model.isResting(ReminderKind::eyes));
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QVERIFY(model.isResting(ReminderKind::stand));
    QTRY_COMPARE(shown(windows().first(), "single").size(), 1);
}

void OverlayWindowsTest::heldRestPastItsEnd()
{
    AppModel& model = *m_rig->model;
    // The windows are waited for only after the clock has passed the end, and they must still be
    // there. Progress and time stop at 0 instead of turning negative, and the rest stays open
    // until the user finishes it.
    model.beginQuickRest();
    m_rig->clock.advance(120);
    model.refresh();
    QTRY_COMPARE(windows().size(), 2);
    QQuickWindow* window = windows().first();
    QCOMPARE(shown(window, "ring").first()->property("progress").toDouble(), 0.0);
    QCOMPARE(shown(window, "ring").first()->property("time").toString(), QStringLiteral("0:00"));
    QVERIFY(shown(window, "finish").first()->isEnabled());
    QCOMPARE(shown(window, "note").first()->property("text").toString(),
             QStringLiteral("Time is up. End it yourself."));
}

// When the eye rest of a combined rest ends, the stand rest's ring in the single layout is drawn
// whole: the track all round, not only the stretch where the arc moved.
void OverlayWindowsTest::ringWholeWhenCombinedBecomesSingle()
{
    AppModel& model = *m_rig->model;
    model.beginRest(ReminderKind::eyes, true, false);
    model.beginRest(ReminderKind::stand, true, false);
    QTRY_COMPARE(windows().size(), 2);
    QQuickWindow* window = windows().first();
    QTRY_COMPARE(shown(window, "combined").size(), 1);
    // Renders the combined layout once, so that the single layout really follows an earlier frame
    // in the same window.
    window->grabWindow();
    // Half a second past its end, so the eye rest is over after the refresh while the longer stand
    // rest goes on.
    m_rig->clock.advance(model.restDuration(ReminderKind::eyes) + 0.5);
    model.refresh();
    QTRY_COMPARE(shown(window, "single").size(), 1);
    // Two more seconds, each one rendered, move the arc between frames. If only the changed
    // stretch were drawn, the samples below would find gaps in the track.
    for (int second = 0; second < 2; ++second) {
        m_rig->clock.advance(1);
        model.refresh();
        window->grabWindow();
    }
    const QImage grab = window->grabWindow();
    QQuickItem* ring = shown(window, "ring").first();
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QPointF centre = ring->mapToScene(QPointF(ring->width() / 2, ring->height() / 2));
    // The samples run on a circle 1.5 logical pixels inside the item's edge, where the ring's line
    // is expected.
    const qreal radius = ring->width() / 2 - 1.5;
    int lit = 0;
    constexpr int samples = 72;
    for (int i = 0; i < samples; ++i) {
        // 72 samples lie 5 degrees apart: sample 0 is at the right, and sample 18, at 90 degrees,
        // is at the bottom because y grows downwards.
        const qreal angle = 2 * M_PI * i / samples;
        const auto at = [&](qreal r) {
            const QPointF p = (centre + r * QPointF(std::cos(angle), std::sin(angle))) * ratio;
            return qGray(grab.pixel(p.toPoint()));
        };
        // The background varies around the ring, so no fixed brightness would do. A point counts
        // when it is more than 30 grey levels brighter than the points 10 further in and 10
        // further out on the same ray.
        if (at(radius) > at(radius - 10) + 30 && at(radius) > at(radius + 10) + 30)
            ++lit;
    }
    QVERIFY2(lit >= samples - 2,
             qPrintable(QStringLiteral("%1 of %2 points of the ring drawn").arg(lit).arg(samples)));
}

// A clicked button keeps no keyboard focus into the next rest shown in the same window.
void OverlayWindowsTest::keysWorkAfterAClickedButton()
{
    AppModel& model = *m_rig->model;
    model.beginRest(ReminderKind::eyes, true, false);
    QTRY_COMPARE(windows().size(), 2);
    QQuickWindow* window = windows().first();
    QQuickItem* later = shown(window, "laterFive").first();
    QTest::mouseClick(
        window, Qt::LeftButton, {},
        later->mapToScene(QPointF(later->width() / 2, later->height() / 2)).toPoint());
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QTRY_COMPARE(windows().size(), 0);

    model.beginRest(ReminderKind::stand, true, false);
    QTRY_COMPARE(windows().size(), 2);
    // The same window object serves the second rest, which is how focus left on its button could
    // matter here.
    QVERIFY(windows().contains(window));
    // Checked in both windows, since either of them may be the one that receives the keys.
    for (QQuickWindow* each : windows())
        QVERIFY(named(each, "stage").first()->hasFocus());
    // focusWindow() is null until the platform has made a window active, and the key needs a
    // window to go to.
    QTRY_VERIFY(QGuiApplication::focusWindow());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QVERIFY(!model.isResting(ReminderKind::stand));
}

// Alt+Tab or a click moves focus to a window behind the rest: the rest asks for it back.
void OverlayWindowsTest::focusComesBackFromAnotherWindow()
{
    AppModel& model = *m_rig->model;
    model.beginRest(ReminderKind::eyes, true, false);
    QTRY_COMPARE(windows().size(), 2);
    QTRY_VERIFY(QGuiApplication::focusWindow());
    QWindow* key = QGuiApplication::focusWindow();

    QWindow behind;
    behind.setGeometry(100, 100, 200, 200);
    behind.show();
    behind.requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), key);
    QTest::keyClick(key, Qt::Key_Escape);
    QVERIFY(!model.isResting(ReminderKind::eyes));

    // Once the rest is gone, the other window keeps the focus it is given.
    QTRY_COMPARE(windows().size(), 0);
    behind.requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), &behind);
    // A late request to take the focus back would come through the event loop, so events are run
    // twice before looking again. The check above alone could pass just before the focus is lost.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::focusWindow(), &behind);
}

// Both postponements used and before halfway: the note gives both reasons, and Escape, which
// can do nothing, shakes the buttons once on every screen.
void OverlayWindowsTest::stuckRestSaysWhyAndShakesAtEscape()
{
    AppModel& model = *m_rig->model;
    for (int i = 0; i < 2; ++i) {
        model.beginRest(ReminderKind::eyes, true, false);
        model.snooze(ReminderKind::eyes, 5);
    }
    model.beginRest(ReminderKind::eyes, true, false);
    QTRY_COMPARE(windows().size(), 2);
    const QList<QQuickWindow*> list = windows();
    QQuickItem* note = shown(list[0], "note").first();
    QCOMPARE(note->property("text").toString(),
             QStringLiteral("This round can’t be postponed again. End it when 0:20 is left."));
    // Two even lines, not a full one and a lone word.
    QCOMPARE(note->property("lineCount").toInt(), 2);
    QVERIFY(note->width() < 0.8 * shown(list[0], "laterFive").first()->parentItem()->width());
    // Rules out a shake that is already running, which would make the check after Escape prove
    // nothing.
    for (QQuickWindow* window : list)
        QVERIFY(!shown(window, "actions").first()->property("shaking").toBool());

    QTRY_VERIFY(QGuiApplication::focusWindow());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QVERIFY(model.isResting(ReminderKind::eyes));
    // Checked at once, without polling, because the shake ends by itself. The key went to one
    // window, yet both must react.
    for (QQuickWindow* window : list)
        QVERIFY(shown(window, "actions").first()->property("shaking").toBool());
    for (QQuickWindow* window : list)
        QTRY_VERIFY(!shown(window, "actions").first()->property("shaking").toBool());
}

void OverlayWindowsTest::firstShownFrameHoldsTheBackground_data()
{
    QTest::addColumn<QString>("file");
    // Also the prefix of the wallpaper key, as in "video:" followed by the path. The painting row
    // sets no key, so its file name stays empty.
    QTest::addColumn<QString>("kind");

    QTest::newRow("painting") << ""
                              << "painting";
    QTest::newRow("picture") << "photo.png"
                             << "file";
    QTest::newRow("video") << "clip.mp4"
                           << "video";
}

// Each window shows only once its background is in: the first frame on screen holds the
// painting, the picture or the video's first frame, not the text on black.
void OverlayWindowsTest::firstShownFrameHoldsTheBackground()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QTemporaryDir own;
    const QString path = own.filePath(file);
    if (kind == "file") {
        QImage picture(640, 360, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        QVERIFY(picture.save(path));
    } else if (kind == "video") {
        QVERIFY(TestClips::make(path, {}));
    }
    AppModel& model = *m_rig->model;
    if (kind != "painting")
        model.setWallpaperKey(kind + ':' + path);

    // Reads the property during the Show event itself. A check made after waiting for the windows
    // could not tell whether the background was ready before or after they were shown.
    struct ShowWatch : QObject {
        QList<bool> readyAtShow;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<QQuickWindow*>(watched))
                readyAtShow << watched->property("backgroundReady").toBool();
            // Lets the event go on to its receiver, so the filter only observes.
            return false;
        }
    } watch;
    // On the application object the filter sees the events of every window, also of ones created
    // later, so it has to be in place before the rest begins.
    qApp->installEventFilter(&watch);
    model.beginRest(ReminderKind::eyes, false, false);
    QTRY_COMPARE(windows().size(), 2);
    qApp->removeEventFilter(&watch);

    // One Show for each of the two screens, both with the background ready; an extra Show would
    // fail here as well.
    QCOMPARE(watch.readyAtShow, QList<bool>({true, true}));
    if (kind == "video") {
        // Both screens draw the one shared player.
        QCOMPARE(m_backgrounds->playback().playingID(), path);
        QCOMPARE(m_backgrounds->playback().retain(), 2);
    }
    for (QQuickWindow* window : windows()) {
        const QImage frame = window->grabWindow();
        // Black has the grey value 0 here. The test picture's colour alone, (200, 120, 40), gives
        // (200 * 11 + 120 * 16 + 40 * 5) / 32 = 135.
        const QPoint corner(20, 20);
        QVERIFY2(qGray(frame.pixel(corner)) > 0, qPrintable(QTest::currentDataTag()));
    }
}

void OverlayWindowsTest::textsReadOverEveryPainting_data()
{
    QTest::addColumn<QString>("painting");
    QTest::addColumn<bool>("stuck");
    // Four paintings in two button states make eight rows.
    for (const char* painting : {"mist", "river", "snow", "dusk"}) {
        QTest::addRow("%s, buttons enabled", painting) << QString::fromLatin1(painting) << false;
        QTest::addRow("%s, buttons disabled", painting) << QString::fromLatin1(painting) << true;
    }
}

// Every text of the rest, enabled or not, read against the painting and shade under it, at
// the worst pixel of its box.
void OverlayWindowsTest::textsReadOverEveryPainting()
{
    QFETCH(QString, painting);
    QFETCH(bool, stuck);
    AppModel& model = *m_rig->model;
    model.setWallpaperKey(u"builtin:" + painting);
    // Runs only in the stuck case, where spent postponements and a rest that has just begun leave
    // both buttons disabled. Otherwise no postponement is used and the clock goes one second past
    // half, which enables both.
    for (int i = 0; stuck && i < 2; ++i) {
        model.beginRest(ReminderKind::stand, true, false);
        model.snooze(ReminderKind::stand, 5);
    }
    model.beginRest(ReminderKind::stand, true, false);
    if (!stuck) {
        m_rig->clock.advance(model.restDuration(ReminderKind::stand) / 2 + 1);
        model.refresh();
    }
    QTRY_COMPARE(windows().size(), 2);
    QQuickWindow* window = windows().first();
    QCOMPARE(shown(window, "finish").first()->isEnabled(), !stuck);
    QCOMPARE(shown(window, "laterFive").first()->isEnabled(), !stuck);
    // The shadows are made a moment after the window is up.
    const auto shadowsMade = [window] {
        const QList<SoftShadow*> shadows = window->findChildren<SoftShadow*>();
        // all_of is true for an empty list, so there must be at least one shadow first. Invisible
        // shadows are not waited for.
        return !shadows.isEmpty() && std::all_of(shadows.begin(), shadows.end(), [](auto* shadow) {
            return !shadow->isVisible() || shadow->hasShadow();
        });
    };
    QTRY_VERIFY(shadowsMade());

    QList<QQuickItem*> texts;
    for (QQuickItem* item : window->findChildren<QQuickItem*>()) {
        // QQuickText is not a public Qt class, so it is matched by name; inherits() also accepts
        // types derived from it.
        if (item->inherits("QQuickText") && item->isVisible() &&
            !item->property("text").toString().isEmpty())
            texts << item;
    }
    // Keeps the test from passing because few or no texts were collected.
    QVERIFY(texts.size() >= 6);
    // Made clear rather than hidden, so that nothing moves.
    QList<QColor> colours;
    for (QQuickItem* text : texts) {
        // Kept at the same index as its text, since worstContrast() needs the original colour
        // after the item has turned transparent. Setting the opacity to 0 instead would reach
        // shownOpacity() and make every contrast 1.
        colours << text->property("color").value<QColor>();
        text->setProperty("color", QColor(Qt::transparent));
    }
    const QImage behind = window->grabWindow();
    const qreal ratio = window->effectiveDevicePixelRatio();
    QStringList faults;
    for (int i = 0; i < texts.size(); ++i) {
        const double worst = worstContrast(behind, ratio, texts[i], colours[i]);
        // Failures are gathered, so one run names every text that falls short together with its
        // ratio.
        if (worst < neededContrast(texts[i]))
            faults << QStringLiteral("“%1” %2:1")
                          .arg(texts[i]->property("text").toString())
                          .arg(worst, 0, 'f', 2);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", ")));
}

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    // The right screen starts at x 1280, where the left one ends, and has another size, so a
    // window laid out for the wrong screen fails the geometry check. With a dpr of 1, logical and
    // device pixels coincide.
    config.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 800,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 1280, "y": 0, "width": 1024, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing writes out the buffered text, which must be on disk when the platform plugin reads
    // it.
    config.close();
    // Must be set before the QGuiApplication is made, because its constructor loads the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QGuiApplication app(argc, argv);
    OverlayWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overlay_windows.moc"
