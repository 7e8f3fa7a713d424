#include "audio/GameSounds.h"
#include "audio/MusicSteps.h"
#include "platform/Winmm.h"

#include <string>

namespace MainModule {

int16_t BgmPlaying = 0;

namespace music {

void Start(SendString send)
{
    const std::string open = std::string("open ") + "m01.mid" + " alias QuenraBGM";
    if (send(open.c_str(), nullptr, 0, nullptr) != 0)
        return;
    if (send("play QuenraBGM notify", nullptr, 0, nullptr) != 0) {
        // Left open, the alias would stay taken and no later round could
        // have music.
        send("close QuenraBGM", nullptr, 0, nullptr);
        return;
    }
    BgmPlaying = 1;
}

void Stop(Execute execute)
{
    if (BgmPlaying != 1)
        return;
    execute("stop QuenraBGM");
    execute("close QuenraBGM");
    BgmPlaying = 0;
}

} // namespace music

void DeviceSounds::StartMusic() { music::Start(pg::mciSendStringA); }

void DeviceSounds::StopMusic() { music::Stop(pg::mciExecute); }

} // namespace MainModule
