#pragma once

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace quilla::testing {

// A full disk, as far as this process can tell: while it lives, no file may
// grow beyond `bytes`, and a write that would fails with EFBIG (the signal the
// system sends for it is ignored, so the write reports the failure instead).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) {
            throw std::runtime_error("cannot read the file size limit");
        }
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, saved_.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
            std::signal(SIGXFSZ, previousHandler_);
            throw std::runtime_error("cannot set a file size limit");
        }
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace quilla::testing
