#include "audio/GameSounds.h"
#include "platform/Resources.h"
#include "platform/Winmm.h"

#include <QtEndian>

namespace MainModule {

QByteArray SoundBuffer;

namespace {

// The player reads as far as the RIFF header says: the bytes must hold all
// of it.
bool HoldsWholeWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF"))
        return false;
    const quint32 riff = qFromLittleEndian<quint32>(bytes.constData() + 4);
    return qsizetype(riff) <= bytes.size() - 8;
}

} // namespace

void DeviceSounds::PlayResourceSound(int16_t id)
{
    QByteArray sound = pg::LoadResData(id, "CUSTOM");
    // A missing or cut resource stays silent and leaves the playing sound alone.
    if (!HoldsWholeWave(sound))
        return;
    pg::sndPlaySoundA(sound.constData(), pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY);
    // Only now does the previous sound's data go.
    SoundBuffer = std::move(sound);
}

} // namespace MainModule
