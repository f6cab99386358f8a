/*
 * Drives the tray panel, its menu and its status text from a model on a test clock, and reads the
 * results back from the QML items by object name. PanelRig builds the model with the panel, and
 * TrayRig adds a tray label attached to it. Time moves only when a test advances the clock, and
 * the tests then call refresh() or another model method before they read the figures again. The
 * expected texts are English until a test picks another language.
 */
#include "history/RestHistory.h"
#include "support/ModelRig.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/menu/MenuBarLabel.h"
#include "ui/menu/MenuPanel.h"
#include "ui/menu/MenuPanelStatus.h"
#include "ui/menu/NoTrayNote.h"
#include "update/UpdateCenter.h"
#include "update/UpdateLookup.h"

#include <QMenu>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <functional>

// A static QML plugin is linked in only when something refers to it; without these imports the
// panel's QML could not load its modules.
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_MenuPlugin)

using Scenario = std::function<void(ModelRig&, AppModel&)>;
Q_DECLARE_METATYPE(Scenario)
using Activations = QList<QSystemTrayIcon::ActivationReason>;
Q_DECLARE_METATYPE(Activations)

namespace {

// Searches all descendants of the root, which must not be null and is not itself a candidate.
// Hidden items are passed over, and an item under a hidden parent counts as hidden, so null means
// either missing or not shown. The cards share inner names such as "figure", so a search for one
// of those has to start at its card.
QQuickItem* find(QObject* root, const QString& name)
{
    for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

QString text(QObject* root, const QString& name)
{
    QQuickItem* item = find(root, name);
    // A missing item gives a text that no row expects, so the comparison fails with a readable
    // message instead of a crash.
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// False stands for a disabled item as well as for one that is missing or hidden.
bool enabled(QObject* root, const QString& name)
{
    QQuickItem* item = find(root, name);
    return item && item->isEnabled();
}

// A menu's entries as "title", "-" for a separator, and "title[entry|entry]" for a submenu.
QStringList entries(const QMenu& menu)
{
    QStringList shown;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            shown << QStringLiteral("-");
        else if (const QMenu* sub = action->menu())
            shown << action->text() + u'[' + entries(*sub).join(u'|') + u']';
        else
            shown << action->text();
    }
    return shown;
}

// A model and its panel, with what the panel is handed.
struct PanelRig {
    explicit PanelRig(std::function<void()> openSettings = nullptr)
        : panel(qml, model, updates, history, std::move(openSettings))
    {}

    // The order of these members is the order they are built in: the model comes out of the rig,
    // the QML host takes the appearance, and the panel, which is handed references to the others,
    // comes last and is destroyed first.
    ModelRig rig;
    AppModel& model = rig.make();
    UpdateCenter updates{std::make_unique<UpdateLookup>()};
    Appearance appearance;
    QmlHost qml{appearance};
    RestHistory history{rig.dir.filePath(QStringLiteral("Kovani/history.sqlite")), rig.clock.now()};
    MenuPanel panel;
};

// The panel opened from a tray icon as the application wires them.
struct TrayRig : PanelRig {
    explicit TrayRig(std::function<void()> openSettings = nullptr)
        : PanelRig(std::move(openSettings))
        , label(model, appearance)
    {
        panel.attach(label);
    }

    // As a member of the derived struct it is built after the panel and destroyed before it.
    MenuBarLabel label;
};

// Looks depth first for an exact title, testing an action's own title before the entries of its
// submenu. Titles follow the language, so callers pass the text shown at that moment; null means
// no such entry.
QAction* entry(const QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == title)
            return action;
        if (const QMenu* sub = action->menu()) {
            if (QAction* inner = entry(*sub, title))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

// The tray panel rendered offscreen: what its two cards and header show in each state.
class MenuPanelTest : public QObject {
    Q_OBJECT

private slots:
    void todayLineFollowsTheRecord();
    void states_data();
    void states();
    void panelFollowsTheTickWhileOpen();
    void panelUnderARestStopsFollowing();
    void scheduleLineShowsWhole();
    void switchingOffKeepsThePanelStill();
    void resumeEndsThePause();
    void withoutTrayItOpensInTheMiddleWithTheNoteOnce();
    void noteSaysHowToGetATrayHere_data();
    void noteSaysHowToGetATrayHere();
    void trayIconOpensThePanel_data();
    void trayIconOpensThePanel();
    void trayMenuListsTheMainEntries_data();
    void trayMenuListsTheMainEntries();
    void trayMenuActsThroughThePanel();
};

void MenuPanelTest::states_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("resetEnabled");
    QTest::addColumn<QString>("header");
    const Scenario waiting = [](ModelRig&, AppModel&) {};
    QTest::newRow("waiting") << waiting << "20:00"
                             << "Until next"
                             << "Start now" << true << true << "A rest card appears when it’s time";
    QTest::newRow("off") << Scenario([](ModelRig&, AppModel& m) {
        m.setEnabled(ReminderKind::eyes, false);
    }) << "Off"
                         << "Switched off"
                         << "Start now" << false << false << "A rest card appears when it’s time";
    // The eye interval is 1200 seconds; 125 of them have passed, which leaves 1075, or 17:55. The
    // pause keeps that figure and disables the start button, while reset stays enabled.
    QTest::newRow("paused") << Scenario([](ModelRig& rig, AppModel& m) {
        rig.clock.advance(125);
        m.pause(15);
    }) << "17:55"
                            << "Paused"
                            << "Start now" << false << true << "Paused until 10:17";
    // The eye rest lasts 20 seconds. After 5 there are 15 left, short of the 10-second half, so
    // the button is disabled and says why.
    QTest::newRow("blocked before halfway") << Scenario([](ModelRig& rig, AppModel& m) {
        m.beginRest(ReminderKind::eyes, true, true);
        rig.clock.advance(5);
        m.refresh();
    }) << "0:15"
                                            << "Resting"
                                            << "Not halfway" << false << true
                                            << "A rest card appears when it’s time";
    // 12 of 20 seconds is past half, so the same button becomes an enabled "End" with 8 seconds
    // left.
    QTest::newRow("resting past halfway") << Scenario([](ModelRig& rig, AppModel& m) {
        m.beginRest(ReminderKind::eyes, true, true);
        rig.clock.advance(12);
        m.refresh();
    }) << "0:08"
                                          << "Resting"
                                          << "End" << true << true
                                          << "A rest card appears when it’s time";
    // 90 seconds is well past the end, yet the rest is still on: the figure must stop at 0:00 and
    // not go negative.
    QTest::newRow("held past its end") << Scenario([](ModelRig& rig, AppModel& m) {
        m.beginQuickRest();
        rig.clock.advance(90);
        m.refresh();
    }) << "0:00"
                                       << "Resting"
                                       << "End" << true << true
                                       << "A rest card appears when it’s time";
}

void MenuPanelTest::states()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, figure);
    QFETCH(QString, phase);
    QFETCH(QString, start);
    QFETCH(bool, startEnabled);
    QFETCH(bool, resetEnabled);
    QFETCH(QString, header);
    PanelRig p;
    ModelRig& rig = p.rig;
    AppModel& model = p.model;
    MenuPanel& panel = p.panel;
    // The scenario runs before the panel is opened, so these rows test what the panel shows on
    // opening, not how it follows a change.
    scenario(rig, model);
    panel.show(QRect(1200, 0, 22, 22));
    QQuickWindow* window = panel.window();
    QVERIFY(window);
    QQuickItem* eyes = find(window, QStringLiteral("card0"));
    QVERIFY(eyes);
    QCOMPARE(text(eyes, "title"), QStringLiteral("Eye rest"));
    QCOMPARE(text(eyes, "figure"), figure);
    QCOMPARE(text(eyes, "phase"), phase);
    QCOMPARE(text(eyes, "start"), start);
    QCOMPARE(enabled(eyes, "start"), startEnabled);
    QCOMPARE(enabled(eyes, "reset"), resetEnabled);
    QCOMPARE(text(window, "headerSubtitle"), header);
    QCOMPARE(window->width(), 332);

    // The language changes while the panel is open, and the card found earlier is read again: its
    // text must change in place.
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(text(eyes, "title"), QStringLiteral("眼睛休息"));
    QCOMPARE(text(find(window, "card1"), "title"), QStringLiteral("站起来活动"));
    panel.hide();
}

void MenuPanelTest::panelFollowsTheTickWhileOpen()
{
    PanelRig p;
    ModelRig& rig = p.rig;
    AppModel& model = p.model;
    MenuPanel& panel = p.panel;
    panel.show(QRect());
    QQuickItem* stand = find(panel.window(), QStringLiteral("card1"));
    QCOMPARE(text(stand, "figure"), QStringLiteral("45:00"));
    // 45:00 is 2700 seconds; 61 fewer leaves 2639, which is 43:59. Going past a full minute checks
    // the minutes as well as the seconds.
    rig.clock.advance(61);
    model.refresh();
    QCOMPARE(text(stand, "figure"), QStringLiteral("43:59"));
    QCOMPARE(text(stand, "schedule"), QStringLiteral("Every 45 min · move 2 minutes"));
}

// Left open under a rest (no tray), the panel is not drawn again until the rest is over.
void MenuPanelTest::panelUnderARestStopsFollowing()
{
    PanelRig p;
    ModelRig& rig = p.rig;
    AppModel& model = p.model;
    MenuPanel& panel = p.panel;
    panel.showWithoutTray(false);
    QQuickItem* stand = find(panel.window(), QStringLiteral("card1"));
    model.beginRest(ReminderKind::eyes, true, false);
    QVERIFY(!panel.window()->property("live").toBool());
    rig.clock.advance(10);
    model.refresh();
    // Ten seconds have passed in the model, but a panel that is not live keeps its old figure.
    QCOMPARE(text(stand, "figure"), QStringLiteral("45:00"));

    model.finishRest(ReminderKind::eyes, true);
    QVERIFY(panel.window()->property("live").toBool());
    // The stand interval ran on during the eye rest, so the panel catches up to 2700 − 10 seconds
    // as soon as it is live again.
    QCOMPARE(text(stand, "figure"), QStringLiteral("44:50"));
}

// With postponements the schedule line is longer than the card: it wraps and shows whole.
void MenuPanelTest::scheduleLineShowsWhole()
{
    PanelRig p;
    AppModel& model = p.model;
    MenuPanel& panel = p.panel;
    // Each round begins a stand rest and postpones it, so the schedule line ends in the count 2 in
    // both languages, which is checked below before the wrapping is.
    for (int i = 0; i < 2; ++i) {
        model.beginRest(ReminderKind::stand, true, false);
        model.snooze(ReminderKind::stand, 5);
    }
    panel.show(QRect());
    QQuickItem* schedule = find(find(panel.window(), QStringLiteral("card1")), "schedule");
    for (LanguageChoice language : {LanguageChoice::en, LanguageChoice::zh}) {
        model.setLanguageChoice(language);
        QVERIFY(schedule->property("text").toString().endsWith(u" 2"));
        // Tried repeatedly because Qt Quick lays text out after the property change, not during
        // it.
        QTRY_VERIFY2(!schedule->property("truncated").toBool(),
                     qPrintable(schedule->property("text").toString()));
    }
}

// A card switched off keeps the height of its figure's line, so the panel does not jump and the
// other card's switch stays under the pointer.
void MenuPanelTest::switchingOffKeepsThePanelStill()
{
    PanelRig p;
    AppModel& model = p.model;
    MenuPanel& panel = p.panel;
    panel.show(QRect());
    QQuickItem* figure = find(find(panel.window(), QStringLiteral("card0")), "figure");
    // Taken while the figure still shows a time, as the height the row has to keep.
    const qreal line = figure->parentItem()->height();
    model.setEnabled(ReminderKind::eyes, false);
    QCOMPARE(figure->property("text").toString(), QStringLiteral("Off"));
    // Waits until the shorter "Off" text has been laid out. Comparing the row's height before that
    // would pass without testing anything.
    QTRY_VERIFY(figure->height() < line);
    QCOMPARE(figure->parentItem()->height(), line);
}

void MenuPanelTest::resumeEndsThePause()
{
    PanelRig p;
    ModelRig& rig = p.rig;
    AppModel& model = p.model;
    MenuPanel& panel = p.panel;
    model.pause(30);
    panel.show(QRect());
    QQuickWindow* window = panel.window();
    // The two buttons take turns, and find() sees only the visible one.
    QVERIFY(find(window, "resume"));
    QVERIFY(!find(window, "pause"));
    rig.clock.advance(60);
    panel.resume();
    QVERIFY(!model.isPaused());
    QVERIFY(find(window, "pause"));
    // The minute spent paused took nothing from the interval: had it run on, the next rest would
    // be 1140 seconds away instead of 1200.
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
}

void MenuPanelTest::withoutTrayItOpensInTheMiddleWithTheNoteOnce()
{
    PanelRig p;
    ModelRig& rig = p.rig;
    MenuPanel& panel = p.panel;
    // The first call answers true and leaves a mark in the store, so the second answers false.
    QVERIFY(firstStartWithoutTray(*rig.store));
    QVERIFY(!firstStartWithoutTray(*rig.store));

    panel.showWithoutTray(true);
    QQuickWindow* window = panel.window();
    QVERIFY(window->isVisible());
    // With the window type masked out no hint may remain, so the window manager gives it an
    // ordinary frame.
    QCOMPARE(window->flags() & ~Qt::WindowType_Mask, Qt::WindowFlags());
    QCOMPARE(window->type(), Qt::Dialog);
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are whole pixels, so odd and even sizes may differ by a pixel on each axis; the sum
    // of both offsets may be 2.
    QVERIFY2((window->geometry().center() - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre %1,%2")
                            .arg(window->geometry().center().x())
                            .arg(window->geometry().center().y())));
    QVERIFY(text(window, "noTrayNote").startsWith(QStringLiteral("This desktop has no tray")));

    // Opened again without a tray it is the same window without the note; from a tray icon it
    // is the panel again.
    panel.hide();
    panel.showWithoutTray(false);
    QVERIFY(!find(window, "noTrayNote"));
    panel.hide();
    panel.show(QRect(700, 0, 22, 22));
    // The window pointer from the first opening is still in use: the panel changes the type and
    // flags of one window rather than making another.
    QCOMPARE(window->type(), Qt::Tool);
    QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
}

void MenuPanelTest::noteSaysHowToGetATrayHere_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("how");

    QTest::newRow("GNOME") << "GNOME"
                           << "gnome-shell-extension-appindicator";
    // The desktop name can be a colon-separated list. This one also contains "GNOME", so the
    // Ubuntu case has to win over the plain GNOME answer above.
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                    << "AppIndicator extension";
    QTest::newRow("Plasma") << "KDE"
                            << "System Tray widget";
    QTest::newRow("sway") << "sway"
                          << "tray_output *";
    // An empty name falls back to the general answer, which names the protocol and no particular
    // desktop.
    QTest::newRow("unknown") << ""
                             << "StatusNotifierItem";
}

void MenuPanelTest::noteSaysHowToGetATrayHere()
{
    QFETCH(QString, desktop);
    QFETCH(QString, how);
    QVERIFY(noTrayNote(false, desktop).contains(how));
    // The first argument selects Chinese. Here only the Chinese word for the tray is checked, not
    // the advice for the desktop.
    QVERIFY(noTrayNote(true, desktop).contains(QStringLiteral("托盘")));
}

void MenuPanelTest::trayIconOpensThePanel_data()
{
    QTest::addColumn<bool>("openBefore");
    QTest::addColumn<Activations>("activations");
    QTest::addColumn<bool>("openAfter");

    // The tray reports the first click of a double click on its own.
    const Activations click{QSystemTrayIcon::Trigger};
    const Activations doubleClick{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick};
    QTest::newRow("click opens") << false << click << true;
    QTest::newRow("click closes") << true << click << false;
    QTest::newRow("double click opens and leaves it open") << false << doubleClick << true;
    // The first click closes the open panel, as in the "click closes" row, so the double click
    // must open it again. In the row before, it must leave the panel open. Hence a double click
    // has to show the panel, not toggle it.
    QTest::newRow("double click on the open panel leaves it open") << true << doubleClick << true;
    QTest::newRow("right click leaves the panel alone")
        << false << Activations{QSystemTrayIcon::Context} << false;
}

void MenuPanelTest::trayIconOpensThePanel()
{
    QFETCH(bool, openBefore);
    QFETCH(Activations, activations);
    QFETCH(bool, openAfter);

    TrayRig tray;
    if (openBefore)
        tray.panel.show(QRect());
    // Emitting the icon's signal stands in for a real tray, and the handlers have run by the time
    // emit returns, so the result can be compared without waiting.
    for (const QSystemTrayIcon::ActivationReason reason : activations)
        emit tray.label.icon().activated(reason);
    QCOMPARE(tray.panel.isVisible(), openAfter);
}

void MenuPanelTest::trayMenuListsTheMainEntries_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<LanguageChoice>("language");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("running") << false << LanguageChoice::en
                             << QStringList{"Pause[15 minutes|30 minutes|1 hour|2 hours]", "-",
                                            "Settings…", "Quit"};
    QTest::newRow("paused") << true << LanguageChoice::en
                            << QStringList{"Resume", "-", "Settings…", "Quit"};
    QTest::newRow("running, Chinese")
        << false << LanguageChoice::zh
        << QStringList{"暂停[15 分钟|30 分钟|1 小时|2 小时]", "-", "设置…", "退出"};
    QTest::newRow("paused, Chinese")
        << true << LanguageChoice::zh << QStringList{"继续", "-", "设置…", "退出"};
}

void MenuPanelTest::trayMenuListsTheMainEntries()
{
    QFETCH(bool, paused);
    QFETCH(LanguageChoice, language);
    QFETCH(QStringList, shown);

    TrayRig tray;
    // The menu is fetched before the language and the pause are set, and the same pointer is read
    // afterwards.
    QMenu* menu = tray.label.icon().contextMenu();
    QVERIFY(menu);
    // The menu follows changes made after it was built.
    tray.model.setLanguageChoice(language);
    if (paused)
        tray.model.pause(15);
    QCOMPARE(entries(*menu), shown);
}

void MenuPanelTest::trayMenuActsThroughThePanel()
{
    // Declared before the rig because the rig's callback holds a reference to it.
    int settingsOpened = 0;
    TrayRig tray([&settingsOpened] { ++settingsOpened; });
    QMenu& menu = *tray.label.icon().contextMenu();

    entry(menu, QStringLiteral("30 minutes"))->trigger();
    QVERIFY(tray.model.isPaused());
    // 30 minutes is 1800 seconds on the test clock. The fallback of 0 makes a missing pause fail
    // the comparison instead of reading an empty optional.
    QCOMPARE(tray.model.pauseUntil().value_or(0), tray.rig.clock.now() + 1800);
    // Looked up only now because "Resume" takes the place of the Pause submenu once the model is
    // paused.
    entry(menu, QStringLiteral("Resume"))->trigger();
    QVERIFY(!tray.model.isPaused());
    entry(menu, QStringLiteral("Settings…"))->trigger();
    QCOMPARE(settingsOpened, 1);
}

// The header's line on today: none without rests, read again when a rest closes and when the
// day turns, in the effective language.
void MenuPanelTest::todayLineFollowsTheRecord()
{
    ModelRig rig;
    RestHistory history(rig.dir.filePath(QStringLiteral("Kovani/history.sqlite")), rig.clock.now());
    // The model writes its rests to the same history that the status reads below; with two
    // separate ones the line would stay empty.
    AppModel& model = rig.make(EngineServices{.restLog = &history});
    MenuPanelStatus status;
    status.setModel(&model);
    status.setHistory(&history);
    QCOMPARE(status.todayLine(), QString());

    model.beginRest(ReminderKind::eyes, true, false);
    // One second more than the 20-second eye rest, so the refresh closes it and it counts as
    // taken.
    rig.clock.advance(21);
    model.refresh();
    QCOMPARE(status.todayLine(), QStringLiteral("Today: 1 rest, 0 dodged"));
    model.beginRest(ReminderKind::stand, true, false);
    // Resetting a stand rest that is still on counts it as dodged, which the next check sees
    // together with the second eye rest.
    model.reset(ReminderKind::stand);
    model.beginRest(ReminderKind::eyes, true, false);
    rig.clock.advance(21);
    model.refresh();
    QCOMPARE(status.todayLine(), QStringLiteral("Today: 2 rests, 1 dodged"));
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(status.todayLine(), QStringLiteral("今天：休息 2 次，躲过 1 次"));

    // A full day always lands on the next date, whatever the hour, so the earlier rests no longer
    // count and the line is empty again.
    rig.clock.advance(86400);
    model.refresh();
    QCOMPARE(status.todayLine(), QString());
}

QTEST_MAIN(MenuPanelTest)
#include "tst_menu_panel.moc"
