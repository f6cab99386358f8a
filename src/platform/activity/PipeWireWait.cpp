/*
 * Turns the state of a PipeWire graph into a yes/no wait. Each change signal from the graph makes
 * update() test the nodes against the rule and announce only a flip of the result, while the
 * connection signal is passed on as a change of availability. The two static predicates judge a
 * single node, and both reject one that is not running.
 */
#include "platform/activity/PipeWireWait.h"

#include <algorithm>

namespace {

const QString videoSource = QStringLiteral("Video/Source");
const QString audioCapture = QStringLiteral("Stream/Input/Audio");
const QString videoOutput = QStringLiteral("Stream/Output/Video");

} // namespace

PipeWireWait::PipeWireWait(const PipeWireNodes& graph, Rule rule, UnavailableReason reasonWithout,
                           QObject* parent)
    : WaitCondition(parent)
    , m_graph(graph)
    , m_rule(std::move(rule))
    , m_reasonWithout(reasonWithout)
{
    connect(&graph, &PipeWireNodes::changed, this, &PipeWireWait::update);
    connect(&graph, &PipeWireNodes::connectionChanged, this, &WaitCondition::availabilityChanged);
    update();
}

UnavailableReason PipeWireWait::unavailableReason() const
{
    return isAvailable() ? UnavailableReason::none : m_reasonWithout;
}

bool PipeWireWait::isCapture(const PipeWireNode& node, qint64 ownProcess)
{
    // A node with process id 0 is never taken for our own, so it can still count.
    if (!node.running || node.listensAside || (node.processId != 0 && node.processId == ownProcess))
        return false;
    return node.mediaClass == audioCapture || (node.mediaClass == videoSource && node.fromDevice);
}

bool PipeWireWait::isScreenCast(const PipeWireNode& node)
{
    if (!node.running)
        return false;
    return (node.mediaClass == videoSource && !node.fromDevice) || node.mediaClass == videoOutput;
}

void PipeWireWait::update()
{
    const auto& nodes = m_graph.nodes();
    const bool active = std::any_of(nodes.cbegin(), nodes.cend(), m_rule);
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}
