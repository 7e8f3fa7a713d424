#pragma once
// The code module: procedures that several windows use, and the state
// that lives as long as the program.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace MainModule {

// [0] enemies hit, [1] civilians hit, in the round.
extern std::array<int16_t, 2> HitCounts;
// 1 from a successful open and play of the music until it is stopped.
extern int16_t BgmPlaying;
// The wave image of the sound played last.
extern QByteArray SoundBuffer;

// Shows one line of speech modally; returns once it has been closed.
void ShowMessage(int16_t portrait, const QString& text);

// The hit sound, from custom resource id.
void PlayResourceSound(int16_t id);
void StartMusic();
void StopMusic();

int Main(int argc, char** argv);

} // namespace MainModule
