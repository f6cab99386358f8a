/*
 * Answers with the interface languages of Qt's system locale.
 */
#include "engine/SystemLanguages.h"

#include <QLocale>

QStringList SystemLanguages::preferred() const
{
    return QLocale::system().uiLanguages();
}
