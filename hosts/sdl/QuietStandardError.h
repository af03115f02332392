#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace kirra {

namespace hosts {

// Some of SDL's back ends write their complaints straight to standard error
// while SDL tries them in turn (no sound card, no display server). Where the
// host copes with their absence itself, the complaints are kept off the
// user's terminal for as long as one of these lives.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError()
    {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

}  // namespace hosts

}  // namespace kirra
