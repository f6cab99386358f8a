/*
 * Checks how the language, theme and skin choices pass between the stored settings, the model and
 * the shown texts. A test first fills its ModelRig with preferred languages, settings or a
 * snapshot, since the model made by make() starts from them, and then reads the model or calls a
 * setter. Setters are watched from two sides: the signal, which comes only on a real change, and
 * the stored key, which is absent while the default is chosen.
 */
#include "status/DisplayNames.h"
#include "status/StatusTexts.h"
#include "support/ModelRig.h"

#include <QSignalSpy>
#include <QTest>

// The language, theme and skin choices: how they are stored, applied and chosen.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void systemRule_data();
    void systemRule();
    void storedChoicesFallBackToDefaults_data();
    void storedChoicesFallBackToDefaults();
    void languageReaction();
    void textsFollowTheStoreUntilTheModelIsReady();
    void themeReaction();
    void skinReaction();
    void skinNames();
    void displayNames();
};

void LanguageTest::systemRule_data()
{
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<bool>("chinese");
    // Traditional and Simplified tags both count as Chinese, so the script and region after zh
    // make no difference here.
    QTest::newRow("zh-Hant-TW first") << QStringList{"zh-Hant-TW", "en-US"} << true;
    QTest::newRow("zh-Hans-CN") << QStringList{"zh-Hans-CN"} << true;
    // Only the first entry decides: Chinese in second place does not count, and an empty list
    // gives English.
    QTest::newRow("en-GB first") << QStringList{"en-GB", "zh-Hans"} << false;
    QTest::newRow("empty") << QStringList{} << false;
}

void LanguageTest::systemRule()
{
    QFETCH(QStringList, preferred);
    QFETCH(bool, chinese);
    ModelRig rig;
    rig.languages.languages = preferred;
    AppModel& model = rig.make();
    // The rule is checked on the language object and again on a finished text, so a text lookup
    // that ignored the language would show up too.
    QCOMPARE(model.language().chinese(), chinese);
    QCOMPARE(StatusTexts(model).restLine(ReminderKind::eyes),
             chinese ? QStringLiteral("眼睛该休息了") : QStringLiteral("Time for the eyes"));
}

void LanguageTest::storedChoicesFallBackToDefaults_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<LanguageChoice>("language");
    QTest::addColumn<ThemeChoice>("theme");
    QTest::addColumn<AppSkin>("skin");
    QTest::newRow("known") << "dark" << LanguageChoice::system << ThemeChoice::dark << AppSkin::ink;
    QTest::newRow("zh") << "zh" << LanguageChoice::zh << ThemeChoice::system << AppSkin::ink;
    QTest::newRow("split") << "split" << LanguageChoice::system << ThemeChoice::system
                           << AppSkin::split;
    // Matching is case-sensitive: "Dark" is not "dark", so even the theme falls back to system.
    QTest::newRow("foreign") << "Dark" << LanguageChoice::system << ThemeChoice::system
                             << AppSkin::ink;
}

void LanguageTest::storedChoicesFallBackToDefaults()
{
    QFETCH(QString, stored);
    QFETCH(LanguageChoice, language);
    QFETCH(ThemeChoice, theme);
    QFETCH(AppSkin, skin);
    ModelRig rig;
    // One string goes under all three keys, so a word known to one setting is foreign to the other
    // two. With "dark" the theme becomes dark, while language and skin fall back to system and
    // ink.
    rig.writeDocument({{QStringLiteral("kovani.language"), stored},
                       {QStringLiteral("kovani.theme"), stored},
                       {QStringLiteral("kovani.skin"), stored}});
    AppModel& model = rig.make();
    QCOMPARE(model.languageChoice(), language);
    QCOMPARE(model.theme(), theme);
    QCOMPARE(model.skin(), skin);
}

void LanguageTest::languageReaction()
{
    ModelRig rig;
    // The failing login item leaves a message on the model, which gives the language change below
    // something to clear.
    rig.login.failing = true;
    AppModel& model = rig.make();
    model.setLaunchAtLogin(true);
    QVERIFY(model.launchAtLoginMessage().has_value());
    QSignalSpy changed(&model, &AppModel::languageChoiceChanged);
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.defaults().value(QStringLiteral("kovani.language")).toString(),
             QStringLiteral("zh"));
    QVERIFY(!model.launchAtLoginMessage()); // the reaction passes no failure
    // Setting the current choice again is no change, so the signal count stays at 1.
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(changed.count(), 1);
    model.setLanguageChoice(LanguageChoice::system);
    // The system choice is stored by removing the key, not by writing a word for it.
    QVERIFY(model.defaults().value(QStringLiteral("kovani.language")).isUndefined());
}

void LanguageTest::textsFollowTheStoreUntilTheModelIsReady()
{
    ModelRig rig;
    // Index 3 is not the first line, so the expected text proves that both the restored index and
    // the stored language were used.
    rig.writeSnapshot({{QStringLiteral("eyesPromptIndex"), 3}});
    rig.writeDocument({{QStringLiteral("kovani.language"), QStringLiteral("zh")}});
    AppModel& model = rig.make();
    QVERIFY(model.language().modelReady());
    // Restored during loading, before the model was ready: in the stored language.
    QCOMPARE(model.reminder(ReminderKind::eyes).restPrompt(), QStringLiteral("屏幕先放一放"));
    // The store is no longer consulted once the model is ready.
    model.defaults().setValue(QStringLiteral("kovani.language"), QStringLiteral("en"));
    // The write above goes straight to the store, past setLanguageChoice, so the model keeps the
    // Chinese it loaded.
    QVERIFY(model.language().chinese());
}

void LanguageTest::themeReaction()
{
    ModelRig rig;
    AppModel& model = rig.make();
    QSignalSpy changed(&model, &AppModel::themeChanged);
    model.setTheme(ThemeChoice::light);
    QCOMPARE(model.defaults().value(QStringLiteral("kovani.theme")).toString(),
             QStringLiteral("light"));
    model.setTheme(ThemeChoice::system);
    QVERIFY(model.defaults().value(QStringLiteral("kovani.theme")).isUndefined());
    model.setTheme(ThemeChoice::system);
    // Three calls but two changes: system to light, then light to system. The repeated system call
    // is silent.
    QCOMPARE(changed.count(), 2);
}

void LanguageTest::skinReaction()
{
    ModelRig rig;
    AppModel& model = rig.make();
    QSignalSpy changed(&model, &AppModel::skinChanged);
    model.setSkin(AppSkin::violet);
    QCOMPARE(model.defaults().value(QStringLiteral("kovani.skin")).toString(),
             QStringLiteral("violet"));
    model.setSkin(AppSkin::violet);
    QCOMPARE(changed.count(), 1);
    // Ink is the default skin, so choosing it removes the key that violet had written.
    model.setSkin(AppSkin::ink);
    QVERIFY(model.defaults().value(QStringLiteral("kovani.skin")).isUndefined());
}

void LanguageTest::skinNames()
{
    // The flag selects the language, true for Chinese, so this lookup needs no model.
    QCOMPARE(skinName(AppSkin::split, true), QStringLiteral("青暖"));
    QCOMPARE(skinName(AppSkin::split, false), QStringLiteral("Teal & amber"));
}

void LanguageTest::displayNames()
{
    ModelRig rig;
    AppModel& model = rig.make();
    QCOMPARE(title(ReminderKind::stand, model.language()), QStringLiteral("Stand and move"));
    QCOMPARE(title(BreakPreset::intense, model.language()), QStringLiteral("Heavy screen"));
    // The titles take the language as an argument, so the calls after this switch read Chinese
    // from the same model without making it again.
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(title(RestBackground::dusk, model.language()), QStringLiteral("暮色"));
    QCOMPARE(summary(BreakPreset::relaxed, model.language()),
             QStringLiteral("眼睛 30 分钟，站立 60 分钟"));
}

// The guiless main runs on QCoreApplication, so the tests need no display. The moc include after
// it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
