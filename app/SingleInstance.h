#pragma once
// One running copy per user: a lock in the user's private runtime folder,
// held for the life of the process and recovered when its holder died.

#include <QString>
#include <memory>

class QLockFile;

namespace pg {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    // False when another copy holds the lock.
    bool Acquire();
    // Where the lock lives; empty when no private folder could be had.
    static QString LockPath();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace pg
