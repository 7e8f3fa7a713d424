#pragma once
// The multimedia calls the game makes: a wave image played from memory and a
// small command-string music device, over SDL2_mixer.
//
// Everything here is called from the user-interface thread. Nothing runs on
// the audio thread but SDL_mixer's own mixing and the synthesiser's messages.
// The device is open only while something plays or a music device is open:
// with an event loop on our thread it closes a little after the last sound
// ends and opens again at the next one.

#include <functional>
#include <string>

namespace pg {

// sndPlaySoundA flags.
constexpr unsigned SND_ASYNC = 1;     // return at once
constexpr unsigned SND_NODEFAULT = 2; // never a default sound in place of bad data
constexpr unsigned SND_MEMORY = 4;    // data is a whole RIFF WAVE image in memory

// Plays the RIFF WAVE image at data on the one sound channel, cutting a sound
// still playing there. Needs SND_MEMORY and SND_ASYNC. A null data stops the
// sound. Returns 1 when the sound started, 0 (and silence) otherwise.
int sndPlaySoundA(const void* data, unsigned flags);

// Error numbers of the command-string device; 0 is success.
enum MciError : unsigned {
    MCI_OK = 0,
    MCIERR_UNKNOWN_COMMAND = 1,
    MCIERR_NOT_OPEN = 2,
    MCIERR_FILE_NOT_FOUND = 3,
    MCIERR_INVALID_MIDI = 4,
    MCIERR_ALIAS_IN_USE = 5,
    MCIERR_NO_DEVICE = 6,
    MCIERR_UNKNOWN_DEVICE_TYPE = 7,
    MCIERR_PLAY_FAILED = 8,
};

// Carries out one command:
//   open <file> alias <name>   (".mid" opens the MIDI sequencer)
//   play <name> [notify]       (from the beginning, once; returns at once)
//   stop <name>
//   close <name>
// Returns 0 or an error number and shows nothing. returnBuffer, when given,
// receives an empty string; callback is not used (nothing is notified).
unsigned mciSendStringA(const char* command, char* returnBuffer, unsigned returnLength,
                        void* callback);

// As mciSendStringA, and on failure shows the error's text in a message box
// before returning. Returns true on success.
bool mciExecute(const char* command);

// The text of an error number, copied into buffer (always terminated).
// Returns false for a number that is no error of ours.
bool mciGetErrorStringA(unsigned error, char* buffer, unsigned length);
std::string MciErrorText(unsigned error);

// Replaces the message box that mciExecute shows (tests). An empty function
// restores the default box. Returns the previous hook.
using MciErrorBox = std::function<void(const std::string& text)>;
MciErrorBox SetMciErrorBox(MciErrorBox box);

// Opens the audio device now rather than at the first sound. Returns false
// when there is none; that answer is kept for the rest of the run.
bool OpenAudioDevice();

// Closes the device when nothing plays and no music device is open; the next
// sound or open opens it again. Runs by itself from our event loop after
// the last sound; true when it closed the device.
bool CloseAudioIfIdle();

// Closes every device and the audio itself. Safe to call more than once;
// also runs by itself at program exit.
void CloseAudio();

// Largest music file the device reads.
constexpr long long kMaxMusicFileBytes = 4LL << 20;

} // namespace pg
