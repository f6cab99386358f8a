#pragma once

// The short chime of an automatic rest. The base class stays silent.
class RestSound {
public:
    virtual ~RestSound() = default;
    virtual void playGlass() {}
};
