#pragma once
// One running copy per user: an advisory lock on a file in the user's
// private runtime folder, held for the life of the process. The kernel
// drops it when its holder dies, so a crash leaves nothing stale.

#include <QString>

namespace pg {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another live copy holds the lock. Where there is no
    // way to lock, the game runs without it and says so on stderr, once.
    bool Acquire();
    // Where the lock lives; empty when no private folder could be had.
    static QString LockPath();

private:
    int fd_ = -1;
};

} // namespace pg
