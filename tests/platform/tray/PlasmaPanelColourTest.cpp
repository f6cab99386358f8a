/*
 * Writes small Plasma configuration files into a temporary home, asks plasmaPanelColour() for the
 * result and compares it with the colour each row expects. The XDG variables set in init() lead
 * the lookup to that home, and cleanup() empties it, so every row starts with no files at all.
 */
#include "platform/tray/PlasmaPanelColour.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed QVERIFY here returns from this helper only, and the calling test goes on. The text is
// on disk once the function returns, because the QFile closes as it goes out of scope.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Plasma's panel colour from its configuration, in a home of the test's own.
class PlasmaPanelColourTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        // The system-wide directories are redirected as well, or the machine's own settings could
        // decide the result.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_home.filePath(QStringLiteral("etc"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home.filePath(QStringLiteral("share"))));
    }

    void colourOfThePanel_data()
    {
        QTest::addColumn<QByteArray>("plasmarc");
        QTest::addColumn<QByteArray>("styleColours");
        QTest::addColumn<QByteArray>("kdeglobals");
        QTest::addColumn<QColor>("colour");
        const QByteArray dark = "[Colors:Window]\nBackgroundNormal=49,54,59\n";
        const QByteArray light = "[Colors:Window]\nBackgroundNormal=239,240,241\n";
        QTest::addRow("Breeze follows a dark scheme")
            << QByteArray() << QByteArray() << dark << QColor(49, 54, 59);
        QTest::addRow("a dark style over a light scheme")
            << QByteArray("[Theme]\nname=breeze-dark\n") << dark << light << QColor(49, 54, 59);
        QTest::addRow("a style without colours follows the scheme")
            << QByteArray("[Theme]\nname=breeze-dark\n") << QByteArray() << light
            << QColor(239, 240, 241);
        // An invalid QColor stands for "no colour found".
        QTest::addRow("nothing said") << QByteArray() << QByteArray() << QByteArray() << QColor();
        QTest::addRow("a broken colour")
            << QByteArray() << QByteArray()
            << QByteArray("[Colors:Window]\nBackgroundNormal=49,x\n") << QColor();
    }

    void colourOfThePanel()
    {
        QFETCH(QByteArray, plasmarc);
        QFETCH(QByteArray, styleColours);
        QFETCH(QByteArray, kdeglobals);
        QFETCH(QColor, colour);
        const QString config = m_home.filePath(QStringLiteral("config/"));
        // An empty column means the file does not exist, not that it is empty.
        if (!plasmarc.isEmpty())
            write(config + QStringLiteral("plasmarc"), plasmarc);
        if (!styleColours.isEmpty())
            write(m_home.filePath(QStringLiteral("share/plasma/desktoptheme/breeze-dark/colors")),
                  styleColours);
        if (!kdeglobals.isEmpty())
            write(config + QStringLiteral("kdeglobals"), kdeglobals);
        QCOMPARE(plasmaPanelColour().value_or(QColor()), colour);
    }

    void cleanup()
    {
        // Without this, the row for a style without colours would find the dark colours file the
        // row before it wrote. The directory itself is made again because m_home keeps the same
        // path for all rows.
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path());
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(PlasmaPanelColourTest)

#include "PlasmaPanelColourTest.moc"
