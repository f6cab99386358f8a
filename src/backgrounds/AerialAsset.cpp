/*
 * Tests an id against an allow-list, one UTF-16 unit at a time, so a single path separator, space
 * or non-ASCII letter rejects the whole id.
 */
#include "backgrounds/AerialAsset.h"

bool isSafeAerialId(const QString& id)
{
    if (id.isEmpty() || id.size() > 128 || id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    for (QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'-' || u == u'_' || u == u'.';
        if (!allowed)
            return false;
    }
    return true;
}
