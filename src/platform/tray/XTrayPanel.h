#pragma once

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QObject>
#include <QRect>

#include <optional>
#include <xcb/xcb.h>

// The X system tray an icon docks into (the owner of _NET_SYSTEM_TRAY_S<screen>) and what it
// tells of its panel: the colour it asks icons to draw with, or, where it draws them opaque, the
// panel's own colour as the screen shows it around the icon. Follows the tray as it comes, goes
// and changes.
class XTrayPanel : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // On Qt's own X connection; on another platform nothing is ever known.
    explicit XTrayPanel(QObject* parent = nullptr);
    ~XTrayPanel() override;
    XTrayPanel(const XTrayPanel&) = delete;
    XTrayPanel& operator=(const XTrayPanel&) = delete;

    std::optional<QColor> foreground() const { return m_foreground; }
    std::optional<QColor> background() const { return m_background; }
    // Where the icon sits on the screen, in the tray. The panel's pixels are read there, again
    // each time: they change without a word, e.g. once the tray has taken the icon in.
    void setIconGeometry(const QRect& icon);
    void refresh();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed();

private:
    void watch(xcb_window_t window, std::uint32_t events) const;
    std::optional<QColor> readForeground() const;
    bool drawsOpaque() const;
    std::optional<QColor> readBackground() const;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_tray = XCB_NONE;
    QRect m_icon;
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_colours = XCB_NONE;
    xcb_atom_t m_visual = XCB_NONE;
    xcb_atom_t m_manager = XCB_NONE;
    std::optional<QColor> m_foreground;
    std::optional<QColor> m_background;
};
