/*
 * Lets the user choose one picture or video, through the desktop portal over D-Bus if possible and
 * through a Qt dialog otherwise. open() sends the portal request and returns; the call's reply
 * gives the handle of the request, and the choice itself comes later to answered(). Without a bus,
 * or when the call fails, openDialog() takes over. Both ways end in the chosen signal, and a
 * cancelled choice sends nothing.
 */
#include "ui/backgrounds/FileChooser.h"

#include "platform/dbus/DesktopPortal.h"
#include "platform/dbus/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include <utility>

namespace {

const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");

} // namespace

// One filter of the portal's "filters" option: a name and its patterns, each a kind (0 a glob,
// 1 a MIME type) and its text.
struct PortalFilter {
    QString name;
    QList<std::pair<uint, QString>> patterns;
};
using PortalFilters = QList<PortalFilter>;
Q_DECLARE_METATYPE(PortalFilter)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter)
{
    // The order of the fields is the wire format, so the reading operator below must keep the same
    // one.
    argument.beginStructure();
    argument << filter.name << filter.patterns;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.patterns;
    argument.endStructure();
    return argument;
}

FileChooser::FileChooser(QObject* parent)
    : FileChooser(QDBusConnection::sessionBus(), parent)
{}

FileChooser::FileChooser(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_request(new PortalRequest(
          m_bus, [this](uint response, const QVariantMap& results) { answered(response, results); },
          this))
{
    // D-Bus can write these types only once they are registered, the inner ones included, so this
    // happens before any call is made.
    qDBusRegisterMetaType<std::pair<uint, QString>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<PortalFilters>();
}

FileChooser::~FileChooser()
{
    // The dialog is made without a parent, so nothing else deletes it if it is still open now.
    delete m_dialog;
}

void FileChooser::open(const QString& title, const QString& filterName, QWindow* parent)
{
    // One choice at a time: a second call is dropped while the portal or the dialog is busy.
    if (m_asking || m_dialog)
        return;
    if (!m_bus.isConnected()) {
        openDialog(title, filterName, parent);
        return;
    }
    m_asking = true;
    // The request is set up before the call is sent, and the same token goes along as
    // handle_token, so that the answer can be matched to it.
    const QString token = m_request->expect(QStringLiteral("choose"));
    const PortalFilters filters{
        {filterName, {{1u, QStringLiteral("image/*")}, {1u, QStringLiteral("video/*")}}}};
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path, chooserInterface, QStringLiteral("OpenFile"));
    call << portalParent(parent, QGuiApplication::platformName()) << title
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("filters"), QVariant::fromValue(filters)}};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The window may be destroyed before the reply comes, hence the QPointer, which then hands
    // openDialog() a null parent.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, title, filterName,
             parent = QPointer<QWindow>(parent)](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> handle = *reply;
                if (handle.isError()) {
                    // No answer will follow a failed call, so the request is dropped and m_asking
                    // is cleared; otherwise open() would refuse from then on.
                    m_request->drop();
                    m_asking = false;
                    openDialog(title, filterName, parent);
                } else {
                    // Success only means that the portal took the request. m_asking stays set
                    // until answered() runs.
                    m_request->moveTo(handle.value().path());
                }
            });
}

QString FileChooser::portalParent(const QWindow* parent, const QString& platformName)
{
    // An empty string tells the portal that there is no parent window. Only X11 ids can be written
    // this way, in hexadecimal: 255 becomes "x11:ff".
    if (!parent || platformName != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:") + QString::number(parent->winId(), 16);
}

void FileChooser::openDialog(const QString& title, const QString& filterName, QWindow* parent)
{
    m_dialog = new QFileDialog(nullptr, title);
    if (parent) {
        // Gives the dialog a window handle before it is shown; the next line needs it.
        m_dialog->setAttribute(Qt::WA_NativeWindow);
        m_dialog->windowHandle()->setTransientParent(parent);
        m_dialog->setWindowModality(Qt::WindowModal);
    }
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    m_dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    m_dialog->setNameFilter(filterName + QStringLiteral(" (*.jpg *.jpeg *.png *.webp *.heic "
                                                        "*.heif *.bmp *.gif *.mp4 *.m4v *.mov "
                                                        "*.mkv *.webm *.ogv *.avi)"));
    connect(m_dialog, &QFileDialog::fileSelected, this, &FileChooser::chosen);
    // Returns at once; the result arrives through fileSelected.
    m_dialog->open();
}

void FileChooser::answered(uint response, const QVariantMap& results)
{
    // Cleared before the early returns, so that a cancelled choice also lets open() work again.
    m_asking = false;
    // The portal reports success as 0; other values mean cancelled or ended otherwise.
    if (response != 0)
        return;
    const auto uris = qdbus_cast<QStringList>(results.value(QStringLiteral("uris")));
    if (uris.isEmpty())
        return;
    const QUrl url(uris.first());
    // Only a local file has a path to pass on; other addresses are dropped without a signal.
    if (url.isLocalFile())
        emit chosen(url.toLocalFile());
}
