#include "platform/tray/XTrayPanel.h"

#include "platform/x11/XvfbTestMain.h"

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// A system tray of the test's own, on a connection of its own: a mapped window of one colour
// that owns the tray selection and announces itself as the freedesktop system tray protocol has it.
class FakeTray {
public:
    explicit FakeTray(std::uint32_t pixel)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const std::array<std::uint32_t, 2> values{pixel, 1};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 120, 30,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values.data());
        xcb_map_window(m_connection, m_window);
        const xcb_atom_t selection = atom(m_connection, "_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = atom(m_connection, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(m_connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        m_depth32Visual = findDepth32Visual(screen);
        sync();
    }
    // Gone once this returns, so that the next tray does not meet it.
    ~FakeTray()
    {
        xcb_destroy_window(m_connection, m_window);
        sync();
        xcb_disconnect(m_connection);
    }
    FakeTray(const FakeTray&) = delete;
    FakeTray& operator=(const FakeTray&) = delete;

    // The foreground of _NET_SYSTEM_TRAY_COLORS, 16 bits a channel; the other three follow it.
    void setForeground(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
    {
        std::array<std::uint32_t, 12> colours{};
        for (std::size_t at = 0; at < colours.size(); at += 3)
            colours[at] = red, colours[at + 1] = green, colours[at + 2] = blue;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window,
                            atom(m_connection, "_NET_SYSTEM_TRAY_COLORS"), XCB_ATOM_CARDINAL, 32,
                            colours.size(), colours.data());
        sync();
    }

    // Offers icons a visual with alpha, as a compositing panel does; false when there is none.
    bool offerAlpha()
    {
        if (!m_depth32Visual)
            return false;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window,
                            atom(m_connection, "_NET_SYSTEM_TRAY_VISUAL"), XCB_ATOM_VISUALID, 32, 1,
                            &*m_depth32Visual);
        sync();
        return true;
    }

private:
    static std::optional<xcb_visualid_t> findDepth32Visual(xcb_screen_t* screen)
    {
        for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
             xcb_depth_next(&depths))
            if (depths.data->depth == 32 && depths.data->visuals_len > 0)
                return xcb_depth_visuals(depths.data)->visual_id;
        return std::nullopt;
    }

    void sync()
    {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = XCB_NONE;
    std::optional<xcb_visualid_t> m_depth32Visual;
};

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xffffff;
constexpr std::uint32_t plasmaDark = 0x31363b;

} // namespace

// What an X tray tells of its panel, read from a tray that comes after Kovani, as on a desktop
// whose panel starts late.
class XTrayPanelTest : public QObject {
    Q_OBJECT

private slots:
    void noTrayTellsNothing();
    void trayColoursAndPixels_data();
    void trayColoursAndPixels();
    void followsTheTray();
};

void XTrayPanelTest::noTrayTellsNothing()
{
    XTrayPanel panel;
    QVERIFY(!panel.foreground());
    QVERIFY(!panel.background());
}

void XTrayPanelTest::trayColoursAndPixels_data()
{
    QTest::addColumn<std::uint32_t>("pixel");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QRect>("icon");
    const QColor none;
    // Where a tray would put the icon: on its panel.
    const QRect onPanel(40, 4, 22, 22);
    QTest::addRow("colours on a white panel")
        << white << true << false << QColor(0xee, 0xee, 0xee) << none << onPanel;
    QTest::addRow("colours with alpha")
        << white << true << true << QColor(0xee, 0xee, 0xee) << none << onPanel;
    QTest::addRow("no colours: a black panel's pixels")
        << black << false << false << none << QColor(Qt::black) << onPanel;
    QTest::addRow("no colours: a white panel's pixels")
        << white << false << false << none << QColor(Qt::white) << onPanel;
    QTest::addRow("no colours: Breeze Dark's panel")
        << plasmaDark << false << false << none << QColor(0x31, 0x36, 0x3b) << onPanel;
    QTest::addRow("no colours, alpha: pixels are not what shows")
        << white << false << true << none << none << onPanel;
    QTest::addRow("no colours, icon off the screen")
        << white << false << false << none << none << QRect(-100, -100, 22, 22);
}

void XTrayPanelTest::trayColoursAndPixels()
{
    QFETCH(std::uint32_t, pixel);
    QFETCH(bool, colours);
    QFETCH(bool, alpha);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(QRect, icon);
    XTrayPanel panel;
    FakeTray tray(pixel);
    if (colours)
        tray.setForeground(0xeeee, 0xeeee, 0xeeee);
    if (alpha && !tray.offerAlpha())
        QSKIP("this X server has no visual with alpha");
    panel.setIconGeometry(icon);
    QCOMPARE(panel.foreground().value_or(QColor()), foreground);
    QCOMPARE(panel.background().value_or(QColor()), background);
}

// A tray that changes its colours, goes away and comes back is followed without asking.
void XTrayPanelTest::followsTheTray()
{
    XTrayPanel panel;
    QSignalSpy changes(&panel, &XTrayPanel::changed);
    auto tray = std::make_unique<FakeTray>(white);
    tray->setForeground(0x2e2e, 0x3434, 0x3636);
    QTRY_COMPARE(panel.foreground().value_or(QColor()), QColor(0x2e, 0x34, 0x36));
    tray->setForeground(0xffff, 0xffff, 0xffff);
    QTRY_COMPARE(panel.foreground().value_or(QColor()), QColor(Qt::white));
    tray.reset();
    QTRY_VERIFY(!panel.foreground());
    QVERIFY(!panel.background());
    FakeTray next(black);
    next.setForeground(0xeeee, 0xeeee, 0xeeee);
    QTRY_COMPARE(panel.foreground().value_or(QColor()), QColor(0xee, 0xee, 0xee));
    // Once for each of the four, never for a look that found nothing new.
    QCOMPARE(changes.count(), 4);
}

KOVANI_XVFB_TEST_MAIN(XTrayPanelTest)

#include "XTrayPanelTest.moc"
