#include "platform/Winmm.h"

#include "platform/MidiFile.h"
#include "platform/SafeRead.h"
#include "platform/SdlMixer.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace pg {

namespace {

// 512 frames: a shot is heard within about 12 ms of the press.
constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;
constexpr int kSoundChannel = 0;
// Larger than any sound the game carries; keeps the length arithmetic sane.
constexpr std::size_t kMaxWaveBytes = std::size_t(64) << 20;
// SDL_mixer's Timidity would otherwise look for its configuration in the
// current directory, which holds files we do not trust.
constexpr const char* kTimidityCfg = "/etc/timidity/timidity.cfg";
// An open device wakes its thread every buffer even in silence. Once the
// music has closed it closes as soon as the hit sound has ended; after a
// sound alone it waits this long, so the shots of a round without music do
// not reopen it each time. Opening it again costs about a millisecond.
constexpr int kIdleCloseMs = 2000;
// How often a close waits out a sound still playing.
constexpr int kIdleRecheckMs = 100;

// FluidSynth's own logger writes a line for every event it drops, megabytes
// a round for a busy tune. Ours writes the first message of each kind (its
// text up to the first number or parenthesis) and counts the rest, until
// the music closes. It runs on the audio thread as well as ours.
class SynthLog {
public:
    void Message(int level, const char* text)
    {
        if (level == FLUID_DBG || text == nullptr)
            return;
        const std::string message = text;
        const std::string kind = std::to_string(level) + message.substr(0, message.find_first_of("0123456789("));
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end() || kinds_.size() >= kMaxKinds) {
            ++left_;
            return;
        }
        kinds_.push_back(kind);
        static const char* const kLevel[] = {"panic", "error", "warning", "info"};
        std::fprintf(stderr, "fluidsynth: %s: %s\n", kLevel[std::clamp(level, 0, 3)], text);
    }

    // One line for what was left out; then every kind shows once again.
    void Flush()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (left_ > 0)
            std::fprintf(stderr, "fluidsynth: %lld more messages like these left out\n", left_);
        left_ = 0;
        kinds_.clear();
    }

private:
    static constexpr std::size_t kMaxKinds = 8;
    std::mutex mutex_;
    std::vector<std::string> kinds_;
    long long left_ = 0;
};

SynthLog& TheSynthLog()
{
    // Never destroyed: the audio thread may still log while the program ends.
    static SynthLog* log = new SynthLog;
    return *log;
}

void LogSynthMessage(int level, const char* message, void*) { TheSynthLog().Message(level, message); }

struct MusicDevice {
    std::vector<unsigned char> bytes; // the checked file, alive as long as the music
    Mix_Music* music = nullptr;
};

struct Audio {
    // Idle: was open, closed while nothing played, opens again when needed.
    enum class State { NotTried, Open, Idle, Absent } state = State::NotTried;
    bool sequencer = false;
    Mix_Chunk* chunk = nullptr;
    std::map<std::string, MusicDevice> devices; // by lower-case alias
    Mix_Music* current = nullptr;               // what the last play started
    MciErrorBox box;
    unsigned idleCheck = 0; // the pending idle check; earlier ones do nothing

    ~Audio() { Shut(); }

    void CloseDevice()
    {
        if (state != State::Open)
            return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [alias, device] : devices)
            Mix_FreeMusic(device.music);
        devices.clear();
        current = nullptr;
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
        chunk = nullptr;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
        TheSynthLog().Flush();
        state = State::Idle;
    }

    void Shut()
    {
        CloseDevice();
        // Whatever runs after the shut-down stays silent.
        state = State::Absent;
    }
};

Audio& TheAudio()
{
    static Audio audio;
    return audio;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return s;
}

std::vector<std::string> Words(const char* command)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = command; *p != '\0'; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

uint32_t Le32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Checks for an idle device once afterMs have passed, on our own thread's
// event loop; a later command's check replaces this one. Without an event
// loop the device stays open as long as the program runs.
void CheckIdleLater(Audio& a, int afterMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread())
        return;
    const unsigned check = ++a.idleCheck;
    QTimer::singleShot(afterMs, app, [check] {
        Audio& a = TheAudio();
        if (check != a.idleCheck || a.state != Audio::State::Open || !a.devices.empty())
            return; // a close of the music checks again
        if (!CloseAudioIfIdle())
            CheckIdleLater(a, kIdleRecheckMs); // the sound plays on
    });
}

void StopSound(Audio& a)
{
    Mix_HaltChannel(kSoundChannel);
    if (a.chunk != nullptr)
        Mix_FreeChunk(a.chunk);
    a.chunk = nullptr;
    // Silent now: the device may close.
    CheckIdleLater(a, kIdleCloseMs);
}

// Reads the file ourselves: a FIFO or a device must not block us, and only a
// regular file of a bounded size goes any further.
unsigned ReadMusicFile(const std::string& path, std::vector<unsigned char>& out)
{
    switch (ReadRegularFile(path.c_str(), std::size_t(kMaxMusicFileBytes), out)) {
    case ReadResult::Ok:
        return MCI_OK;
    case ReadResult::TooLarge:
        return MCIERR_INVALID_MIDI;
    case ReadResult::Missing:
    case ReadResult::NotRegular:
    case ReadResult::Unreadable:
        break;
    }
    return MCIERR_FILE_NOT_FOUND;
}

bool IsMidiName(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    const auto dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    return Lower(file.substr(dot)) == ".mid";
}

unsigned OpenMusic(const std::string& file, const std::string& alias)
{
    if (!IsMidiName(file))
        return MCIERR_UNKNOWN_DEVICE_TYPE;
    Audio& a = TheAudio();
    if (a.devices.count(alias) != 0)
        return MCIERR_ALIAS_IN_USE;
    if (!OpenAudioDevice() || !a.sequencer)
        return MCIERR_NO_DEVICE;

    MusicDevice device;
    if (const unsigned error = ReadMusicFile(file, device.bytes); error != MCI_OK)
        return error;
    // What the player cannot play in real time would hold the audio lock,
    // and every sound and music call with it, for as long as it works.
    if (!IsStandardMidiFile(device.bytes.data(), device.bytes.size())
        || !IsPlayableInRealTime(device.bytes.data(), device.bytes.size(), kRate, kBufferFrames))
        return MCIERR_INVALID_MIDI;
    SDL_RWops* rw = SDL_RWFromConstMem(device.bytes.data(), int(device.bytes.size()));
    if (rw == nullptr)
        return MCIERR_INVALID_MIDI;
    // The SoundFont's samples load in an OpenMP team as large as the machine,
    // whose idle threads then stay for the rest of the run; one thread
    // loads them sooner here than fifteen do.
    omp_set_num_threads(1);
    device.music = Mix_LoadMUSType_RW(rw, MUS_MID, 1);
    if (device.music == nullptr)
        return MCIERR_INVALID_MIDI;
    // The vector's buffer moves with it, so the music keeps pointing at it.
    a.devices.emplace(alias, std::move(device));
    return MCI_OK;
}

unsigned Open(const std::string& file, const std::string& alias)
{
    const unsigned error = OpenMusic(file, alias);
    Audio& a = TheAudio();
    // A refused file leaves nothing to play on the device it may have opened.
    if (error != MCI_OK && a.state == Audio::State::Open && a.devices.empty())
        CheckIdleLater(a, kIdleCloseMs);
    return error;
}

unsigned Play(const std::string& alias)
{
    Audio& a = TheAudio();
    const auto it = a.devices.find(alias);
    if (it == a.devices.end())
        return MCIERR_NOT_OPEN;
    // SDL_mixer has one music stream: a play restarts it from the beginning.
    if (Mix_PlayMusic(it->second.music, 1) != 0) {
        a.current = nullptr;
        return MCIERR_PLAY_FAILED;
    }
    a.current = it->second.music;
    return MCI_OK;
}

unsigned Stop(const std::string& alias)
{
    Audio& a = TheAudio();
    const auto it = a.devices.find(alias);
    if (it == a.devices.end())
        return MCIERR_NOT_OPEN;
    if (a.current == it->second.music) {
        Mix_HaltMusic();
        a.current = nullptr;
    }
    return MCI_OK;
}

unsigned Close(const std::string& alias)
{
    // A close stops first, as a stop would.
    if (const unsigned error = Stop(alias))
        return error;
    Audio& a = TheAudio();
    const auto it = a.devices.find(alias);
    Mix_FreeMusic(it->second.music);
    a.devices.erase(it);
    if (a.devices.empty()) {
        TheSynthLog().Flush();
        CheckIdleLater(a, 0);
    }
    return MCI_OK;
}

unsigned Execute(const char* command)
{
    if (command == nullptr)
        return MCIERR_UNKNOWN_COMMAND;
    const std::vector<std::string> w = Words(command);
    if (w.empty())
        return MCIERR_UNKNOWN_COMMAND;
    const std::string verb = Lower(w[0]);
    if (verb == "open" && w.size() == 4 && Lower(w[2]) == "alias")
        return Open(w[1], Lower(w[3]));
    if (verb == "play" && (w.size() == 2 || (w.size() == 3 && Lower(w[2]) == "notify")))
        return Play(Lower(w[1]));
    if (verb == "stop" && w.size() == 2)
        return Stop(Lower(w[1]));
    if (verb == "close" && w.size() == 2)
        return Close(Lower(w[1]));
    return MCIERR_UNKNOWN_COMMAND;
}

const char* ErrorText(unsigned error)
{
    switch (error) {
    case MCI_OK: return "The command was carried out.";
    case MCIERR_UNKNOWN_COMMAND: return "The multimedia command is not recognized.";
    case MCIERR_NOT_OPEN: return "No device is open under this alias.";
    case MCIERR_FILE_NOT_FOUND: return "The file cannot be found or read.";
    case MCIERR_INVALID_MIDI: return "The file is not a valid MIDI file.";
    case MCIERR_ALIAS_IN_USE: return "The alias is already in use. Use another alias.";
    case MCIERR_NO_DEVICE: return "No audio device is available.";
    case MCIERR_UNKNOWN_DEVICE_TYPE: return "No device plays files of this type.";
    case MCIERR_PLAY_FAILED: return "The device cannot play the file.";
    default: return nullptr;
    }
}

void DefaultBox(const std::string& text)
{
    // A box needs a widget application and its thread; otherwise say it plainly.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QMessageBox::critical(nullptr, QString(), QString::fromUtf8(text.c_str()));
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace

bool OpenAudioDevice()
{
    Audio& a = TheAudio();
    if (a.state == Audio::State::Open || a.state == Audio::State::Absent)
        return a.state == Audio::State::Open;
    a.state = Audio::State::Absent;
    if (!sdl::Load())
        return false;
    static const bool logRouted = [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, LogSynthMessage, nullptr);
        return true;
    }();
    (void)logRouted;
    // SDL would otherwise turn SIGINT and SIGTERM into events that nobody
    // reads, and the game would no longer end when the session asks it to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_SetTimidityCfg(kTimidityCfg);
    // MIDI is offered only when asked for before the device opens.
    a.sequencer = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
        return false;
    }
    Mix_AllocateChannels(1);
    a.state = Audio::State::Open;
    return true;
}

void CloseAudio() { TheAudio().Shut(); }

bool CloseAudioIfIdle()
{
    Audio& a = TheAudio();
    if (a.state != Audio::State::Open || !a.devices.empty() || Mix_Playing(-1) != 0)
        return false;
    a.CloseDevice();
    // The synthesiser's SoundFont and buffers, freed, would stay in the heap.
    malloc_trim(0);
    return true;
}

int sndPlaySoundA(const void* data, unsigned flags)
{
    if ((flags & SND_MEMORY) == 0 || (flags & SND_ASYNC) == 0)
        return 0;
    if (!OpenAudioDevice())
        return 0;
    Audio& a = TheAudio();
    if (data == nullptr) {
        StopSound(a);
        return 1;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    const std::size_t riff = Le32(p + 4);
    if (std::memcmp(p, "RIFF", 4) != 0 || riff < 4 || riff > kMaxWaveBytes
        || std::memcmp(p + 8, "WAVE", 4) != 0) {
        StopSound(a);
        return 0;
    }
    // Mix_LoadWAV_RW checks and copies the image; the caller's bytes are
    // free to go once we return.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(p, int(riff + 8)), 1);
    if (chunk == nullptr) {
        StopSound(a);
        return 0;
    }
    // On the one channel the new sound cuts the old one at this frame.
    if (Mix_PlayChannel(kSoundChannel, chunk, 0) < 0) {
        Mix_FreeChunk(chunk);
        StopSound(a);
        return 0;
    }
    if (a.chunk != nullptr)
        Mix_FreeChunk(a.chunk); // no longer on the channel
    a.chunk = chunk;
    // The chunk holds the device's own format: four bytes a frame.
    const long long soundMs = (long long)chunk->alen / 4 * 1000 / kRate;
    CheckIdleLater(a, int(std::min<long long>(soundMs, 1 << 30)) + kIdleCloseMs);
    return 1;
}

unsigned mciSendStringA(const char* command, char* returnBuffer, unsigned returnLength,
                        void* /*callback*/)
{
    if (returnBuffer != nullptr && returnLength > 0)
        returnBuffer[0] = '\0';
    return Execute(command);
}

bool mciExecute(const char* command)
{
    const unsigned error = mciSendStringA(command, nullptr, 0, nullptr);
    if (error == MCI_OK)
        return true;
    const std::string text = MciErrorText(error);
    Audio& a = TheAudio();
    if (a.box)
        a.box(text);
    else
        DefaultBox(text);
    return false;
}

bool mciGetErrorStringA(unsigned error, char* buffer, unsigned length)
{
    const char* text = ErrorText(error);
    if (buffer != nullptr && length > 0) {
        const std::size_t n = text == nullptr ? 0 : std::min<std::size_t>(std::strlen(text), length - 1);
        if (n > 0)
            std::memcpy(buffer, text, n);
        buffer[n] = '\0';
    }
    return text != nullptr;
}

std::string MciErrorText(unsigned error)
{
    const char* text = ErrorText(error);
    return text != nullptr ? text : "Unknown multimedia error.";
}

MciErrorBox SetMciErrorBox(MciErrorBox box)
{
    MciErrorBox previous = std::move(TheAudio().box);
    TheAudio().box = std::move(box);
    return previous;
}

} // namespace pg
