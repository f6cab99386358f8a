/*
 * Checks FileChooser against a fake desktop portal on a private bus, and against a bus with no
 * portal, where a QFileDialog has to appear instead. FakePortal records what it was asked and
 * sends its Response signal later, from the event loop. The tests therefore wait for the request
 * to arrive before they check it. The portal's response, uris and answers must be set before the
 * request they are meant for.
 */
#include "platform/BusPeer.h"
#include "platform/PrivateBus.h"
#include "ui/backgrounds/FileChooser.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

// The file chooser of the desktop portal: it answers each request on the request's path with
// the response and results it was given.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    explicit FakePortal(BusPeer& peer)
        : m_peer(peer)
    {}

    uint response = 0;
    QStringList uris;
    QString title;
    QString parent;
    QString filtersSignature;
    // Whether a request is answered; one left open keeps its answer from racing a check.
    bool answers = true;

public slots:
    QDBusObjectPath OpenFile(const QString& window, const QString& asked,
                             const QVariantMap& options, const QDBusMessage& message)
    {
        parent = window;
        title = asked;
        // The filters stay undecoded, so the signature tells the exact D-Bus type the chooser
        // sent.
        filtersSignature = options.value("filters").value<QDBusArgument>().currentSignature();
        // The request path holds the caller's unique bus name without its colon and with dots
        // replaced: ":1.42" becomes "1_42". With its own token the caller can work out the path
        // before the reply comes.
        QString sender = message.service().mid(1);
        sender.replace('.', '_');
        const QString request =
            path + "/request/" + sender + '/' + options.value("handle_token").toString();
        if (!answers)
            return QDBusObjectPath(request);
        // Sent from the event loop, after this call has returned the request's path. The response
        // and uris are read then, not when the request came in.
        QTimer::singleShot(0, this, [this, request] {
            m_peer.emitSignal({request,
                               "org.freedesktop.portal.Request",
                               "Response",
                               {response, QVariantMap{{"uris", uris}}}});
        });
        return QDBusObjectPath(request);
    }

private:
    BusPeer& m_peer;
};

} // namespace

// The file chooser over a private bus: the portal's answer when a portal is there, Qt's own
// dialog when none is.
class FileChooserTest : public QObject {
    Q_OBJECT

private slots:
    void portalAnswers_data();
    void portalAnswers();
    void dialogWithoutAPortal();
    void parentWindow();
};

void FileChooserTest::portalAnswers_data()
{
    QTest::addColumn<uint>("response");
    QTest::addColumn<QStringList>("uris");
    QTest::addColumn<QStringList>("chosen");

    // The %20 must come back as a space: the chooser gives a local path, not a URL.
    QTest::newRow("a file") << 0u << QStringList{"file:///home/u/Pictures/a%20b.jpg"}
                            << QStringList{"/home/u/Pictures/a b.jpg"};
    // A file is listed here on purpose; the non-zero response alone must keep it from being
    // chosen.
    QTest::newRow("cancelled") << 1u << QStringList{"file:///home/u/a.jpg"} << QStringList();
    QTest::newRow("not a local file")
        << 0u << QStringList{"https://example.org/a.jpg"} << QStringList();
    QTest::newRow("nothing") << 0u << QStringList() << QStringList();
}

void FileChooserTest::portalAnswers()
{
    QFETCH(uint, response);
    QFETCH(QStringList, uris);
    QFETCH(QStringList, chosen);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    BusPeer peer(bus.address());
    FakePortal portal(peer);
    portal.response = response;
    portal.uris = uris;
    QVERIFY(peer.serve(&portal, path, service));
    // Qt hands back the existing connection when a name is used again, so each row needs its own
    // name to reach its own bus.
    QDBusConnection ours = QDBusConnection::connectToBus(
        bus.address(), QStringLiteral("chooser-%1").arg(QTest::currentDataTag()));

    FileChooser chooser(ours, nullptr);
    QStringList seen;
    connect(&chooser, &FileChooser::chosen, this, [&seen](const QString& file) { seen << file; });
    chooser.open("Choose a rest background", "Pictures and videos");
    QTRY_COMPARE(portal.title, QString("Choose a rest background"));
    // An array of filters, each a name with a list of number and string pairs.
    QCOMPARE(portal.filtersSignature, QString("a(sa(us))"));
    QCOMPARE(portal.parent, QString());

    // Only an answered chooser takes a new request, so the portal seeing the second one shows
    // the first answer was handled, whatever it chose.
    portal.title.clear();
    // Set before the second request, so no second answer can add to the files seen.
    portal.answers = false;
    // Tried again and again: while the first request is open the call has no effect, and once it
    // is accepted the title arrives by way of the bus, perhaps only by the next try.
    const auto openedAgain = [&] {
        chooser.open("Again", "Pictures and videos");
        return portal.title == QLatin1String("Again");
    };
    QTRY_VERIFY(openedAgain());
    QCOMPARE(seen, chosen);
    // With a portal there, Qt's own dialog must not show up as well.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void FileChooserTest::dialogWithoutAPortal()
{
    // Nothing serves the portal's name on this bus.
    PrivateBus bus;
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("alone"));
    FileChooser chooser(ours, nullptr);
    chooser.open("Choose a rest background", "Pictures and videos");
    QFileDialog* dialog = nullptr;
    // The dialog may be up without being the active modal widget, so any top-level widget ends the
    // wait and the loop below looks for the dialog among them.
    QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) ||
                !QApplication::topLevelWidgets().isEmpty());
    const QList<QWidget*> widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* found = qobject_cast<QFileDialog*>(widget))
            dialog = found;
    }
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Choose a rest background"));
    QVERIFY(dialog->nameFilters().first().startsWith("Pictures and videos ("));

    QStringList seen;
    connect(&chooser, &FileChooser::chosen, this, [&seen](const QString& file) { seen << file; });
    // Stands in for the user's choice; the file does not have to exist.
    emit dialog->fileSelected("/home/u/clip.mp4");
    QCOMPARE(seen, QStringList{"/home/u/clip.mp4"});
    dialog->close();
}

// The portal puts its chooser over the settings window when it can name it.
void FileChooserTest::parentWindow()
{
    QWindow window;
    // Without a window, or on a platform other than xcb, the parent is empty; on xcb it is the
    // window id in hexadecimal, so id 255 would give "x11:ff".
    QCOMPARE(FileChooser::portalParent(nullptr, "xcb"), QString());
    QCOMPARE(FileChooser::portalParent(&window, "wayland"), QString());
    QCOMPARE(FileChooser::portalParent(&window, "xcb"),
             "x11:" + QString::number(window.winId(), 16));
}

QTEST_MAIN(FileChooserTest)
#include "tst_file_chooser.moc"
