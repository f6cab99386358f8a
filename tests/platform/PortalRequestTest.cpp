#include "platform/dbus/PortalRequest.h"

#include "platform/BusPeer.h"
#include "platform/PrivateBus.h"

#include <QTest>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");

struct Answer {
    uint response;
    QVariantMap results;
    bool operator==(const Answer&) const = default;
};

// The portal, a stranger and our connection on a private bus, and the answers our request took.
// A test settles our connection after listening, so that the bus has taken the match in before
// anyone answers.
struct Rig {
    PrivateBus bus;
    BusPeer portal{bus.address()};
    BusPeer stranger{bus.address()};
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("ours"));
    QList<Answer> answers;
    PortalRequest request{ours, [this](uint response, const QVariantMap& results) {
                              answers.append({response, results});
                          }};

    ~Rig() { QDBusConnection::disconnectFromBus(QStringLiteral("ours")); }

    // Where the portal answers a request made with this token.
    QString pathOf(const QString& token) const
    {
        QString sender = ours.baseService().mid(1);
        sender.replace(u'.', u'_');
        return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + token;
    }

    static void answer(BusPeer& from, const QString& path, uint response,
                       const QVariantMap& results)
    {
        from.emitSignal({path,
                         QStringLiteral("org.freedesktop.portal.Request"),
                         QStringLiteral("Response"),
                         {response, results}});
    }
};

} // namespace

// The answer to a portal call: the portal's own, once, wherever the portal answers.
class PortalRequestTest : public QObject {
    Q_OBJECT

private slots:
    void takesThePortalsAnswerOnce();
    void followsThePathAnOlderPortalPicks();
};

void PortalRequestTest::takesThePortalsAnswerOnce()
{
    Rig rig;
    QVERIFY(rig.bus.isRunning());
    QVERIFY(rig.portal.own(service));
    const QString first = rig.request.expect(QStringLiteral("choose"));
    QVERIFY(rig.request.awaiting());
    settle(rig.ours);

    Rig::answer(rig.stranger, rig.pathOf(first), 0, {{QStringLiteral("uris"), QStringList{}}});
    Rig::answer(rig.portal, rig.pathOf(first), 1, {{QStringLiteral("why"), 1}});
    Rig::answer(rig.portal, rig.pathOf(first), 0, {});
    // Another request, answered last: once its answer is in, the ones before it were judged.
    bool last = false;
    PortalRequest other(rig.ours, [&last](uint, const QVariantMap&) { last = true; });
    const QString otherToken = other.expect(QStringLiteral("other"));
    settle(rig.ours);
    Rig::answer(rig.portal, rig.pathOf(otherToken), 0, {});
    QTRY_VERIFY(last);
    QCOMPARE(rig.answers, (QList<Answer>{{1, {{QStringLiteral("why"), 1}}}}));
    QVERIFY(!rig.request.awaiting());
}

void PortalRequestTest::followsThePathAnOlderPortalPicks()
{
    Rig rig;
    QVERIFY(rig.bus.isRunning());
    QVERIFY(rig.portal.own(service));
    const QString token = rig.request.expect(QStringLiteral("choose"));
    const QString picked = QStringLiteral("/org/freedesktop/portal/desktop/request/7");
    rig.request.moveTo(picked);
    settle(rig.ours);

    Rig::answer(rig.portal, rig.pathOf(token), 0, {});
    Rig::answer(rig.portal, picked, 1, {});
    QTRY_COMPARE(rig.answers.size(), 1);
    QCOMPARE(rig.answers.first().response, 1u);
}

QTEST_GUILESS_MAIN(PortalRequestTest)
#include "PortalRequestTest.moc"
