/*
 * Reports the application's screens and merges four kinds of Qt screen signal into the single
 * changed signal. A screen's number is computed from its identity on each call, not stored, so
 * screens() and primaryNumber() give the same number for the same screen.
 */
#include "ui/overlay/SystemScreens.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

SystemScreens::SystemScreens(QObject* parent)
    : OverlayScreens(parent)
{
    // A new screen must be watched as well, or its later geometry changes would go unnoticed.
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit changed();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &OverlayScreens::changed);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &OverlayScreens::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void SystemScreens::watch(QScreen* screen)
{
    // Qt drops the connection when the screen object is destroyed, so removal needs no
    // counterpart.
    connect(screen, &QScreen::geometryChanged, this, &OverlayScreens::changed);
}

QList<OverlayScreen> SystemScreens::screens() const
{
    QList<QScreen*> screens = QGuiApplication::screens();
    // Falls back to the primary screen when the list is empty but a primary exists.
    if (screens.isEmpty() && QGuiApplication::primaryScreen())
        screens << QGuiApplication::primaryScreen();
    QList<OverlayScreen> list;
    for (QScreen* screen : screens)
        list << OverlayScreen{numberOf(screen), screen->geometry(), screen};
    return ordered(list);
}

std::optional<int> SystemScreens::primaryNumber() const
{
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        return numberOf(primary);
    return std::nullopt;
}

// The output's name with its maker's data: the same monitor on the same connector keeps its
// number across a reconfiguration.
int SystemScreens::numberOf(const QScreen* screen)
{
    const QString identity = screen->name() + QLatin1Char('|') + screen->manufacturer() +
                             QLatin1Char('|') + screen->model() + QLatin1Char('|') +
                             screen->serialNumber();
    // Without a name there is no identity to rely on, and 0 says so.
    if (screen->name().isEmpty())
        return 0;
    // The mask clears the sign bit and the last bit is set, so the result is positive and can't be
    // mistaken for the 0 above: a hash ending in 0x80000004 gives 5.
    return int(qHash(identity) & 0x7fffffff) | 1;
}
