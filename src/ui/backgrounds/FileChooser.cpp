#include "ui/backgrounds/FileChooser.h"

#include "platform/dbus/DesktopPortal.h"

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
{
    qDBusRegisterMetaType<std::pair<uint, QString>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<PortalFilters>();
}

FileChooser::~FileChooser()
{
    dropResponse();
    delete m_dialog;
}

// The request's path is known before the call (it is made of the bus name and the token), so
// the answer is listened for before it can come.
void FileChooser::open(const QString& title, const QString& filterName, QWindow* parent)
{
    if (m_asking || m_dialog)
        return;
    if (!m_bus.isConnected()) {
        openDialog(title, filterName, parent);
        return;
    }
    m_asking = true;
    const QString token = QStringLiteral("kovani_choose_%1").arg(++m_tokens);
    expectResponse(DesktopPortal::requestPath(m_bus, token));
    const PortalFilters filters{
        {filterName, {{1u, QStringLiteral("image/*")}, {1u, QStringLiteral("video/*")}}}};
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path, chooserInterface, QStringLiteral("OpenFile"));
    call << portalParent(parent, QGuiApplication::platformName()) << title
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("filters"), QVariant::fromValue(filters)}};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, title, filterName,
             parent = QPointer<QWindow>(parent)](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> handle = *reply;
                if (handle.isError()) {
                    dropResponse();
                    m_asking = false;
                    openDialog(title, filterName, parent);
                } else if (handle.value().path() != m_pendingRequest) {
                    // An older portal picks its own path.
                    expectResponse(handle.value().path());
                }
            });
}

QString FileChooser::portalParent(const QWindow* parent, const QString& platformName)
{
    if (!parent || platformName != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:") + QString::number(parent->winId(), 16);
}

void FileChooser::openDialog(const QString& title, const QString& filterName, QWindow* parent)
{
    m_dialog = new QFileDialog(nullptr, title);
    if (parent) {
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
    m_dialog->open();
}

void FileChooser::expectResponse(const QString& path)
{
    dropResponse();
    m_pendingRequest = path;
    m_bus.connect(DesktopPortal::service, m_pendingRequest, DesktopPortal::requestInterface,
                  QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
}

void FileChooser::dropResponse()
{
    if (m_pendingRequest.isEmpty())
        return;
    m_bus.disconnect(DesktopPortal::service, m_pendingRequest, DesktopPortal::requestInterface,
                     QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    m_pendingRequest.clear();
}

void FileChooser::onResponse(const QDBusMessage& message)
{
    if (message.path() != m_pendingRequest)
        return;
    dropResponse();
    m_asking = false;
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || arguments[0].toUInt() != 0)
        return;
    const auto results = qdbus_cast<QVariantMap>(arguments[1]);
    const auto uris = qdbus_cast<QStringList>(results.value(QStringLiteral("uris")));
    if (uris.isEmpty())
        return;
    const QUrl url(uris.first());
    if (url.isLocalFile())
        emit chosen(url.toLocalFile());
}
