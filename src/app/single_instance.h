#pragma once

#include <QLockFile>
#include <memory>

namespace lotto {

// Decides whether this copy of the program may run: only one copy per user at a time. The
// lock lives in the per-user runtime directory and is released when the holder exits; a copy
// that died without releasing it does not block the next start.
class SingleInstance
{
public:
    SingleInstance();
    bool isFirst() const { return lock_ && lock_->isLocked(); }

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace lotto
