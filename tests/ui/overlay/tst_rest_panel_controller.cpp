/*
 * Runs the real RestPanelController behind an AppModel, over fake screens, fake windows and
 * delayed calls advanced by hand, and checks which windows exist, when they show and when they go.
 * A test makes an Overlay, adjusts its screens if it needs to, calls make() and starts a rest on
 * the model, which reaches the controller as its panels service. The controller builds its windows
 * through FakeFactory, and every FakePanel reports into the single PanelLog the factory holds. The
 * first presentation of a rest waits until the test advances the later calls.
 */
#include "support/ManualCalls.h"
#include "support/ModelRig.h"
#include "ui/overlay/RestPanelController.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <tuple>
#include <vector>

// The screens column of screenOrder_data() holds a QList of these, and test data is stored by
// meta-type.
Q_DECLARE_METATYPE(OverlayScreen)

namespace {

// Totals over all windows, kept in the factory so that they can still be read after the controller
// has dropped the windows. With two screens, presenting everything once adds 2 to presents, not 1.
struct PanelLog {
    int made = 0;
    int presents = 0;
    int prepared = 0;
    QList<int> activated;
    // Whether the windows' backgrounds are in.
    bool ready = true;
};

// A window reduced to a number, a geometry and a visible flag. It keeps a reference to the log, so
// the log has to outlive it.
class FakePanel final : public OverlayPanel {
public:
    FakePanel(PanelLog& log, const OverlayScreen& screen)
        : m_log(log)
        , m_number(screen.number)
        , m_geometry(screen.geometry)
    {
        ++m_log.made;
    }
    int screenNumber() const override { return m_number; }
    QRect geometry() const override { return m_geometry; }
    void setGeometry(const QRect& geometry) override { m_geometry = geometry; }
    bool isVisible() const override { return m_visible; }
    void prepare() override { ++m_log.prepared; }
    // Read from the shared log, so one assignment in a test makes all windows ready or unready
    // together.
    bool isReady() const override { return m_log.ready; }
    void present() override
    {
        m_visible = true;
        // Counts every call, even on a window that is already visible; that is how a second pass
        // shows up in the totals.
        ++m_log.presents;
    }
    void hide() override { m_visible = false; }
    void activate() override { m_log.activated << m_number; }

private:
    PanelLog& m_log;
    int m_number;
    QRect m_geometry;
    bool m_visible = false;
};

class FakeFactory final : public OverlayPanelFactory {
public:
    std::unique_ptr<OverlayPanel> make(const OverlayScreen& screen, AppModel& /*model*/) override
    {
        return std::make_unique<FakePanel>(log, screen);
    }
    PanelLog log;
};

class FakeScreens final : public OverlayScreens {
public:
    // Sorted on each read, so tests may fill the list in any order.
    QList<OverlayScreen> screens() const override { return ordered(list); }
    std::optional<int> primaryNumber() const override { return primary; }
    void set(QList<OverlayScreen> screens)
    {
        // The list is replaced before the signal goes out, because a slot that reads screens() in
        // response must get the new screens. Assigning to list directly changes the screens
        // without telling anyone.
        list = std::move(screens);
        emit changed();
    }
    QList<OverlayScreen> list;
    std::optional<int> primary;
};

// The engine with the real controller over fake screens and windows.
struct Overlay {
    Overlay()
    {
        // Listed right to left, so the expected order 3, 7 differs from the order given. The
        // primary screen is 7, the second in that order, which tells activating the primary apart
        // from activating the first.
        screens.list = {{7, QRect(1280, 0, 1024, 768)}, {3, QRect(0, 0, 1280, 800)}};
        screens.primary = 7;
    }
    AppModel& make()
    {
        // The store comes first because the model is given a raw pointer to it. Services not named
        // here keep their defaults.
        rig.store = std::make_unique<CountingStore>(rig.path());
        rig.model = std::make_unique<AppModel>(EngineServices{.clock = &rig.clock,
                                                              .store = rig.store.get(),
                                                              .languages = &rig.languages,
                                                              .panels = &controller});
        return *rig.model;
    }
    QList<int> numbers() const
    {
        QList<int> list;
        for (const auto& panel : controller.panels())
            list << panel->screenNumber();
        return list;
    }
    bool allVisible() const
    {
        // all_of is true for an empty list, so having no windows at all must be ruled out
        // separately.
        return !controller.panels().empty() &&
               std::all_of(controller.panels().begin(), controller.panels().end(),
                           [](const auto& panel) { return panel->isVisible(); });
    }

    ModelRig rig;
    FakeScreens screens;
    FakeFactory factory;
    ManualCalls later;
    // Declared last because it takes references to the three members above it. It is also
    // destroyed first, so its windows go while the log they refer to still exists.
    RestPanelController controller{screens, factory, later};
};

} // namespace

// The windows that cover the screens during a rest, and when they come and go.
class RestPanelControllerTest : public QObject {
    Q_OBJECT

private slots:
    void restCoversEveryScreenInOrder();
    void presentationWaitsForTheNextTurn();
    void restOverBeforePresentationShowsNothing();
    void presentationWaitsForTheBackgrounds_data();
    void presentationWaitsForTheBackgrounds();
    void secondPassAfterHideDoesNothing();
    void screenOrder_data();
    void screenOrder();
    void screenChangeRebuildsVisibleWindows();
    void screenChangeWhileHiddenBuildsNothing();
    void heldRestKeepsItsWindowsPastItsEnd();
    void noScreensMeansNoWindows();
};

void RestPanelControllerTest::restCoversEveryScreenInOrder()
{
    Overlay overlay;
    AppModel& model = overlay.make();
    model.beginRest(ReminderKind::eyes, false, false);
    // The windows exist as soon as beginRest returns; no later call has run yet.
    QCOMPARE(overlay.numbers(), (QList<int>{3, 7}));
    QCOMPARE(overlay.controller.panels()[1]->geometry(), QRect(1280, 0, 1024, 768));
    overlay.later.advance(0);
    QVERIFY(overlay.allVisible());
    QCOMPARE(overlay.factory.log.activated, QList<int>{7}); // the primary screen's window

    // While the rest shows, later syncs keep the same windows and present nothing again.
    const int made = overlay.factory.log.made;
    overlay.later.advance(RestPanelController::secondPassMs);
    // Read after the second pass, which presents both windows again. Read before it, the total
    // would be 2 instead of 4 and the comparison below would fail.
    const int presents = overlay.factory.log.presents;
    overlay.rig.clock.advance(1);
    model.refresh();
    QCOMPARE(overlay.factory.log.made, made);
    QCOMPARE(overlay.factory.log.presents, presents);

    model.finishRest(ReminderKind::eyes, true);
    QVERIFY(overlay.controller.panels().empty());
}

void RestPanelControllerTest::presentationWaitsForTheNextTurn()
{
    Overlay overlay;
    AppModel& model = overlay.make();
    model.beginRest(ReminderKind::eyes, true, false);
    QVERIFY(!overlay.allVisible());
    overlay.later.advance(0);
    QVERIFY(overlay.allVisible());
    const int presents = overlay.factory.log.presents;
    // Stops one millisecond short: both windows have been presented once, so the total stays 2.
    // The next millisecond brings the second pass and makes it 4.
    overlay.later.advance(RestPanelController::secondPassMs - 1);
    QCOMPARE(overlay.factory.log.presents, presents);
    overlay.later.advance(1);
    QCOMPARE(overlay.factory.log.presents, presents * 2); // the second pass
}

void RestPanelControllerTest::presentationWaitsForTheBackgrounds_data()
{
    QTest::addColumn<int>("readyAfter"); // ms after the first turn; -1 never
    QTest::addColumn<int>("shownAfter"); // ms after the first turn; -1 never
    QTest::addColumn<bool>("hiddenMeanwhile");

    const int poll = RestPanelController::readyPollMs;
    QTest::newRow("in at once") << 0 << 0 << false;
    // The flag is raised when three polls have elapsed, just before the next step is run. The poll
    // at the end of that step is the first to see it, hence four.
    QTest::newRow("in a few polls later") << 3 * poll << 4 * poll << false;
    // The test moves in whole polls, so the bound is rounded down to a multiple of one by integer
    // division. A bound of 110 with a poll of 50, for example, would give 100.
    QTest::newRow("never in: shown at the bound")
        << -1 << RestPanelController::readyWaitMs / poll * poll << false;
    QTest::newRow("rest over while waiting") << 3 * poll << -1 << true;
}

// The windows are made ready hidden and show together once every background is in, so their
// first frame holds it; a background that never comes in holds them back only so long.
void RestPanelControllerTest::presentationWaitsForTheBackgrounds()
{
    QFETCH(int, readyAfter);
    QFETCH(int, shownAfter);
    QFETCH(bool, hiddenMeanwhile);
    Overlay overlay;
    AppModel& model = overlay.make();
    PanelLog& log = overlay.factory.log;
    // Set before the rest begins, since the row with the backgrounds in at once expects the very
    // first turn to present.
    log.ready = readyAfter == 0;
    model.beginRest(ReminderKind::eyes, true, false);
    overlay.later.advance(0);
    QCOMPARE(log.prepared, 2);
    const int poll = RestPanelController::readyPollMs;
    int elapsed = 0;
    // Stops at the step that first presents something. The limit of twice the bound ends the loop
    // for the row that never shows, and also if the bound were not kept. When the first turn has
    // already presented, the loop is skipped and elapsed stays 0.
    while (log.presents == 0 && elapsed < 2 * RestPanelController::readyWaitMs) {
        // Done before advancing, so the poll in this step sees the change. A readyAfter of -1
        // never equals elapsed, which leaves the backgrounds out for good.
        if (elapsed == readyAfter)
            log.ready = true;
        // Ends the rest after one poll, two polls before the backgrounds come in, so the wait is
        // still running when the windows go.
        if (hiddenMeanwhile && elapsed == poll)
            model.finishRest(ReminderKind::eyes, true);
        overlay.later.advance(poll);
        elapsed += poll;
    }
    if (shownAfter < 0) {
        QCOMPARE(log.presents, 0);
        QVERIFY(!overlay.allVisible());
        return;
    }
    QCOMPARE(elapsed, shownAfter);
    // Both windows came up in the same step; one shown ahead of the other would have ended the
    // loop with a total of 1.
    QCOMPARE(log.presents, 2);
    QVERIFY(overlay.allVisible());
    QCOMPARE(log.activated, QList<int>{7});
}

void RestPanelControllerTest::restOverBeforePresentationShowsNothing()
{
    Overlay overlay;
    AppModel& model = overlay.make();
    const qint64 generation = overlay.controller.presentGeneration();
    model.beginRest(ReminderKind::eyes, true, false);
    model.snooze(ReminderKind::eyes, 5);
    // Beginning the rest and snoozing it straight away raise the number by exactly one between
    // them.
    QCOMPARE(overlay.controller.presentGeneration(), generation + 1);
    // Goes far enough to cover both the first turn and the second pass, so neither may present
    // anything left over from the snoozed rest.
    overlay.later.advance(RestPanelController::secondPassMs);
    QCOMPARE(overlay.factory.log.presents, 0);
    QVERIFY(overlay.controller.panels().empty());
}

void RestPanelControllerTest::secondPassAfterHideDoesNothing()
{
    Overlay overlay;
    AppModel& model = overlay.make();
    model.beginRest(ReminderKind::eyes, true, false);
    overlay.later.advance(0);
    QVERIFY(overlay.allVisible());
    const int presents = overlay.factory.log.presents;
    // Locking the screen takes the windows away while the second pass is still due.
    model.setScreenLocked(true);
    overlay.later.advance(RestPanelController::secondPassMs);
    QCOMPARE(overlay.factory.log.presents, presents);
    QVERIFY(overlay.controller.panels().empty());
}

void RestPanelControllerTest::screenOrder_data()
{
    QTest::addColumn<QList<OverlayScreen>>("screens");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("side by side") << QList<OverlayScreen>{{2, QRect(1920, 0, 1280, 800)},
                                                          {1, QRect(0, 0, 1920, 1080)}}
                                  << QList<int>{1, 2};
    // Both screens start at x 0, so y decides: 0 comes before 1080.
    QTest::newRow("stacked") << QList<OverlayScreen>{{5, QRect(0, 1080, 1920, 1080)},
                                                     {4, QRect(0, 0, 1920, 1080)}}
                             << QList<int>{4, 5};
    // Screen 9 starts at x -1280 and y 200. It comes first although it lies lower, so x counts
    // before y.
    QTest::newRow("left of the origin")
        << QList<OverlayScreen>{{1, QRect(0, 0, 800, 600)}, {9, QRect(-1280, 200, 1280, 800)}}
        << QList<int>{9, 1};
    // Two screens alike in number and geometry still get a window each; they are not merged into
    // one.
    QTest::newRow("unnumbered keep their order")
        << QList<OverlayScreen>{{0, QRect(0, 0, 800, 600)}, {0, QRect(0, 0, 800, 600)}}
        << QList<int>{0, 0};
}

void RestPanelControllerTest::screenOrder()
{
    QFETCH(QList<OverlayScreen>, screens);
    QFETCH(QList<int>, order);
    Overlay overlay;
    overlay.screens.list = screens;
    // The default primary, 7, is in none of the rows.
    overlay.screens.primary.reset();
    AppModel& model = overlay.make();
    model.beginRest(ReminderKind::stand, true, false);
    QCOMPARE(overlay.numbers(), order);
    overlay.later.advance(0);
    QVERIFY(overlay.allVisible());
    QCOMPARE(overlay.factory.log.activated.first(), order.first()); // no primary: the first
}

void RestPanelControllerTest::screenChangeRebuildsVisibleWindows()
{
    Overlay overlay;
    AppModel& model = overlay.make();
    model.beginRest(ReminderKind::eyes, true, false);
    overlay.later.advance(0);
    QVERIFY(overlay.allVisible());
    // No later call is advanced after this, so the rebuilt windows must be visible by the time the
    // change signal returns.
    overlay.screens.set({{3, QRect(0, 0, 1280, 800)}}); // the right screen is unplugged
    QCOMPARE(overlay.numbers(), QList<int>{3});
    QVERIFY(overlay.allVisible());
    overlay.screens.set({{3, QRect(0, 0, 1280, 800)}, {7, QRect(1280, 0, 1024, 768)}});
    QCOMPARE(overlay.numbers(), (QList<int>{3, 7}));
    QVERIFY(overlay.allVisible());
}

void RestPanelControllerTest::screenChangeWhileHiddenBuildsNothing()
{
    Overlay overlay;
    overlay.make();
    overlay.screens.set({{3, QRect(0, 0, 1280, 800)}});
    QCOMPARE(overlay.factory.log.made, 0);
}

void RestPanelControllerTest::heldRestKeepsItsWindowsPastItsEnd()
{
    Overlay overlay;
    AppModel& model = overlay.make();
    model.beginQuickRest();
    // Moves the clock on by 60 in one step, and the refresh lets the model notice. The later calls
    // are not run, so this checks that the windows exist, not that they show.
    overlay.rig.clock.advance(60);
    model.refresh();
    QCOMPARE(overlay.numbers(), (QList<int>{3, 7}));
}

void RestPanelControllerTest::noScreensMeansNoWindows()
{
    Overlay overlay;
    overlay.screens.list.clear();
    AppModel& model = overlay.make();
    model.beginRest(ReminderKind::eyes, true, false);
    QVERIFY(overlay.controller.panels().empty());
    // Having no window to show does not cancel the rest itself.
    QVERIFY(model.isResting(ReminderKind::eyes));
    overlay.later.advance(RestPanelController::secondPassMs); // presenting nothing is harmless
}

QTEST_MAIN(RestPanelControllerTest)
#include "tst_rest_panel_controller.moc"
