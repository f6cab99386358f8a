#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

class PortalRequest;
class QFileDialog;
class QWindow;

// The desktop's own file chooser for one picture or video: the desktop portal's, asked over
// D-Bus without waiting, and where no portal answers, Qt's file dialog. Only local files are
// reported.
class FileChooser : public QObject {
    Q_OBJECT

public:
    // Asks the portal on that bus; the session bus by default.
    explicit FileChooser(QObject* parent = nullptr);
    FileChooser(QDBusConnection bus, QObject* parent);
    ~FileChooser() override;

    // Opens the chooser, titled, over the parent window; a chooser still open is left to the
    // user. `filterName` names the filter of pictures and videos.
    void open(const QString& title, const QString& filterName, QWindow* parent = nullptr);
    // How the portal is told of the parent: "x11:<window id>" on X11; nothing elsewhere (a
    // Wayland parent would first have to be exported).
    static QString portalParent(const QWindow* parent, const QString& platformName);

signals:
    void chosen(const QString& path);

private:
    void openDialog(const QString& title, const QString& filterName, QWindow* parent);
    void answered(uint response, const QVariantMap& results);

    QDBusConnection m_bus;
    PortalRequest* m_request;
    bool m_asking = false;
    QPointer<QFileDialog> m_dialog;
};
