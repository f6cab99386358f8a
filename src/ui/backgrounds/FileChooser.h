#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QString>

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

private slots:
    void onResponse(const QDBusMessage& message);

private:
    void openDialog(const QString& title, const QString& filterName, QWindow* parent);
    void expectResponse(const QString& path);
    void dropResponse();

    QDBusConnection m_bus;
    QString m_pendingRequest;
    int m_tokens = 0;
    bool m_asking = false;
    QPointer<QFileDialog> m_dialog;
};
