/*
 * Turns the X server's idle counter into idleStarted and idleEnded signals without polling. The
 * constructor looks for the counter, and the first setThreshold creates two server-side alarms on
 * it. From then on handle alternates between them: the idle alarm starts a spell and arms the
 * reset alarm just below the current reading, and the reset alarm ends the spell and arms the idle
 * alarm again. Each alarm fires once per arming, so a step that failed to arm the next would stop
 * the cycle.
 */
#include "platform/x11activity/X11IdleWatch.h"

#include "platform/x11activity/XcbConnection.h"

#include <cstdlib>
#include <string_view>

namespace {

// The low half is unsigned, so widening it leaves the high half intact: hi 1 and lo 705032704 give
// 5000000000.
std::int64_t toInt64(const xcb_sync_int64_t& value)
{
    return (std::int64_t(value.hi) << 32) | value.lo;
}

// The shift keeps the sign: -1 becomes hi -1 and lo 0xffffffff, the form the waiting reset alarm
// is created with.
xcb_sync_int64_t fromInt64(std::int64_t value)
{
    return {std::int32_t(value >> 32), std::uint32_t(value & 0xffffffff)};
}

// Names all six fields that alarmValues fills. The aux requests send only fields whose bit is set
// here.
constexpr std::uint32_t alarmMask = XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE |
                                    XCB_SYNC_CA_VALUE | XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA |
                                    XCB_SYNC_CA_EVENTS;

} // namespace

X11IdleWatch::X11IdleWatch(const QByteArray& display, QObject* parent)
    : IdleWatch(parent)
    , m_x(std::make_unique<XcbConnection>(display))
{
    if (!m_x->isOpen() || m_x->isXWayland())
        return;
    findCounter();
    if (m_counter == XCB_NONE)
        return;
    m_x->setEventHandler([this](const xcb_generic_event_t& event) { handle(event); });
}

X11IdleWatch::~X11IdleWatch()
{
    // Both ids are still XCB_NONE when the watch is unavailable, so the null connection is not
    // touched.
    for (xcb_sync_alarm_t alarm : {m_idleAlarm, m_resetAlarm}) {
        if (alarm != XCB_NONE)
            xcb_sync_destroy_alarm(m_x->get(), alarm);
    }
    // Flushes through xcb directly, because XcbConnection::flush would also run handle and could
    // emit signals during destruction.
    if (m_x->isOpen())
        xcb_flush(m_x->get());
}

UnavailableReason X11IdleWatch::unavailableReason() const
{
    return isAvailable() ? UnavailableReason::none : UnavailableReason::desktopDoesNotTell;
}

void X11IdleWatch::findCounter()
{
    xcb_connection_t* c = m_x->get();
    // This reply belongs to the connection's cache and must not be freed, unlike the ones below.
    const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
    if (!sync || !sync->present)
        return;
    // The server assigns extension event numbers at run time, so handle adds this base to the
    // alarm event's offset.
    m_syncEvents = sync->first_event;
    // The protocol wants this request before any other Sync request; the version in the answer is
    // not used.
    std::free(xcb_sync_initialize_reply(
        c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
    xcb_sync_list_system_counters_reply_t* list =
        xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
    if (!list)
        return;
    // Walked by hand: each entry is padded to four bytes, which libxcb's iterator misses. On the
    // wire the counter, resolution and name length take 14 bytes, less than the struct's size.
    constexpr std::size_t wireHead = 14;
    const auto* at = reinterpret_cast<const std::uint8_t*>(
        xcb_sync_list_system_counters_counters_iterator(list).data);
    for (std::uint32_t i = 0; i < list->counters_len; ++i) {
        const auto* entry = reinterpret_cast<const xcb_sync_systemcounter_t*>(at);
        const std::string_view name(reinterpret_cast<const char*>(at + wireHead), entry->name_len);
        if (name == "IDLETIME")
            m_counter = entry->counter;
        // Rounds up to a multiple of four: for IDLETIME, 14 + 8 = 22 bytes, so the next entry
        // starts 24 bytes on.
        at += (wireHead + entry->name_len + 3) & ~std::size_t(3);
    }
    std::free(list);
}

void X11IdleWatch::setThreshold(std::chrono::seconds threshold)
{
    // An unset threshold equals no value, so the first call always goes on to create the alarms.
    if (!isAvailable() || m_threshold == threshold)
        return;
    m_threshold = threshold;
    const std::int64_t milliseconds = std::chrono::milliseconds(threshold).count();
    if (m_idleAlarm == XCB_NONE) {
        m_idleAlarm = xcb_generate_id(m_x->get());
        m_resetAlarm = xcb_generate_id(m_x->get());
        // A comparison does not wait for a crossing: if the counter is already at or above the
        // threshold, the alarm fires right away.
        const auto idle = alarmValues(XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON, milliseconds);
        xcb_sync_create_alarm_aux(m_x->get(), m_idleAlarm, alarmMask, &idle);
        // The counter is never below zero: this one waits until a spell begins.
        const auto reset = alarmValues(XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON, -1);
        xcb_sync_create_alarm_aux(m_x->get(), m_resetAlarm, alarmMask, &reset);
    } else if (!m_idle) {
        // During a spell already signalled, the new threshold applies from the next one.
        arm(m_idleAlarm, XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON, milliseconds);
    }
    m_x->flush();
}

xcb_sync_create_alarm_value_list_t X11IdleWatch::alarmValues(xcb_sync_testtype_t test,
                                                             std::int64_t milliseconds) const
{
    // Absolute means the counter is compared with the value itself, not with an offset from its
    // present reading. The zero delta makes the alarm fire once, and the final 1 asks for its
    // events.
    return {m_counter,
            XCB_SYNC_VALUETYPE_ABSOLUTE,
            fromInt64(milliseconds),
            std::uint32_t(test),
            fromInt64(0),
            1};
}

// A comparison alarm with no delta fires once and goes inactive; changing it makes it active.
void X11IdleWatch::arm(xcb_sync_alarm_t alarm, xcb_sync_testtype_t test, std::int64_t milliseconds)
{
    // Create and change requests have separate list types with the same fields, so one is copied
    // into the other.
    const auto created = alarmValues(test, milliseconds);
    const xcb_sync_change_alarm_value_list_t values{created.counter, created.valueType,
                                                    created.value,   created.testType,
                                                    created.delta,   created.events};
    xcb_sync_change_alarm_aux(m_x->get(), alarm, alarmMask, &values);
}

void X11IdleWatch::handle(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != m_syncEvents + XCB_SYNC_ALARM_NOTIFY)
        return;
    const auto& notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t&>(event);
    if (notify.state == XCB_SYNC_ALARMSTATE_DESTROYED)
        return;
    const std::int64_t idle = toInt64(notify.counter_value);
    // The reading is checked against the present threshold because an event may predate a change:
    // after going from 60 to 300 seconds, a late event with 60000 ms fails the test against
    // 300000.
    if (notify.alarm == m_idleAlarm && !m_idle && m_threshold &&
        idle >= std::chrono::milliseconds(*m_threshold).count()) {
        // The negative comparison holds at or below its value, hence the one taken off: after a
        // reading of 300004 ms the reset alarm waits for 300003 or less.
        m_idle = true;
        // Fires once the counter falls below what it is now, which only input makes it do.
        arm(m_resetAlarm, XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON, idle - 1);
        m_x->flush();
        // Rounds down to whole seconds: 300004 ms is reported as 300.
        emit idleStarted(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(idle)));
    } else if (notify.alarm == m_resetAlarm && m_idle) {
        m_idle = false;
        // The threshold is surely set, since m_idle turns true only with one, and it is the
        // latest, including a change made during the spell.
        arm(m_idleAlarm, XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON,
            std::chrono::milliseconds(*m_threshold).count());
        m_x->flush();
        emit idleEnded();
    }
}
