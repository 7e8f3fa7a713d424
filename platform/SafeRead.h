#pragma once
// Reading a whole file whose name we do not trust (a player's folder):
// whatever lies under the name, nothing blocks. The name is opened without
// blocking and the opened descriptor is checked, so a swap between a check
// and the open cannot hand us a pipe or a device.

#include <cstddef>
#include <vector>

namespace pg {

enum class ReadResult {
    Ok,
    Missing,    // nothing under that name (or a folder on the way is none)
    NotRegular, // a folder, a pipe, a socket or a device
    TooLarge,   // more than the bound
    Unreadable, // there, but it cannot be opened or read (see the errno)
};

// The whole of the regular file at `path` (bytes, as the system names it)
// into `out`, when it holds at most `maxBytes`. `error`, if given, gets the
// errno of a failed open or read. `out` is left empty unless Ok.
ReadResult ReadRegularFile(const char* path, std::size_t maxBytes, std::vector<unsigned char>& out,
                           int* error = nullptr);

} // namespace pg
