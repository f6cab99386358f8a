#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QQuickWindow;
class QSocketNotifier;
class WaylandKeyboard;
class WaylandPointer;
struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;

// Kovani's own connection to the Wayland compositor, for the surfaces Qt cannot make: its
// globals, its outputs and its seat, served from Qt's event loop. Events for a surface of ours
// go to the Qt Quick window that draws it.
class LayerShellSession : public QObject {
    Q_OBJECT

public:
    struct Output {
        LayerShellSession* session = nullptr;
        wl_output* output = nullptr;
        uint32_t name = 0;
        // In the compositor's logical pixels: the mode's size divided by the scale.
        QRect geometry;
        QSize modeSize;
        int scale = 1;
        bool done = false;
    };

    // Null where there is no Wayland compositor, or it offers no layer shell.
    static std::unique_ptr<LayerShellSession> open();
    ~LayerShellSession() override;

    wl_compositor* compositor() const { return m_compositor; }
    wl_shm* shm() const { return m_shm; }
    zwlr_layer_shell_v1* layerShell() const { return m_layerShell; }
    // The outputs the compositor has described whole.
    std::vector<const Output*> outputs() const;
    const Output* output(uint32_t name) const;
    // Whether the connection broke: nothing it shows can be seen any more.
    bool lost() const { return m_lost; }

    void addView(wl_surface* surface, QQuickWindow* view);
    void removeView(wl_surface* surface);
    QQuickWindow* viewOf(wl_surface* surface) const;

    // Sends what is asked so far.
    void flush();

    // Called from the registry's listener.
    void globalAdded(uint32_t name, const char* interface, uint32_t version);
    void globalRemoved(uint32_t name);
    void outputDone(Output& output);
    void seatCapabilities(uint32_t capabilities);

signals:
    void outputsChanged();
    void connectionLost();

private:
    explicit LayerShellSession(wl_display* display);
    void dispatch();
    void checkConnection();

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_shm = nullptr;
    zwlr_layer_shell_v1* m_layerShell = nullptr;
    wl_seat* m_seat = nullptr;
    uint32_t m_seatVersion = 0;
    std::vector<std::unique_ptr<Output>> m_outputs;
    std::unique_ptr<WaylandKeyboard> m_keyboard;
    std::unique_ptr<WaylandPointer> m_pointer;
    QHash<wl_surface*, QPointer<QQuickWindow>> m_views;
    QSocketNotifier* m_notifier = nullptr;
    bool m_lost = false;
};
