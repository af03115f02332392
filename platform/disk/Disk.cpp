#include "platform/disk/Disk.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/clipboard/CodePage437.h"

namespace kirra {

namespace pc {

namespace {

// Names tried for the new file: another program saving beside the same
// file may hold one.
constexpr int temporaryAttempts = 100;

std::string Reason(int error)
{
    if (error == ENOENT) return "there is no such file or folder";
    if (error == EACCES || error == EPERM) return "permission denied";
    if (error == EROFS) return "the disk is read-only";
    if (error == ENOSPC) return "the disk is full";
    return std::strerror(error);
}

// Plain POSIX calls, no file streams or filesystem library: the page's
// build would grow by both.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }
    // Closes it, with what close says.
    int Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

// The file a path leads to once every symbolic link is followed.
std::string Resolved(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

std::string WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Reason(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace

std::string ReadTextFile(std::string_view path, std::size_t limit, std::string& text)
{
    if (path.empty()) return "no file name";
    const std::string name(path);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return errno == ENOENT ? "there is no such file" : Reason(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    // A device or a pipe might never end.
    if (!S_ISREG(info.st_mode)) return "it is not a file";
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return "it is larger than " + std::to_string(limit / 1024) + " KB";
    Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) return Reason(errno);
    // The size may have changed since; one byte over the limit tells.
    std::string bytes(limit + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason(errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) return "it is larger than " + std::to_string(limit / 1024) + " KB";
    bytes.resize(got);
    std::optional<std::string> converted = CodePage437::FromUtf8(bytes);
    if (!converted) return "it holds characters the PC cannot show";
    text = std::move(*converted);
    return {};
}

std::string WriteTextFile(std::string_view path, std::string_view text)
{
    if (path.empty()) return "no file name";
    const std::string name(path);
    struct stat existing {};
    const bool exists = ::stat(name.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return "it is a folder";
    if (exists && !S_ISREG(existing.st_mode)) return "it is not a file";
    if (!exists && errno != ENOENT) return Reason(errno);
    const std::string target = exists ? Resolved(name) : name;
    if (target.ends_with('/')) return "it is a folder";
    // Replacing a file takes only the right to write its folder; the file's
    // own permissions decide, as an open for writing would.
    if (exists && ::access(target.c_str(), W_OK) != 0) return Reason(errno);

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string stem = folder + "." + base + ".kirra-" + std::to_string(::getpid()) + "-";
    static unsigned made = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < temporaryAttempts && fd < 0; ++attempt) {
        temporary = stem + std::to_string(++made);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Reason(errno);
    }
    if (fd < 0) return "no free name for a new file beside it";
    Descriptor file(fd);
    if (exists) (void)::fchmod(file.Get(), existing.st_mode & 07777);
    std::string error = WriteAll(file.Get(), CodePage437::ToUtf8(text));
    // On the disk before it takes the old file's place, so a crash leaves
    // one whole file or the other.
    if (error.empty() && ::fsync(file.Get()) != 0 && errno != EINVAL) error = Reason(errno);
    if (file.Close() != 0 && error.empty()) error = Reason(errno);
    if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) error = Reason(errno);
    if (!error.empty()) {
        (void)::unlink(temporary.c_str());
        return error;
    }
    Machine::Current().host().FileWritten(name);
    return {};
}

}  // namespace pc

}  // namespace kirra
