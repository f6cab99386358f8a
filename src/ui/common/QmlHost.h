#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickWindow;

// The one QML engine every window of the application shares, made when the first window is.
class QmlHost {
public:
    static QmlHost& instance();
    ~QmlHost();

    QQmlEngine& engine();
    // Ends the engine before the application object goes; every window it made must be gone.
    void release();
    // Creates the window a QML file describes, with its required properties set before any of
    // its bindings run. Null (with the errors printed) when the file does not load.
    QQuickWindow* createWindow(const QString& url, const QVariantMap& properties);

private:
    QmlHost() = default;
    std::unique_ptr<QQmlEngine> m_engine;
    bool m_rendererChosen = false;
};
