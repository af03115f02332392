#include "hosts/headless/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kirra {

namespace hosts {

namespace {

// Names tried for the new file before giving up: another process writing
// beside the same target may hold one.
constexpr int temporaryAttempts = 100;

std::string Reason(int error) { return std::strerror(error); }

// The file a path leads to once every symbolic link is followed.
std::string Resolved(const std::string& path)
{
    // realpath allocates the result with malloc, so it is released with free. When it fails the
    // path is used as given.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

}  // namespace

OutputFile::~OutputFile()
{
    Abandon();
}

std::string OutputFile::Open(const std::string& path)
{
    Abandon();
    error_.clear();
    target_.clear();
    if (path.empty()) return error_ = "no file name";

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode))) {
        // Without a reader a pipe would hold the run for ever: that is an
        // error, found without waiting.
        descriptor_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (descriptor_ < 0) return error_ = errno == ENXIO ? "nothing reads the pipe" : Reason(errno);
        ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
        return {};
    }
    if (exists && S_ISDIR(existing.st_mode)) return error_ = "it is a folder";
    if (exists && !S_ISREG(existing.st_mode)) return error_ = "it is not a file";

    const std::filesystem::path target = exists ? Resolved(path) : path;
    if (!target.has_filename()) return error_ = "it is a folder";
    // Replacing a file takes only the right to write its folder, but the
    // user must not gain by it what an open for writing would refuse: the
    // file's own permissions decide, as the system checks them for this
    // process's effective user and groups (a read-only file system too).
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return error_ = Reason(errno);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string() + ".kirra-" +
                             std::to_string(::getpid()) + "-";
    static unsigned made = 0;
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        const std::string candidate = stem + std::to_string(++made);
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            temporary_ = candidate;
            target_ = target.string();
            // A replaced file keeps the permissions it had.
            if (exists) (void)::fchmod(descriptor_, existing.st_mode & 07777);
            return {};
        }
        if (errno != EEXIST) return error_ = Reason(errno);
    }
    return error_ = "no free name for a new file beside it";
}

std::string OutputFile::OpenInPlace(const std::string& path)
{
    Abandon();
    error_.clear();
    target_.clear();
    if (path.empty()) return error_ = "no file name";
    descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor_ < 0) return error_ = Reason(errno);
    return {};
}

std::string OutputFile::Write(std::string_view bytes)
{
    if (!error_.empty()) return error_;
    if (descriptor_ < 0) return error_ = "the file is not open";
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            // Commit removes the new file; until then the file is still
            // open, and takes no more.
            return error_ = Reason(errno);
        }
        // A write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
        // other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string OutputFile::Commit()
{
    if (!error_.empty() || descriptor_ < 0) {
        // Abandon leaves error_ alone, so the earliest reason is still there to return.
        Abandon();
        return error_.empty() ? "the file is not open" : error_;
    }
    const int descriptor = descriptor_;
    // Cleared before closing, so that the destructor cannot close the same number again.
    descriptor_ = -1;
    if (::close(descriptor) != 0) error_ = Reason(errno);
    // The rename waits for a clean close, which can still report a failed write. Without a
    // temporary name there is nothing to rename.
    if (error_.empty() && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        error_ = Reason(errno);
    if (!error_.empty() && !temporary_.empty()) (void)::unlink(temporary_.c_str());
    temporary_.clear();
    return error_;
}

std::string OutputFile::WriteWhole(const std::string& path, std::string_view bytes)
{
    OutputFile file;
    // On an early return the destructor removes the unfinished file.
    if (std::string error = file.Open(path); !error.empty()) return error;
    if (std::string error = file.Write(bytes); !error.empty()) return error;
    return file.Commit();
}

void OutputFile::Abandon()
{
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) (void)::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace hosts

}  // namespace kirra
