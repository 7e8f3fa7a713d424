#include "platform/SdlMixer.h"

#include <dlfcn.h>

#include <initializer_list>
#include <type_traits>

namespace pg::sdl {

namespace {

constexpr unsigned kCount = unsigned(Fn::Count);

struct Entry {
    Library library;
    const char* name;
};

constexpr Entry kEntries[] = {
#define PG_SDL_ENTRY(library, name) {Library::library, #name},
    PG_SDL_FUNCTIONS(PG_SDL_ENTRY)
#undef PG_SDL_ENTRY
};
static_assert(sizeof kEntries / sizeof kEntries[0] == kCount);

const char* libraryNames[] = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libfluidsynth.so.3",
                               "libgomp.so.1"};
constexpr int kLibraries = sizeof libraryNames / sizeof libraryNames[0];

struct Table {
    bool loaded = false;
    void* address[kCount] = {};
};
// The audio shuts down from a destructor at exit, after this table's own
// turn: it must have nothing to destroy.
static_assert(std::is_trivially_destructible_v<Table>);

Table Resolve()
{
    Table t;
    void* handle[kLibraries] = {};
    // Never closed: the audio shuts down at exit, after everything else.
    handle[int(Library::Sdl)] = dlopen(libraryNames[int(Library::Sdl)], RTLD_NOW | RTLD_LOCAL);
    handle[int(Library::Mixer)] = dlopen(libraryNames[int(Library::Mixer)], RTLD_NOW | RTLD_LOCAL);
    // Only the synthesiser (and its OpenMP runtime) the mixer itself loaded
    // is of any use to us.
    if (handle[int(Library::Mixer)] != nullptr)
        for (Library l : {Library::Synth, Library::Omp})
            handle[int(l)] = dlopen(libraryNames[int(l)], RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);

    bool complete = handle[int(Library::Sdl)] != nullptr && handle[int(Library::Mixer)] != nullptr;
    for (unsigned i = 0; complete && i < kCount; ++i) {
        void* h = handle[int(kEntries[i].library)];
        t.address[i] = h != nullptr ? dlsym(h, kEntries[i].name) : nullptr;
        const bool optional = kEntries[i].library == Library::Synth || kEntries[i].library == Library::Omp;
        if (t.address[i] == nullptr && !optional)
            complete = false;
    }
    // Half a library is no library: nothing gets called.
    if (!complete)
        return Table{};
    t.loaded = true;
    return t;
}

const Table& TheTable()
{
    static const Table table = Resolve();
    return table;
}

} // namespace

bool Load() { return TheTable().loaded; }

void* Address(Fn fn)
{
    const unsigned i = unsigned(fn);
    return i < kCount ? TheTable().address[i] : nullptr;
}

void UseLibraries(const char* sdl, const char* mixer, const char* synth)
{
    const char* names[] = {sdl, mixer, synth};
    for (int i = 0; i < 3; ++i)
        if (names[i] != nullptr)
            libraryNames[i] = names[i];
}

} // namespace pg::sdl
