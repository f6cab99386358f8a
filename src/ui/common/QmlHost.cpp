#include "ui/common/QmlHost.h"

#include "ui/common/RendererChoice.h"
#include "ui/common/SymbolImageProvider.h"
#include "ui/common/UiLog.h"
#include "ui/common/ViewEngine.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// At a fractional scale a hinted glyph can reach a device pixel above the box Qt Quick keeps
// for it, and a run of digits alone loses its tops; unhinted glyphs stay inside their box.
void unhintOnFractionalScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool fractional = std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        const qreal ratio = screen->devicePixelRatio();
        return ratio != std::floor(ratio);
    });
    if (!fractional)
        return;
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

} // namespace

QmlHost::QmlHost(Appearance& appearance)
    : m_appearance(appearance)
{}

QmlHost::~QmlHost() = default;

QQmlEngine& QmlHost::engine()
{
    if (!m_engine) {
        // The engine comes with the first window: the renderer is chosen then rather than at
        // start, as asking OpenGL what it is takes a fifth of a second and loads its libraries.
        if (!m_rendererChosen) {
            RendererChoice::applyForThisMachine();
            unhintOnFractionalScreens();
            m_rendererChosen = true;
        }
        m_engine = std::make_unique<ViewEngine>(m_appearance);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        SymbolImageProvider::install(*m_engine);
    }
    return *m_engine;
}

void QmlHost::drawInSoftware()
{
    if (m_rendererChosen)
        return;
    RendererChoice::apply(
        RendererChoice::choose(QProcessEnvironment::systemEnvironment(), [] { return QString(); }));
    m_rendererChosen = true;
}

void QmlHost::release()
{
    m_engine.reset();
}

QObject* QmlHost::create(const QString& url, const QVariantMap& properties)
{
    QQmlComponent component(&engine(), QUrl(url));
    QObject* object = component.beginCreate(engine().rootContext());
    if (!object) {
        qCWarning(uiLog).noquote() << component.errorString();
        return nullptr;
    }
    component.setInitialProperties(object, properties);
    component.completeCreate();
    return object;
}

QQuickWindow* QmlHost::createWindow(const QString& url, const QVariantMap& properties)
{
    QObject* object = create(url, properties);
    if (!object)
        return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        qCWarning(uiLog).noquote() << url << "is not a window";
        delete object;
    }
    return window;
}
