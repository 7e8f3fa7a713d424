/*
 * Routes the module's sound procedures through one shared pointer, which starts out at the real
 * device.
 */
#include "audio/GameSounds.h"

namespace MainModule {
namespace {

GameSounds* Device()
{
    static DeviceSounds device;
    return &device;
}

GameSounds*& InUse()
{
    static GameSounds* sounds = Device();
    return sounds;
}

} // namespace

// Only the pointer is kept: sounds must stay alive until another is set.
void SetGameSounds(GameSounds* sounds) { InUse() = sounds ? sounds : Device(); }

void PlayResourceSound(int16_t id) { InUse()->PlayResourceSound(id); }

void StartMusic() { InUse()->StartMusic(); }

void StopMusic() { InUse()->StopMusic(); }

} // namespace MainModule
