#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class Appearance;
class QObject;
class QQmlEngine;
class QQuickWindow;

// The QML engine the application's windows share, made when the first window is, with the
// appearance QML draws with. The application owns one and hands it to every window's owner;
// each window must go first.
class QmlHost {
public:
    explicit QmlHost(Appearance& appearance);
    ~QmlHost();
    QmlHost(const QmlHost&) = delete;
    QmlHost& operator=(const QmlHost&) = delete;

    QQmlEngine& engine();
    // Qt Quick draws in software from now on, unless the user chose its renderer: for views
    // Kovani copies to the screen itself. Must come before the first window is made.
    void drawInSoftware();
    // Ends the engine before the application object goes; every window it made must be gone.
    void release();
    // Creates the window a QML file describes, with its required properties set before any of
    // its bindings run. Null (with the errors printed) when the file does not load.
    QQuickWindow* createWindow(const QString& url, const QVariantMap& properties);
    // The same for any object the file describes, owned by the caller.
    QObject* create(const QString& url, const QVariantMap& properties);

private:
    Appearance& m_appearance;
    std::unique_ptr<QQmlEngine> m_engine;
    bool m_rendererChosen = false;
};
