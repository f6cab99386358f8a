#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/common/SkinAccent.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)

namespace {

// A colour laid over another at that opacity.
QColor over(const QColor& behind, const QColor& colour, double alpha)
{
    const auto mix = [alpha](float from, float to) {
        return static_cast<float>(from + (to - from) * alpha);
    };
    return QColor::fromRgbF(mix(behind.redF(), colour.redF()),
                            mix(behind.greenF(), colour.greenF()),
                            mix(behind.blueF(), colour.blueF()));
}

} // namespace

// Light or dark under the theme "system": the desktop's preference, or the palette's guess.
class AppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheDesktop_data();
    void followsTheDesktop();
    void accentsRead_data();
    void accentsRead();
    void qmlDrawsWithTheAppearanceItWasHanded();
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
    Appearance appearance;
    appearance.setSkin(skin);
    appearance.setChoice(theme);
    QVERIFY2(Appearance::contrast(Qt::white, appearance.accent()) >= 4.5,
             qPrintable(appearance.accent().name()));
    QVERIFY2(Appearance::contrast(appearance.ring(), appearance.window()) >= 3,
             qPrintable(appearance.ring().name()));
    // The texts on the window and on a group's background, and again in a disabled row, where
    // a stepper at its limit draws its sign in the palest colour.
    const double faded = Appearance::disabledOpacity();
    for (const QColor& text :
         {appearance.text(), appearance.secondaryText(), appearance.tertiaryText()}) {
        for (const QColor& behind : {appearance.window(), appearance.group()}) {
            const QColor shown = over(behind, text, text.alphaF());
            QVERIFY2(Appearance::contrast(shown, behind) >= 4.5,
                     qPrintable(shown.name() + u" on " + behind.name()));
            const QColor disabled = over(behind, text, text.alphaF() * faded);
            QVERIFY2(Appearance::contrast(disabled, behind) >= 3,
                     qPrintable(u"disabled " + disabled.name() + u" on " + behind.name()));
        }
    }
    // Each reminder's colour as small text on its card: the window under the card's tint of
    // 9 % and a button's of 12 %; and a switched-off card's disabled buttons.
    for (ReminderKind kind : allKinds) {
        const QColor tint = accent(skin, kind);
        const QColor behind = over(over(appearance.window(), tint, 0.09), tint, 0.12);
        const QColor text = appearance.readableOn(tint, behind);
        QVERIFY2(Appearance::contrast(text, behind) >= 4.5,
                 qPrintable(text.name() + u" on " + behind.name()));
        const QColor disabled = over(behind, text, faded);
        QVERIFY2(Appearance::contrast(disabled, behind) >= 3,
                 qPrintable(u"disabled " + disabled.name() + u" on " + behind.name()));
    }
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

    Appearance appearance;
    // The opposite of what should come out, so that keeping the last value shows.
    appearance.setSystemDark(!dark);
    QGuiApplication::setPalette(QPalette(paletteDark ? Qt::black : Qt::white));
    appearance.setDesktopPreference(preference < 0 ? std::nullopt
                                                   : std::optional<bool>(preference == 1));
    QCOMPARE(appearance.dark(), dark);
}

// Two engines, each with its own appearance: what QML reads is the one its engine was handed,
// and it follows that one's changes.
void AppearanceTest::qmlDrawsWithTheAppearanceItWasHanded()
{
    Appearance light;
    Appearance dark;
    light.setChoice(ThemeChoice::light);
    dark.setChoice(ThemeChoice::dark);
    QmlHost lightQml{light};
    QmlHost darkQml{dark};
    const auto reader = [](QmlHost& qml) {
        QQmlComponent component(&qml.engine());
        component.setData("import QtQml\nimport Kovani.Common\n"
                          "QtObject { property bool dark: Appearance.dark }",
                          QUrl());
        return std::unique_ptr<QObject>(component.create());
    };
    const std::unique_ptr<QObject> lightReader = reader(lightQml);
    const std::unique_ptr<QObject> darkReader = reader(darkQml);
    QVERIFY(lightReader && darkReader);
    QCOMPARE(lightReader->property("dark").toBool(), false);
    QCOMPARE(darkReader->property("dark").toBool(), true);

    dark.setChoice(ThemeChoice::light);
    QCOMPARE(darkReader->property("dark").toBool(), false);
}

QTEST_MAIN(AppearanceTest)
#include "tst_appearance.moc"
