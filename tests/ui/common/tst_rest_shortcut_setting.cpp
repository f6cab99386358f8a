/*
 * Checks the rest shortcut with three table-driven tests: what a stored value turns into, what a
 * choice made through AppModel leaves behind, and which key presses make a chord. The first two
 * share a ModelRig, which holds the stored snapshot and makes models from it. Two spellings are in
 * play: the portable text, with Meta, is the one stored, and the display text, with Super, is the
 * one shown.
 */
#include "support/ModelRig.h"
#include "ui/common/KeyChordText.h"

#include <QSignalSpy>
#include <QTest>

// The rest shortcut from the settings file to the chord in use, and back to the file.
class RestShortcutSettingTest : public QObject {
    Q_OBJECT

private slots:
    void storedValue_data();
    void storedValue();
    void userChoiceIsStored_data();
    void userChoiceIsStored();
    void pressesThatRecord_data();
    void pressesThatRecord();
};

void RestShortcutSettingTest::storedValue_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QJsonValue>("written");
    // QJsonObject::value returns Undefined for a missing key, so one constant serves as input and
    // as expected result.
    const QJsonValue absent(QJsonValue::Undefined);
    QTest::addRow("absent: the default") << absent << QStringLiteral("Super+Alt+L") << absent;
    QTest::addRow("set") << QJsonValue(QStringLiteral("Ctrl+Shift+F5"))
                         << QStringLiteral("Ctrl+Shift+F5")
                         << QJsonValue(QStringLiteral("Ctrl+Shift+F5"));
    // An empty string is a choice of its own, no shortcut, and must not bring the default back as
    // a missing key does.
    QTest::addRow("cleared: none") << QJsonValue(QString()) << QString() << QJsonValue(QString());
    // Text that gives no usable chord falls back to the default, yet stays in the file as written.
    // The next two rows keep the same rule.
    QTest::addRow("unparsable") << QJsonValue(QStringLiteral("Ctrl+Nonsense"))
                                << QStringLiteral("Super+Alt+L")
                                << QJsonValue(QStringLiteral("Ctrl+Nonsense"));
    QTest::addRow("two chords") << QJsonValue(QStringLiteral("Ctrl+K, Ctrl+L"))
                                << QStringLiteral("Super+Alt+L")
                                << QJsonValue(QStringLiteral("Ctrl+K, Ctrl+L"));
    QTest::addRow("no modifier") << QJsonValue(QStringLiteral("Shift+L"))
                                 << QStringLiteral("Super+Alt+L")
                                 << QJsonValue(QStringLiteral("Shift+L"));
    // A value of the wrong type is dropped from the file, unlike an unusable string.
    QTest::addRow("not a string") << QJsonValue(7) << QStringLiteral("Super+Alt+L") << absent;
}

void RestShortcutSettingTest::storedValue()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QString, shown);
    QFETCH(QJsonValue, written);
    ModelRig rig;
    QJsonObject snapshot;
    if (!stored.isUndefined())
        snapshot.insert(QStringLiteral("restShortcut"), stored);
    // The snapshot has to be written before make(), or the model would start without it.
    rig.writeSnapshot(snapshot);

    const AppModel& model = rig.make();
    const auto chord = KeyChordText::fromSetting(model.restShortcut());
    // No chord is compared as empty text, which is what the cleared row expects.
    QCOMPARE(chord ? KeyChordText::displayText(*chord) : QString(), shown);
    QCOMPARE(rig.storedSnapshot().value(QStringLiteral("restShortcut")), written);
}

void RestShortcutSettingTest::userChoiceIsStored_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addRow("a chord") << QStringLiteral("Meta+Shift+K");
    QTest::addRow("none") << QString();
}

void RestShortcutSettingTest::userChoiceIsStored()
{
    QFETCH(QString, chosen);
    ModelRig rig;
    AppModel& model = rig.make();
    QSignalSpy changes(&model, &AppModel::restShortcutChanged);

    model.setRestShortcut(chosen);
    // The second, equal call must stay silent, so the spy counts one signal for two calls.
    model.setRestShortcut(chosen);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(rig.storedSnapshot().value(QStringLiteral("restShortcut")).toString(), chosen);
    // A second model made from the same rig must read the choice back. The optional holds a value
    // even for no shortcut, so nullopt would fail here.
    QCOMPARE(rig.make().restShortcut(), std::optional(chosen));
}

void RestShortcutSettingTest::pressesThatRecord_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("portable");
    QTest::addColumn<bool>("usable");
    QTest::addRow("Super+Alt+L") << int(Qt::Key_L) << int(Qt::MetaModifier | Qt::AltModifier)
                                 << QStringLiteral("Meta+Alt+L") << true;
    QTest::addRow("Ctrl+F5") << int(Qt::Key_F5) << int(Qt::ControlModifier)
                             << QStringLiteral("Ctrl+F5") << true;
    // Qt reports Shift+Tab as Key_Backtab; the chord has to name Tab and keep Shift.
    QTest::addRow("Shift+Tab arrives as Backtab")
        << int(Qt::Key_Backtab) << int(Qt::ShiftModifier | Qt::ControlModifier)
        << QStringLiteral("Ctrl+Shift+Tab") << true;
    // KeypadModifier tells where the key sits, so Alt+5 must be the same chord from either place.
    QTest::addRow("keypad flag dropped")
        << int(Qt::Key_5) << int(Qt::AltModifier | Qt::KeypadModifier) << QStringLiteral("Alt+5")
        << true;
    // A chord is made and has a text, but without a command modifier it is not usable. Shift does
    // not count as one, as the next row shows.
    QTest::addRow("L alone") << int(Qt::Key_L) << 0 << QStringLiteral("L") << false;
    QTest::addRow("Shift+L") << int(Qt::Key_L) << int(Qt::ShiftModifier)
                             << QStringLiteral("Shift+L") << false;
    // No chord comes of this press, hence the empty text.
    QTest::addRow("a modifier on its own")
        << int(Qt::Key_Control) << int(Qt::ControlModifier) << QString() << false;
}

void RestShortcutSettingTest::pressesThatRecord()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, portable);
    QFETCH(bool, usable);
    const auto chord = KeyChordText::fromPress(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(chord ? KeyChordText::portableText(*chord) : QString(), portable);
    QCOMPARE(chord && chord->hasCommandModifier(), usable);
    // Writing a chord out and reading it back must give the same chord, even for those that are
    // not usable.
    if (chord)
        QCOMPARE(KeyChordText::fromPortableText(KeyChordText::portableText(*chord)), chord);
}

QTEST_MAIN(RestShortcutSettingTest)
#include "tst_rest_shortcut_setting.moc"
