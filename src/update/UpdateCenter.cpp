/*
 * Holds the last update result and passes checks to the lookup it owns. check() moves the state to
 * checking, and the lookup's answer moves it on.
 */
#include "update/UpdateCenter.h"

#include "update/UpdateLookup.h"

#include <QDesktopServices>

UpdateCenter::UpdateCenter(std::unique_ptr<UpdateLookup> lookup, QObject* parent)
    : QObject(parent)
    , m_lookup(std::move(lookup))
{}

UpdateCenter::~UpdateCenter() = default;

bool UpdateCenter::hasFeed() const
{
    return m_lookup->hasFeed();
}

void UpdateCenter::check(bool reportFailure)
{
    if (checking() || !hasFeed())
        return;
    // Kept for a silent failure: if a version was on offer before, it is offered again afterwards.
    const UpdateState previous = m_state;
    setState(UpdateState::checking());
    m_lookup->fetch([this, reportFailure, previous](const UpdateState& result) {
        if (result.kind() != UpdateState::Kind::failed || reportFailure)
            setState(result);
        else
            setState(previous); // never checking: a running check returns above
    });
}

void UpdateCenter::openRelease() const
{
    if (available() && UpdateLookup::isWebAddress(availableUrl()))
        QDesktopServices::openUrl(availableUrl());
}

void UpdateCenter::setState(const UpdateState& state)
{
    // An equal result emits nothing, so views are not refreshed in vain.
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}
