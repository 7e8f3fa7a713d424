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

// The hit sound, from custom resource id.
void PlayResourceSound(int16_t id);
void StartMusic();
void StopMusic();

} // namespace MainModule
