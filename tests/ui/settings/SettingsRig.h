#pragma once

#include "backgrounds/Backgrounds.h"
#include "history/RestHistory.h"
#include "support/ModelRig.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/settings/SettingsWindow.h"
#include "update/UpdateCenter.h"
#include "update/UpdateLookup.h"

#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// A model over a temp-dir store, the appearance following its theme as in the application, and
// the settings window over it. Updates are asked of the given
// feed (none answers by default); the backgrounds are those of a temp home folder, whose aerial
// store is empty until a test writes one and reads it.
struct SettingsRig {
    explicit SettingsRig(
        const QUrl& feed = QUrl(QStringLiteral("http://127.0.0.1:9/kovani/version.json")))
        : updates(std::make_unique<UpdateLookup>(feed, std::chrono::seconds(8),
                                                 QStringLiteral("1.0.0")))
    {}

    AppModel& make()
    {
        rig.store = std::make_unique<CountingStore>(rig.path());
        rig.model = std::make_unique<AppModel>(EngineServices{
            .clock = &rig.clock,
            .store = rig.store.get(),
            .languages = &rig.languages,
            .notifier = &rig.notifier,
            .sound = &rig.sound,
            .panels = &rig.panels,
            .aerials = &rig.prefetch,
            .systemEvents = nullptr,
            .loginItem = &rig.login,
            .restLog = &history,
            .idleWatch = activity.idleWatch,
            .callWait = activity.callWait,
            .screenShareWait = activity.screenShareWait,
            .fullScreenWait = activity.fullScreenWait,
        });
        appearance.follow(*rig.model);
        settings = std::make_unique<SettingsWindow>(qml, *rig.model, updates, backgrounds, history);
        return *rig.model;
    }

    // Opens the window and waits until it is on screen.
    QQuickWindow& open() const
    {
        settings->open();
        QQuickWindow* window = settings->window();
        if (!window || !QTest::qWaitForWindowExposed(window))
            qFatal("the settings window did not open");
        return *window;
    }

    // Reads the aerial store of the home folder, as the application does at start.
    void readAerials()
    {
        backgrounds.setAerials(AerialCatalog({home.path(), home.filePath(QStringLiteral("data"))}));
    }

    QQuickItem* item(const QString& name) const
    {
        return SettingsRig::find(settings->window()->contentItem(), name);
    }

    // Walks the visual tree: items made by a Repeater or a Loader have no QObject parent.
    static QQuickItem* find(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }

    void click(const QString& name) const
    {
        QQuickItem* target = item(name);
        if (!target)
            qFatal("no item %s", qPrintable(name));
        scrollTo(*target);
        nextFrame();
        const QPointF centre = target->mapToScene(QPointF(target->width(), target->height()) / 2);
        QTest::mouseClick(settings->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Lets the window lay out and draw what changed, as it does before a user can click it.
    void nextFrame() const
    {
        QSignalSpy drawn(settings->window(), &QQuickWindow::frameSwapped);
        settings->window()->update();
        drawn.wait(1000);
    }

    // Scrolls the page that holds the item until the item is in the middle of its view.
    static void scrollTo(QQuickItem& target)
    {
        for (QQuickItem* up = target.parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto* content = up->property("contentItem").value<QQuickItem*>();
            const double y = target.mapToItem(content, QPointF(0, target.height() / 2)).y();
            const double most = up->property("contentHeight").toDouble() - up->height();
            up->setProperty("contentY", std::clamp(y - up->height() / 2, 0.0, std::max(0.0, most)));
            return;
        }
    }

    // Types into a field as a user would: select what it shows, type, press Return.
    void type(const QString& name, const QString& text) const
    {
        QQuickItem* field = item(name);
        if (!field)
            qFatal("no field %s", qPrintable(name));
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        for (QChar c : text)
            QTest::keyClick(settings->window(), c.toLatin1());
        QTest::keyClick(settings->window(), Qt::Key_Return);
    }

    ModelRig rig;
    // The activity watches a test gives; the rest are the model's defaults.
    EngineServices activity;
    UpdateCenter updates;
    QTemporaryDir home;
    QNetworkAccessManager network;
    Backgrounds backgrounds{{home.filePath(QStringLiteral("data")), {}}, network};
    Appearance appearance;
    QmlHost qml{appearance};
    RestHistory history{home.filePath(QStringLiteral("history.sqlite")), rig.clock.now()};
    std::unique_ptr<SettingsWindow> settings;
};
