#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <functional>

// How Qt Quick draws the windows. Where OpenGL is a software rasterizer, or missing, Qt Quick's
// own software renderer repaints only what changed, which costs a small part of what the
// rasterizer spends repainting every window whole on each change; with a real GPU OpenGL stays.
// What the user set for Qt Quick in the environment always stands.
class RendererChoice {
public:
    enum class Renderer { usersOwn, software, openGl };

    // The renderer for a machine whose OpenGL names itself so (empty: none can be made); the
    // name is asked for only when the choice depends on it.
    static Renderer choose(const QProcessEnvironment& environment,
                           const std::function<QString()>& openGlRenderer);
    static bool isSoftwareRasterizer(const QString& openGlRenderer);
    // The GL_RENDERER of a context made on this platform, or empty when none can be made.
    static QString probeOpenGl();
    // Must come before the first Qt Quick window is made: Qt keeps the first renderer it uses.
    static void apply(Renderer renderer);
    static void applyForThisMachine();
};
