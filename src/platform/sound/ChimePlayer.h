#pragma once

#include "engine/RestSound.h"

#include <memory>

class QSoundEffect;

// Plays the rest chime softly on the default audio output. With no audio output at all (a
// headless machine, a CI runner) it stays silent and returns at once: a sound effect without a
// device would warn and report itself playing forever.
class ChimePlayer : public RestSound {
public:
    ChimePlayer();
    ~ChimePlayer() override;

    void playGlass() override;
    bool isPlaying() const;

private:
    std::unique_ptr<QSoundEffect> m_effect; // made for the first chime that has an output
};
