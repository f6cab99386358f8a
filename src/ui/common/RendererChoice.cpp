/*
 * Decides what Qt Quick draws with and sets it along with the text style. `applyForThisMachine`
 * takes the whole path: `choose` reads the environment, calls the probe only if nothing is set
 * there, and sorts the name it gets back; `apply` hands the result to Qt.
 */
#include "ui/common/RendererChoice.h"

#include <QFont>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

#include <algorithm>
#include <array>

RendererChoice::Renderer RendererChoice::choose(const QProcessEnvironment& environment,
                                                const std::function<QString()>& openGlRenderer)
{
    // A variable set to an empty string counts as not set.
    for (const char* setting : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"}) {
        if (!environment.value(QString::fromLatin1(setting)).isEmpty())
            return Renderer::usersOwn;
    }
    const QString renderer = openGlRenderer();
    return renderer.isEmpty() || isSoftwareRasterizer(renderer) ? Renderer::software
                                                                : Renderer::openGl;
}

// Mesa's rasterizers on the CPU: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", and the classic
// "Software Rasterizer" (swrast).
bool RendererChoice::isSoftwareRasterizer(const QString& openGlRenderer)
{
    constexpr std::array softwareNames{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::ranges::any_of(softwareNames, [&openGlRenderer](const char* name) {
        // Matches part of the name, as drivers add details: "llvmpipe (LLVM 15.0.6, 256 bits)"
        // contains "llvmpipe".
        return openGlRenderer.contains(QLatin1String(name), Qt::CaseInsensitive);
    });
}

QString RendererChoice::probeOpenGl()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    // A context needs a surface to become current; an offscreen one does without a window, and
    // takes the context's format so that the two match.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // A null name ends as the same empty answer as a failed context, which `choose` turns into
    // software.
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

void RendererChoice::apply(Renderer renderer)
{
    // Text as the software renderer draws it, whichever renderer is in use: glyphs from the
    // system's rasterizer in shades of grey, so it looks the same both ways.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    // `QmlHost::engine` turns hinting off again on fractional screens, so it has to do that after
    // this call.
    font.setHintingPreference(QFont::PreferFullHinting);
    QGuiApplication::setFont(font);
    // For `usersOwn` neither branch runs and the environment decides, though the text settings
    // above still apply.
    if (renderer == Renderer::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    else if (renderer == Renderer::openGl)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

void RendererChoice::applyForThisMachine()
{
    apply(choose(QProcessEnvironment::systemEnvironment(), &RendererChoice::probeOpenGl));
}
