/*
 * Opens the file once and does all checks and reads through that one descriptor. The size from
 * fstat gives an early refusal and a first buffer size; the bytes actually read decide the rest.
 * Every failure leaves through one lambda that closes, reports and empties the output.
 */
#include "platform/SafeRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pg {

ReadResult ReadRegularFile(const char* path, std::size_t maxBytes, std::vector<unsigned char>& out,
                           int* error)
{
    out.clear();
    // `code` is a by-value argument, so errno is captured before close() can overwrite it.
    auto fail = [&](ReadResult result, int fd, int code) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = code;
        out.clear();
        return result;
    };
    // Non-blocking: opening a pipe with no writer, or a device, returns at once.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return fail(code == ENOENT || code == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable, -1, code);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(ReadResult::Unreadable, fd, errno);
    if (!S_ISREG(st.st_mode))
        return fail(ReadResult::NotRegular, fd, 0);
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return fail(ReadResult::TooLarge, fd, 0);
    // One byte past the bound tells a file that grew while we read it.
    out.resize(std::min<std::size_t>(std::size_t(st.st_size), maxBytes) + 1);
    std::size_t got = 0;
    for (;;) {
        // With maxBytes 100 and 40 bytes reported, the buffer can go 41, 82, 101; filling 101
        // means too large. A full buffer must grow first: a read of 0 bytes would look like end of
        // file.
        if (got == out.size()) {
            if (got > maxBytes)
                return fail(ReadResult::TooLarge, fd, 0);
            out.resize(std::min(maxBytes + 1, out.size() * 2));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(ReadResult::Unreadable, fd, errno);
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (got > maxBytes)
        return fail(ReadResult::TooLarge, -1, 0);
    // Cuts off the spare byte and any unused growth.
    out.resize(got);
    return ReadResult::Ok;
}

} // namespace pg
