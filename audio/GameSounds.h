#pragma once
// The hit sound and the background music, as the game calls them, and the
// module-level state they keep.

#include <QByteArray>
#include <cstdint>

namespace MainModule {

// 1 from a successful open and play of the music until it is stopped.
extern int16_t BgmPlaying;
// The wave image of the sound played last.
extern QByteArray SoundBuffer;

// What the round asks of the sound. The module's procedures below go
// through the one in use, so that a test can hear the round's calls in
// their order without a device.
class GameSounds {
public:
    virtual ~GameSounds() = default;
    virtual void PlayResourceSound(int16_t id) = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
};

// The real one: the platform's play-from-memory sound and music device.
class DeviceSounds final : public GameSounds {
public:
    void PlayResourceSound(int16_t id) override;
    void StartMusic() override;
    void StopMusic() override;
};

// Puts sounds in use; nullptr puts the device back.
void SetGameSounds(GameSounds* sounds);

// The hit sound, from custom resource id.
void PlayResourceSound(int16_t id);
void StartMusic();
void StopMusic();

} // namespace MainModule
