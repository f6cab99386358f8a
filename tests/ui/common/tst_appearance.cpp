#include "ui/common/Appearance.h"
#include "ui/common/SkinAccent.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

// Light or dark under the theme "system": the desktop's preference, or the palette's guess.
class AppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheDesktop_data();
    void followsTheDesktop();
    void accentsRead_data();
    void accentsRead();
};

void AppearanceTest::accentsRead_data()
{
    QTest::addColumn<AppSkin>("skin");
    QTest::addColumn<ThemeChoice>("theme");
    for (AppSkin skin : allSkins) {
        for (ThemeChoice theme : {ThemeChoice::light, ThemeChoice::dark}) {
            QTest::addRow("%s, %s", qPrintable(rawValue(skin)),
                          theme == ThemeChoice::light ? "light" : "dark")
                << skin << theme;
        }
    }
}

// White text on a chosen segment or switch, and the focus ring on the window, read in every
// skin and theme, measured from the colours the views use.
void AppearanceTest::accentsRead()
{
    QFETCH(AppSkin, skin);
    QFETCH(ThemeChoice, theme);
    Appearance& appearance = Appearance::instance();
    appearance.setSkin(skin);
    appearance.setChoice(theme);
    QVERIFY2(Appearance::contrast(Qt::white, appearance.accent()) >= 4.5,
             qPrintable(appearance.accent().name()));
    QVERIFY2(Appearance::contrast(appearance.ring(), appearance.window()) >= 3,
             qPrintable(appearance.ring().name()));
    // The quieter texts on the window and on a group's background.
    for (const QColor& text : {appearance.secondaryText(), appearance.tertiaryText()}) {
        for (const QColor& behind : {appearance.window(), appearance.group()}) {
            const double a = text.alphaF();
            const QColor shown =
                QColor::fromRgbF(behind.redF() + (text.redF() - behind.redF()) * a,
                                 behind.greenF() + (text.greenF() - behind.greenF()) * a,
                                 behind.blueF() + (text.blueF() - behind.blueF()) * a);
            QVERIFY2(Appearance::contrast(shown, behind) >= 4.5,
                     qPrintable(shown.name() + u" on " + behind.name()));
        }
    }
    // Each reminder's colour as small text on its card: the window under the card's tint of
    // 9 % and a button's of 12 %.
    for (ReminderKind kind : allKinds) {
        const QColor tint = accent(skin, kind);
        QColor behind = appearance.window();
        for (double share : {0.09, 0.12}) {
            behind = QColor::fromRgbF(behind.redF() + (tint.redF() - behind.redF()) * share,
                                      behind.greenF() + (tint.greenF() - behind.greenF()) * share,
                                      behind.blueF() + (tint.blueF() - behind.blueF()) * share);
        }
        const QColor text = appearance.readableOn(tint, behind);
        QVERIFY2(Appearance::contrast(text, behind) >= 4.5,
                 qPrintable(text.name() + u" on " + behind.name()));
    }
    appearance.setChoice(ThemeChoice::system);
    appearance.setSkin(AppSkin::ink);
}

void AppearanceTest::followsTheDesktop_data()
{
    QTest::addColumn<bool>("paletteDark");
    QTest::addColumn<int>("preference");
    QTest::addColumn<bool>("dark");
    QTest::newRow("prefers dark over a light palette") << false << 1 << true;
    QTest::newRow("prefers light over a dark palette") << true << 0 << false;
    QTest::newRow("no preference, light palette") << false << -1 << false;
    QTest::newRow("no preference, dark palette") << true << -1 << true;
}

void AppearanceTest::followsTheDesktop()
{
    QFETCH(bool, paletteDark);
    QFETCH(int, preference);
    QFETCH(bool, dark);

    Appearance& appearance = Appearance::instance();
    appearance.setChoice(ThemeChoice::system);
    // The opposite of what should come out, so that keeping the last value shows.
    appearance.setSystemDark(!dark);
    QGuiApplication::setPalette(QPalette(paletteDark ? Qt::black : Qt::white));
    appearance.setDesktopPreference(preference < 0 ? std::nullopt
                                                   : std::optional<bool>(preference == 1));
    QCOMPARE(appearance.dark(), dark);
}

QTEST_MAIN(AppearanceTest)
#include "tst_appearance.moc"
