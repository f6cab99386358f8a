#pragma once

class AppModel;

// The full-screen rest overlays. The base class shows nothing.
class RestPanels {
public:
    virtual ~RestPanels() = default;
    // Shows one overlay per screen while any rest is showing, and hides them otherwise.
    virtual void sync(AppModel& /*model*/) {}
    virtual void hide() {}
    // Whether any overlay is up or on its way up.
    virtual bool shown() const { return false; }
};
