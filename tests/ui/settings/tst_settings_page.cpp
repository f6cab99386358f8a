#include "support/ActivityRig.h"
#include "ui/common/Appearance.h"
#include "ui/settings/SettingsRig.h"
#include "ui/settings/SkinSwatch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_SettingsPlugin)

namespace {

int settingsWindows()
{
    int count = 0;
    for (QWindow* window : QGuiApplication::allWindows())
        count += window->objectName() == QLatin1String(SettingsWindow::identifier);
    return count;
}

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    void typedNumbersAreClampedAndShown_data();
    void typedNumbersAreClampedAndShown();
    void stepperStaysInRange();
    void disabledSectionAndPause();
    void quietHours();
    void notesFollowTheModel();
    void restShortcutIsRecorded();
    void presetsShowTheirCheckMark();
    void languageRewordsPageAndTitle();
    void activityChoicesSayWhyTheyAreOff_data();
    void activityChoicesSayWhyTheyAreOff();
    void openingTwiceGivesOneWindow();
    void skinSwatchesDiffer();
    void sizeFitsTheScreen_data();
    void sizeFitsTheScreen();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void eachShowingRefreshesTheSystemStatus();
    void aboutPageStartsAfreshOnEachVisit();
    // The engine goes before the application object, as in the application.
};

// The field names carry meaning: the test reads the section from the start ("eyes", else stand)
// and the quantity from "Interval", else rest. A new row has to keep to that pattern.
void SettingsPageTest::typedNumbersAreClampedAndShown_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("after");

    QTest::addRow("above the range") << "eyesIntervalField" << 20 << "500" << 180;
    // The model announces no change here, yet the field must not keep the typed text.
    QTest::addRow("above the range, already at the top")
        << "eyesIntervalField" << 180 << "500" << 180;
    QTest::addRow("below the range") << "standRestField" << 120 << "1" << 15;
    QTest::addRow("within the range") << "standIntervalField" << 45 << "61" << 61;
    QTest::addRow("letters") << "eyesIntervalField" << 20 << "abc" << 20;
    QTest::addRow("a fraction") << "eyesIntervalField" << 20 << "12.5" << 20;
}

void SettingsPageTest::typedNumbersAreClampedAndShown()
{
    QFETCH(QString, field);
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, after);

    SettingsRig rig;
    AppModel& model = rig.make();
    const bool eyes = field.startsWith(u"eyes");
    const bool interval = field.contains(u"Interval");
    const auto value = [&] {
        return interval ? model.intervalMinutes(eyes ? ReminderKind::eyes : ReminderKind::stand)
                        : model.restSeconds(eyes ? ReminderKind::eyes : ReminderKind::stand);
    };
    if (interval && eyes)
        model.setIntervalMinutes(ReminderKind::eyes, before);
    QCOMPARE(value(), before);
    rig.open();

    rig.type(field, typed);
    QCOMPARE(value(), after);
    QCOMPARE(rig.item(field)->property("text").toString(), QString::number(after));
}

void SettingsPageTest::stepperStaysInRange()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    model.setIntervalMinutes(ReminderKind::eyes, 179);
    rig.open();

    rig.click(QStringLiteral("eyesIntervalStepperUp"));
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 180);
    QVERIFY(!rig.item(QStringLiteral("eyesIntervalStepperUp"))->isEnabled());
    rig.click(QStringLiteral("eyesIntervalStepperUp"));
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 180);

    model.setIntervalMinutes(ReminderKind::eyes, 1);
    QTRY_VERIFY(!rig.item(QStringLiteral("eyesIntervalStepperDown"))->isEnabled());
    rig.click(QStringLiteral("eyesIntervalStepperDown"));
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 1);
    rig.click(QStringLiteral("eyesIntervalStepperUp"));
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 2);
    QCOMPARE(rig.item(QStringLiteral("eyesIntervalField"))->property("text").toString(), "2");
}

void SettingsPageTest::disabledSectionAndPause()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    rig.open();
    const auto usable = [&](const QString& name) { return rig.item(name)->isEnabled(); };

    rig.click(QStringLiteral("eyesEnabledSwitch"));
    QVERIFY(!model.enabled(ReminderKind::eyes));
    for (const QString name :
         {"eyesIntervalField", "eyesRestField", "eyesIntervalStepperUp", "eyesPreview"})
        QVERIFY2(!usable(name), qPrintable(name));
    for (const QString name :
         {"standIntervalField", "standRestField", "standRestStepperUp", "standPreview"})
        QVERIFY2(usable(name), qPrintable(name));

    rig.click(QStringLiteral("standPreview"));
    QVERIFY(model.isResting(ReminderKind::stand));
    QVERIFY(rig.rig.notifier.posts.empty());
    QCOMPARE(rig.rig.sound.plays, 0);
    model.finishRest(ReminderKind::stand, false);

    model.setEnabled(ReminderKind::eyes, true);
    QTRY_VERIFY(usable(QStringLiteral("eyesPreview")));
    model.pause(15);
    QTRY_VERIFY(!usable(QStringLiteral("eyesPreview")));
    QVERIFY(!usable(QStringLiteral("standPreview")));
    QVERIFY(usable(QStringLiteral("eyesIntervalField")));

    // The pause runs out with the clock.
    rig.rig.clock.advance(16 * 60);
    model.refresh();
    QTRY_VERIFY(usable(QStringLiteral("eyesPreview")));
}

void SettingsPageTest::quietHours()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    rig.open();
    const auto shown = [&](const char* name) { return rig.item(QLatin1String(name))->isVisible(); };
    const auto text = [&](const char* name) {
        return rig.item(QLatin1String(name))->property("text").toString();
    };

    // The two time rows are hidden until quiet hours are switched on.
    QVERIFY(!shown("quietStart"));
    QVERIFY(!shown("quietEnd"));
    rig.click(QStringLiteral("quietSwitch"));
    QVERIFY(model.quietEnabled());
    QTRY_VERIFY(shown("quietStart"));
    QVERIFY(shown("quietEnd"));
    QVERIFY(!shown("sameTimesNote"));
    QCOMPARE(text("quietStartPickerHour") + ':' + text("quietStartPickerMinute"), "22:00");
    QCOMPARE(text("quietEndPickerHour") + ':' + text("quietEndPickerMinute"), "08:00");

    // The hour and the minute are entered separately, and each entry keeps the other part: 22:00
    // becomes 9:00, then 9:30, which is 9 * 60 + 30 = 570.
    rig.type(QStringLiteral("quietStartPickerHour"), QStringLiteral("9"));
    rig.type(QStringLiteral("quietStartPickerMinute"), QStringLiteral("30"));
    QCOMPARE(model.quietStartMinutes(), 570);
    QVERIFY(!shown("sameTimesNote"));
    // Equal start and end times bring up the note; before this the end was still 8:00.
    model.setQuietEndMinutes(570);
    QTRY_VERIFY(shown("sameTimesNote"));

    // Out of range or not a number: held to the clock face, or left as it was.
    rig.type(QStringLiteral("quietEndPickerHour"), QStringLiteral("30"));
    // The end was 9:30, so the typed 30 becomes hour 23 and the minutes stay: 23 * 60 + 30 = 1410.
    QCOMPARE(model.quietEndMinutes(), 23 * 60 + 30);
    rig.type(QStringLiteral("quietEndPickerMinute"), QStringLiteral("x"));
    QCOMPARE(model.quietEndMinutes(), 23 * 60 + 30);
    // The refused "x" must also vanish from the field, not just be kept from the model.
    QCOMPARE(text("quietEndPickerMinute"), "30");

    model.setQuietEndMinutes(1439);
    QTRY_COMPARE(text("quietEndPickerHour") + ':' + text("quietEndPickerMinute"), "23:59");

    rig.click(QStringLiteral("quietSwitch"));
    QTRY_VERIFY(!shown("quietStart"));
}

void SettingsPageTest::notesFollowTheModel()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    rig.open();
    const auto shown = [&](const char* name) { return rig.item(QLatin1String(name))->isVisible(); };

    QVERIFY(shown("penaltyNote"));
    rig.click(QStringLiteral("penaltySwitch"));
    QVERIFY(!model.penaltyEnabled());
    QTRY_VERIFY(!shown("penaltyNote"));

    QVERIFY(!shown("loginMessage"));
    // The login item now refuses the change, so the click has to bring up the message.
    rig.rig.login.failing = true;
    rig.click(QStringLiteral("loginSwitch"));
    QTRY_VERIFY(shown("loginMessage"));
    // The system still reports the item off, and the switch shows that.
    QCOMPARE(rig.item(QStringLiteral("loginSwitch"))->property("checked").toBool(), false);

    rig.rig.login.failing = false;
    // The same click succeeds this time, which must both turn the switch on and clear the earlier
    // message.
    rig.click(QStringLiteral("loginSwitch"));
    QTRY_VERIFY(!shown("loginMessage"));
    QVERIFY(rig.item(QStringLiteral("loginSwitch"))->property("checked").toBool());
}

void SettingsPageTest::restShortcutIsRecorded()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    QQuickWindow& window = rig.open();
    const auto chord = [&] {
        return rig.item(QStringLiteral("restShortcutChord"))
            ->findChild<QQuickItem*>()
            ->property("text")
            .toString();
    };
    const auto note = [&] {
        return rig.item(QStringLiteral("restShortcutNote"))->property("text").toString();
    };
    QCOMPARE(chord(), QStringLiteral("Super+Alt+L"));

    rig.click(QStringLiteral("restShortcutChord"));
    QCOMPARE(chord(), QStringLiteral("Press the new shortcut…"));
    // The shortcut in use stands aside while recording, or its own chord could not be recorded.
    QVERIFY(model.recordingShortcut());
    QTest::keyClick(&window, Qt::Key_K, Qt::ShiftModifier);
    QVERIFY(note().startsWith(u"Hold Ctrl, Alt or Super"));
    QVERIFY(!model.restShortcut());
    // Escape, which would close a dialog, only cancels the recording.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(chord(), QStringLiteral("Super+Alt+L"));
    QVERIFY(window.isVisible());
    QVERIFY(!model.recordingShortcut());

    rig.click(QStringLiteral("restShortcutChord"));
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(model.restShortcut(), std::optional(QStringLiteral("Ctrl+Alt+K")));
    QCOMPARE(chord(), QStringLiteral("Ctrl+Alt+K"));
    QCOMPARE(note(), QString());

    model.setRestShortcutState(RestShortcutState::taken);
    QTRY_COMPARE(note(), QStringLiteral("Taken by another program"));

    rig.click(QStringLiteral("restShortcutChord"));
    QTest::keyClick(&window, Qt::Key_Backspace);
    QCOMPARE(model.restShortcut(), std::optional(QString()));
    QCOMPARE(chord(), QStringLiteral("None"));
    QCOMPARE(note(), QString());
}

void SettingsPageTest::presetsShowTheirCheckMark()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    rig.open();
    const auto chosen = [&](int index) {
        return rig.item(QStringLiteral("preset%1").arg(index))->property("chosen").toBool();
    };

    // The defaults are the office preset.
    QVERIFY(chosen(0));
    QVERIFY(!chosen(1));
    model.setRestSeconds(ReminderKind::stand, 121);
    QTRY_VERIFY(!chosen(0));
    model.setRestSeconds(ReminderKind::stand, 120);
    QTRY_VERIFY(chosen(0));
    model.setEnabled(ReminderKind::eyes, false);
    QTRY_VERIFY(!chosen(0));

    rig.click(QStringLiteral("preset1"));
    QVERIFY(model.matches(BreakPreset::intense));
    QVERIFY(model.enabled(ReminderKind::eyes));
    QVERIFY(model.enabled(ReminderKind::stand));
    QTRY_VERIFY(chosen(1));
    QVERIFY(!chosen(0));
    QVERIFY(SettingsRig::find(rig.item(QStringLiteral("preset1")), QStringLiteral("checkmark"))
                ->isVisible());
    QVERIFY(rig.item(QStringLiteral("eyesEnabledSwitch"))->property("checked").toBool());
}

void SettingsPageTest::languageRewordsPageAndTitle()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    QQuickWindow& window = rig.open();
    const auto tabTitle = [&] { return rig.item(QStringLiteral("tab0"))->property("text"); };

    QCOMPARE(window.title(), "Kovani Settings");
    QCOMPARE(tabTitle(), "Reminders");

    rig.click(QStringLiteral("languageOption1"));
    QCOMPARE(model.languageChoice(), LanguageChoice::zh);
    QCOMPARE(window.title(), "岚舟设置");
    QCOMPARE(tabTitle(), "提醒");
    QCOMPARE(rig.item(QStringLiteral("eyesInterval"))->property("title"), "间隔");
    QCOMPARE(rig.item(QStringLiteral("standRest"))->property("unit"), "秒");
    QVERIFY(rig.item(QStringLiteral("explanation"))
                ->property("text")
                .toString()
                .contains(u"按 Super+Alt+L 立刻开始休息"));

    // Found by its identifier now, whatever its title.
    rig.click(QStringLiteral("languageOption2"));
    QCOMPARE(window.title(), "Kovani Settings");
    QCOMPARE(tabTitle(), "Reminders");
}

void SettingsPageTest::activityChoicesSayWhyTheyAreOff_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("en") << "en"
                        << QStringList{"While you work",        "Time away counts as a rest",
                                       "Let rests wait during", "A call",
                                       "Screen sharing",        "A full-screen window"}
                        << QStringList{"Not available: neither PipeWire nor PulseAudio is running.",
                                       "Not available: PipeWire isn’t running.", ""};
    QTest::newRow("zh") << "zh" << QStringList{"工作的时候", "离开也算休息", "这些时候先等一等",
                                               "通话",       "共享屏幕",     "全屏窗口"}
                        << QStringList{"PipeWire 和 PulseAudio 都没有运行，所以用不了。",
                                       "PipeWire 没有运行，所以用不了。", ""};
}

void SettingsPageTest::activityChoicesSayWhyTheyAreOff()
{
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, notes);
    ScriptedIdleWatch idle;
    SwitchedWait call;
    call.reason = UnavailableReason::noSoundServer;
    SwitchedWait sharing;
    sharing.reason = UnavailableReason::noPipeWire;
    SwitchedWait fullScreen;
    SettingsRig rig;
    rig.activity = {.idleWatch = &idle,
                    .callWait = &call,
                    .screenShareWait = &sharing,
                    .fullScreenWait = &fullScreen};
    AppModel& model = rig.make();
    model.setLanguageChoice(language == u"zh" ? LanguageChoice::zh : LanguageChoice::en);
    // Stored on, yet shown off while the desktop cannot tell.
    model.setWaitsDuring(WaitReason::call, true);
    rig.open();
    const auto text = [&](const QString& name, const char* property) {
        return rig.item(name)->property(property).toString();
    };

    QCOMPARE(text(QStringLiteral("activity"), "header"), titles[0]);
    QCOMPARE(text(QStringLiteral("away"), "title"), titles[1]);
    for (int i = 0; i < 3; ++i) {
        const QString row = QStringLiteral("wait%1").arg(i);
        QCOMPARE(text(row, "title"), titles[3 + i]);
        QCOMPARE(rig.item(row)->isEnabled(), notes[i].isEmpty());
        QCOMPARE(text(QStringLiteral("waitNote%1").arg(i), "text"), notes[i]);
    }
    QVERIFY(!rig.item(QStringLiteral("wait0Switch"))->property("checked").toBool());
    QVERIFY(rig.item(QStringLiteral("awayNote"))->property("text").toString().isEmpty());

    rig.click(QStringLiteral("awaySwitch"));
    QVERIFY(model.awayCountsAsRest());
    rig.click(QStringLiteral("wait2Switch"));
    QVERIFY(model.waitsDuring(WaitReason::fullScreen));
    QTRY_VERIFY(rig.item(QStringLiteral("wait2Switch"))->property("checked").toBool());
    // A disabled switch takes no click.
    rig.click(QStringLiteral("wait1Switch"));
    QVERIFY(!model.waitsDuring(WaitReason::screenSharing));
}

void SettingsPageTest::openingTwiceGivesOneWindow()
{
    SettingsRig rig;
    rig.make();
    QQuickWindow& window = rig.open();
    rig.settings->open();
    QCoreApplication::processEvents();
    QCOMPARE(settingsWindows(), 1);
    QCOMPARE(rig.settings->window(), &window);
    // 680 × 760 at most, within the screen's free area.
    const SettingsWindow::Fit fit = SettingsWindow::fitted(
        {680, 760}, {560, 640}, QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(window.size(), fit.size);
    QCOMPARE(window.minimumSize(), fit.minimum);

    // Closing hides it; opening again shows the same window.
    window.close();
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(&rig.open(), &window);
    QVERIFY(window.isVisible());
    QCOMPARE(settingsWindows(), 1);
}

// Skins that share their eye colour still differ in their swatch, drawn in both colours.
void SettingsPageTest::skinSwatchesDiffer()
{
    SettingsRig rig;
    rig.make();
    rig.open();
    QSet<QPair<QRgb, QRgb>> seen;
    for (int i = 0; i < 6; ++i) {
        const auto skin =
            rig.item(QStringLiteral("skin%1").arg(i))->property("modelData").value<SkinSwatch>();
        seen.insert({skin.color.rgb(), skin.second.rgb()});
    }
    QCOMPARE(seen.size(), 6);
}

void SettingsPageTest::sizeFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("roomy") << QRect(0, 0, 1920, 1050) << QSize(680, 760) << QSize(560, 640);
    QTest::newRow("720 high, a panel on top")
        << QRect(0, 30, 1280, 690) << QSize(680, 642) << QSize(560, 640);
    QTest::newRow("600 high") << QRect(0, 0, 1024, 570) << QSize(680, 522) << QSize(560, 522);
}

void SettingsPageTest::sizeFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    const SettingsWindow::Fit fit = SettingsWindow::fitted({680, 760}, {560, 640}, available);
    QCOMPARE(fit.size, size);
    QCOMPARE(fit.minimum, minimum);
}

void SettingsPageTest::keysCloseTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void SettingsPageTest::keysCloseTheWindow()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    SettingsRig rig;
    rig.make();
    QQuickWindow& window = rig.open();
    QTRY_VERIFY(window.isActive());
    QTest::keyClick(&window, Qt::Key(key), modifiers);
    QTRY_VERIFY(!window.isVisible());
}

void SettingsPageTest::eachShowingRefreshesTheSystemStatus()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    QQuickWindow& window = rig.open();
    QVERIFY(!rig.item(QStringLiteral("notificationsNote"))->isVisible());

    // Refused in the system's settings while the window was closed.
    window.close();
    rig.rig.notifier.denied = true;
    rig.rig.login.on = true;
    // The theme chosen meanwhile is the one the window opens in.
    model.setTheme(ThemeChoice::dark);
    rig.open();
    QVERIFY(model.notificationsDenied());
    QVERIFY(model.launchAtLoginOn());
    QVERIFY(rig.appearance.dark());
    QTRY_VERIFY(rig.item(QStringLiteral("notificationsNote"))->isVisible());
    QVERIFY(rig.item(QStringLiteral("loginSwitch"))->property("checked").toBool());
    model.setTheme(ThemeChoice::system);
}

void SettingsPageTest::aboutPageStartsAfreshOnEachVisit()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    rig.open();
    const auto aboutPage = [&] {
        return rig.item(QStringLiteral("aboutPage"))->property("item").value<QQuickItem*>();
    };

    rig.click(QStringLiteral("tab3"));
    QPointer<QQuickItem> first = aboutPage();
    QVERIFY(first);
    QVERIFY(first->isVisible());

    rig.click(QStringLiteral("tab0"));
    rig.click(QStringLiteral("tab1"));
    rig.click(QStringLiteral("tab0"));
    QCOMPARE(aboutPage(), first.data());

    rig.click(QStringLiteral("tab3"));
    QPointer<QQuickItem> second = aboutPage();
    QVERIFY(second);
    QTRY_VERIFY(!first);

    model.setLanguageChoice(LanguageChoice::zh);
    QTRY_VERIFY(!second);
    QVERIFY(aboutPage());
    QCOMPARE(SettingsRig::find(aboutPage(), QStringLiteral("versionLine"))->property("text"),
             "版本 1.0.0");
}

QTEST_MAIN(SettingsPageTest)
#include "tst_settings_page.moc"
