/*
 * Turns the result of an update check into the texts shown for it, in Chinese or English. Each
 * text is worked out afresh from the kind and, where one is offered, the version, and a kind with
 * nothing to say gives an empty string.
 */
#include "update/UpdateState.h"

namespace {

QString pick(bool chinese, const QString& zh, const QString& en)
{
    return chinese ? zh : en;
}

} // namespace

UpdateState UpdateState::available(const QString& version, const QUrl& url)
{
    UpdateState state(Kind::available);
    state.m_version = version;
    state.m_url = url;
    return state;
}

QString UpdateState::checkTitle(bool chinese) const
{
    if (m_kind == Kind::checking)
        return pick(chinese, QStringLiteral("正在检查…"), QStringLiteral("Checking…"));
    return pick(chinese, QStringLiteral("检查更新"), QStringLiteral("Check for Updates"));
}

QString UpdateState::downloadTitle(bool chinese) const
{
    // Only available() stores a version, so without this guard the other kinds would show a bare
    // “Download ” with nothing after it.
    if (m_kind != Kind::available)
        return {};
    return pick(chinese, QStringLiteral("下载 "), QStringLiteral("Download ")) + m_version;
}

QString UpdateState::note(bool chinese) const
{
    switch (m_kind) {
    case Kind::current:
        return pick(chinese, QStringLiteral("已是最新版本。"),
                    QStringLiteral("This is the latest version."));
    case Kind::failed:
        return pick(chinese, QStringLiteral("没能连上。"), QStringLiteral("Couldn’t connect."));
    case Kind::available:
        if (chinese)
            return QStringLiteral("有新版本 ") + m_version + QStringLiteral("。");
        return QStringLiteral("Version ") + m_version + QStringLiteral(" is available.");
    // Listed by name rather than under a default label, so a compiler that warns about unhandled
    // enumerators can point here when a kind is added.
    case Kind::idle:
    case Kind::checking:
        break;
    }
    return {};
}

QString UpdateState::releaseEntry(bool chinese) const
{
    if (m_kind != Kind::available)
        return {};
    if (chinese)
        return QStringLiteral("有新版本 ") + m_version;
    return QStringLiteral("Version ") + m_version + QStringLiteral(" is available");
}
