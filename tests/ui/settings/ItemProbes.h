#pragma once

#include "ui/settings/SettingsRig.h"

#include <QAccessible>
#include <QQuickItem>

// What a user or a screen reader finds on an item of a window, looked up by object name below a
// root item.
namespace ItemProbes {

constexpr int imageReady = 1; // Image.Ready

inline QString spokenName(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

inline QVariant propertyOf(QQuickItem* root, const QString& name, const char* property)
{
    QQuickItem* found = SettingsRig::find(root, name);
    return found ? found->property(property) : QVariant();
}

inline QString text(QQuickItem* root, const QString& name)
{
    return propertyOf(root, name, "text").toString();
}

inline bool shows(QQuickItem* root, const QString& name)
{
    QQuickItem* found = SettingsRig::find(root, name);
    return found && found->isVisible();
}

} // namespace ItemProbes
