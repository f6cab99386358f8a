#pragma once

#include <QString>

// Opening the application at login. The base class is never registered and changes nothing.
class LoginItem {
public:
    enum class Status { notRegistered, enabled, notFound };

    virtual ~LoginItem() = default;
    virtual Status status() const { return Status::notRegistered; }
    // False when the change could not be made.
    virtual bool setEnabled(bool /*on*/) { return true; }
    // Where the item is kept, as the user would look for it there.
    virtual QString location() const { return {}; }
};
