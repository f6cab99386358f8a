#pragma once

#include "ui/overlay/OverlayScreens.h"

#include <memory>

class AppModel;

// One full-screen rest window, as the controller handles it.
class OverlayPanel {
public:
    virtual ~OverlayPanel() = default;
    virtual int screenNumber() const = 0;
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& geometry) = 0;
    virtual bool isVisible() const = 0;
    // Starts drawing what it will show while still hidden, so that its background loads.
    virtual void prepare() {}
    // Whether its background is drawn whole, so that it may show.
    virtual bool isReady() const { return true; }
    // Brings it up in front of every other window, on every workspace.
    virtual void present() = 0;
    virtual void hide() = 0;
    // Gives it the keyboard.
    virtual void activate() = 0;
};

class OverlayPanelFactory {
public:
    virtual ~OverlayPanelFactory() = default;
    virtual std::unique_ptr<OverlayPanel> make(const OverlayScreen& screen, AppModel& model) = 0;
};
