/*
 * Supplies the about page's strings, each worked out when read, so nothing is cached here and a
 * language change needs only a new read.
 */
#include "ui/settings/AboutPageStatus.h"

#include "ui/settings/RisingLines.h"

// The list is empty because ModelStatus adds the language signal to it.
AboutPageStatus::AboutPageStatus(QObject* parent)
    : ModelStatus({}, parent)
{}

QString AboutPageStatus::productName() const
{
    return s(u"岚舟", u"Kovani");
}

QString AboutPageStatus::versionLine() const
{
    return RisingLines::versionLine(chinese());
}

QString AboutPageStatus::tagline() const
{
    return RisingLines::tagline(chinese());
}

QStringList AboutPageStatus::paragraphs() const
{
    return RisingLines::aboutParagraphs(chinese());
}

QString AboutPageStatus::rightsLine() const
{
    return s(u"© 2026 岚舟作者", u"© 2026 Kovani authors");
}
