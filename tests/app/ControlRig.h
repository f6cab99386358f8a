#pragma once

#include "app/ControlService.h"
#include "platform/PrivateBus.h"
#include "support/ModelRig.h"

#include <QDBusConnection>

// A running instance as scripts meet it: a model on the test's clock, its control service on a
// private session bus, and the actions it was given counted.
struct ControlRig {
    static inline const QString serviceName = QStringLiteral("org.kovani.kovani");

    ControlRig()
        : model(modelRig.make())
        , connection(QDBusConnection::connectToBus(bus.address(), QStringLiteral("instance")))
        , service(model, {.openPanel = [this] { ++panels; },
                          .openSettings = [this] { ++settings; },
                          .quit = [this] { ++quits; }})
    {}
    ~ControlRig() { QDBusConnection::disconnectFromBus(QStringLiteral("instance")); }

    bool publish() { return service.publish(connection, serviceName); }

    PrivateBus bus;
    ModelRig modelRig;
    AppModel& model;
    QDBusConnection connection;
    int panels = 0;
    int settings = 0;
    int quits = 0;
    ControlService service;
};
