/*
 * Tests the settings fields without a window: the conversion between minutes and clock times, the
 * reading of typed integers, and the NumberField and TimeField objects. Most cases come from data
 * tables whose rows are fed to the test of the same name. The fields report an entry through
 * submitted and do not take it over themselves, so a test plays the owner by calling setValue() or
 * setMinutes() and reads the proposals from a signal spy.
 */
#include "ui/settings/NumberField.h"
#include "ui/settings/QuietTime.h"
#include "ui/settings/TimeField.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <optional>

// Makes the type usable as a column of a data table; it has to stand before the first addColumn or
// QFETCH with it.
Q_DECLARE_METATYPE(std::optional<int>)

class SettingsFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void quietTimeConversions_data();
    void quietTimeConversions();
    void invalidTimeCountsAsMidnight();
    void typedIntegers_data();
    void typedIntegers();
    void numberFieldShowsTheSettingAfterEveryEntry();
    void numberStepperStaysInRange();
    void timeField_data();
    void timeField();
};

void SettingsFieldsTest::quietTimeConversions_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QTime>("time");

    QTest::addRow("midnight") << 0 << QTime(0, 0);
    QTest::addRow("last minute of the day") << 1439 << QTime(23, 59);
    QTest::addRow("default start") << 1320 << QTime(22, 0);
    QTest::addRow("half past nine") << 570 << QTime(9, 30);
}

// Each row is checked in both directions, so it must survive the round trip: 570 is 9 * 60 + 30,
// and 9:30 gives 570 again.
void SettingsFieldsTest::quietTimeConversions()
{
    QFETCH(int, minutes);
    QFETCH(QTime, time);
    QCOMPARE(QuietTime::fromMinutes(minutes), time);
    QCOMPARE(QuietTime::toMinutes(time), minutes);
}

void SettingsFieldsTest::invalidTimeCountsAsMidnight()
{
    // A default QTime is invalid, not midnight, yet it must give a count within the day. In the
    // other direction 1500 - 1440 = 60 minutes, which is 1:00.
    QCOMPARE(QuietTime::toMinutes(QTime()), 0);
    // A count past one day lands inside the day.
    QCOMPARE(QuietTime::fromMinutes(1500), QTime(1, 0));
}

void SettingsFieldsTest::typedIntegers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<int>>("number");

    QTest::addRow("plain") << "500" << std::optional(500);
    QTest::addRow("spaces around") << " 42 " << std::optional(42);
    QTest::addRow("signed") << "-3" << std::optional(-3);
    // Still a number, so it becomes the largest int and a range can then cut it down. An empty
    // optional would treat it like letters and drop the entry.
    QTest::addRow("too large saturates")
        << "99999999999" << std::optional(std::numeric_limits<int>::max());
    QTest::addRow("letters") << "abc" << std::optional<int>();
    QTest::addRow("fraction") << "12.5" << std::optional<int>();
    QTest::addRow("digits then letters") << "12a" << std::optional<int>();
    QTest::addRow("grouped") << "1,000" << std::optional<int>();
    QTest::addRow("empty") << "" << std::optional<int>();
}

void SettingsFieldsTest::typedIntegers()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<int>, number);
    // The C locale is passed in, so the results do not depend on the machine's language settings.
    QCOMPARE(NumberField::integerFrom(typed, QLocale::c()), number);
}

void SettingsFieldsTest::numberFieldShowsTheSettingAfterEveryEntry()
{
    NumberField field;
    field.setMinimum(1);
    field.setMaximum(180);
    field.setValue(180);
    QSignalSpy submitted(&field, &NumberField::submitted);
    QSignalSpy text(&field, &NumberField::textChanged);

    // 500 goes out as typed, not cut to 180: the range is left to whoever receives it. Nobody
    // answers here, so the value stays 180, and textChanged must still fire or the view would keep
    // showing 500.
    field.submit(QStringLiteral("500"));
    QCOMPARE(submitted.count(), 1);
    QCOMPARE(submitted.at(0).at(0).toInt(), 500);
    QCOMPARE(text.count(), 1);

    // Text that is no number submits nothing, but the text is announced again so that 180 replaces
    // it.
    field.submit(QStringLiteral("abc"));
    QCOMPARE(submitted.count(), 1);
    QCOMPARE(text.count(), 2);
    QCOMPARE(field.text(), "180");
}

void SettingsFieldsTest::numberStepperStaysInRange()
{
    NumberField field;
    field.setMinimum(5);
    field.setMaximum(300);
    field.setValue(300);
    QSignalSpy submitted(&field, &NumberField::submitted);
    QVERIFY(!field.canStepUp());
    field.step(1);
    QCOMPARE(submitted.count(), 0);
    // Submits 299 while the value stays 300 until setValue(). takeFirst() empties the spy, so the
    // last count sees just the step at the lower end.
    field.step(-1);
    QCOMPARE(submitted.takeFirst().at(0).toInt(), 299);
    field.setValue(5);
    QVERIFY(!field.canStepDown());
    field.step(-1);
    QCOMPARE(submitted.count(), 0);
}

// An action is coded as the part, then a sign for a step or "=" with the typed text. Steps go
// round and typed numbers are held to the limit: 23:59 an hour up is 0:59, or 59 minutes, while a
// typed 25 becomes hour 23. Minutes do not carry, so 8:59 a minute up is 8:00.
void SettingsFieldsTest::timeField_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("after");

    QTest::addRow("hour up past midnight") << 23 * 60 + 59 << "hour+" << 59;
    QTest::addRow("hour down past midnight") << 30 << "hour-" << 23 * 60 + 30;
    QTest::addRow("minute round, hour stays") << 8 * 60 + 59 << "minute+" << 8 * 60;
    QTest::addRow("minute down round") << 8 * 60 << "minute-" << 8 * 60 + 59;
    QTest::addRow("typed hour above the clock") << 8 * 60 + 15 << "hour=25" << 23 * 60 + 15;
    QTest::addRow("typed minute") << 22 * 60 << "minute=7" << 22 * 60 + 7;
    QTest::addRow("typed minute above the clock") << 22 * 60 << "minute=75" << 22 * 60 + 59;
}

void SettingsFieldsTest::timeField()
{
    QFETCH(int, before);
    QFETCH(QString, action);
    QFETCH(int, after);

    TimeField field;
    field.setMinutes(before);
    QSignalSpy submitted(&field, &TimeField::submitted);
    // The text after "=", such as "25" for "hour=25"; empty for the steps, which do not use it.
    const QString typed = action.section(u'=', 1);
    if (action == u"hour+")
        field.stepHour(1);
    else if (action == u"hour-")
        field.stepHour(-1);
    else if (action == u"minute+")
        field.stepMinute(1);
    else if (action == u"minute-")
        field.stepMinute(-1);
    else if (action.startsWith(u"hour="))
        field.submitHour(typed);
    else
        field.submitMinute(typed);
    // One action gives one submission, holding the whole time in minutes since midnight and not
    // just the changed part.
    QCOMPARE(submitted.count(), 1);
    QCOMPARE(submitted.at(0).at(0).toInt(), after);
}

QTEST_MAIN(SettingsFieldsTest)
#include "tst_settings_fields.moc"
