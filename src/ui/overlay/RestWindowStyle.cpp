#include "ui/overlay/RestWindowStyle.h"

RestWindowStyle restWindowStyleFor(const QString& platformName, const QProcessEnvironment&)
{
    if (platformName.startsWith(QLatin1String("wayland")))
        return RestWindowStyle::fullScreen;
    return RestWindowStyle::unmanaged;
}
