#pragma once

// Why a watch of the desktop cannot tell what it watches. The settings page shows the reason
// beside the choice it turns off, in the user's language.
enum class UnavailableReason {
    // Not unavailable: the watch works, or has not finished finding out.
    none,
    // The session offers no way to learn it (a compositor without the protocol, a window
    // manager that does not say which window is full screen).
    desktopDoesNotTell,
    // Neither PipeWire nor PulseAudio is running, so no capture can be seen.
    noSoundServer,
    // Screen casts are only seen through PipeWire, which is not running.
    noPipeWire,
};
