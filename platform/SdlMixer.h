#pragma once
// SDL2 and SDL2_mixer, loaded when the audio first opens instead of before
// main: the mixer brings some forty libraries (synthesiser, sound servers,
// codecs) that cost start-up time and memory a game without sound never needs.
//
// The installed headers give the types and constants only. Every function the
// audio code calls is listed once below; in namespace pg each name is an
// object that calls the function resolved with dlsym, so the calling code
// keeps the library's names and its own call syntax.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <omp.h>

#include <type_traits>

// X(library, function): one line per function called. Sdl and Mixer are
// needed for any audio; Synth (the mixer's own FluidSynth, when it has one)
// and Omp (the OpenMP runtime that synthesiser brings) are optional.
#define PG_SDL_FUNCTIONS(X)        \
    X(Sdl, SDL_SetHint)            \
    X(Sdl, SDL_InitSubSystem)      \
    X(Sdl, SDL_QuitSubSystem)      \
    X(Sdl, SDL_WasInit)            \
    X(Sdl, SDL_Quit)               \
    X(Sdl, SDL_RWFromConstMem)     \
    X(Mixer, Mix_Init)             \
    X(Mixer, Mix_Quit)             \
    X(Mixer, Mix_SetTimidityCfg)   \
    X(Mixer, Mix_OpenAudio)        \
    X(Mixer, Mix_CloseAudio)       \
    X(Mixer, Mix_AllocateChannels) \
    X(Mixer, Mix_LoadWAV_RW)       \
    X(Mixer, Mix_FreeChunk)        \
    X(Mixer, Mix_PlayChannel)      \
    X(Mixer, Mix_HaltChannel)      \
    X(Mixer, Mix_LoadMUSType_RW)   \
    X(Mixer, Mix_FreeMusic)        \
    X(Mixer, Mix_PlayMusic)        \
    X(Mixer, Mix_HaltMusic)        \
    X(Mixer, Mix_Playing)          \
    X(Synth, fluid_set_log_function) \
    X(Omp, omp_set_num_threads)

namespace pg {
namespace sdl {

enum class Library { Sdl, Mixer, Synth, Omp };

enum class Fn : unsigned {
#define PG_SDL_ENUM(library, name) name,
    PG_SDL_FUNCTIONS(PG_SDL_ENUM)
#undef PG_SDL_ENUM
    Count
};

// Opens the libraries and resolves every listed function, the first time it
// is called (from any thread); later calls give the same answer. False when a
// needed library or function is missing: then every call is a no-op that
// returns zero or null, and the audio has no device.
bool Load();

// The function's address, or null. Loads first.
void* Address(Fn fn);

// The names Load opens, replaced before the first Load (tests). A null
// keeps the name as it is.
void UseLibraries(const char* sdl, const char* mixer, const char* synth);

template <typename Pointer, Fn F>
struct Function;

// noexcept too: the OpenMP runtime declares its functions so.
template <typename R, typename... Args, bool NoExcept, Fn F>
struct Function<R (*)(Args...) noexcept(NoExcept), F> {
    R operator()(Args... args) const
    {
        if (void* p = Address(F))
            return reinterpret_cast<R (*)(Args...)>(p)(args...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
    // Whether the function was found (an optional one may be missing).
    explicit operator bool() const { return Address(F) != nullptr; }
};

} // namespace sdl

// Objects, not functions: a call by the plain name finds these before the
// headers' declarations, and argument-dependent lookup stays out of it.
#define PG_SDL_DECLARE(library, name) \
    inline constexpr sdl::Function<decltype(&::name), sdl::Fn::name> name{};
PG_SDL_FUNCTIONS(PG_SDL_DECLARE)
#undef PG_SDL_DECLARE

} // namespace pg
