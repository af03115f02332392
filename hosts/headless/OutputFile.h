#pragma once

#include <string>
#include <string_view>

namespace kirra {

namespace hosts {

// A file the run writes (a screenshot, a dump, a recording), made so that a
// write that fails can never cost the user what the path named before.
//
// A regular file, or a path where nothing is yet, is written as a new file
// beside its target and renamed over it only when the whole of it is written,
// keeping the target's permissions; a file the user may not write (as an
// open for writing would find it) is refused and left as it is, though its
// folder would let a new file take its place;
// a failure removes that new file and nothing else, leaving the target as it
// was. A path through a symbolic link replaces the file the link leads to,
// and the link stays. A character device or a pipe (/dev/null, /dev/stdout, a
// FIFO) is written into as it is, since there is no file to replace and
// nothing there can be lost; anything else (a folder, a block device, a
// socket) is refused, and left as it is.
//
// Each operation returns an empty string on success, else the reason it
// failed; after a failure the file takes no more writes.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts writing what `path` will hold.
    std::string Open(const std::string& path);

    // Starts writing straight into `path`, which is created or emptied: for
    // a scratch file of the host's own that no user named and others read
    // while it grows (the page's recorded session).
    std::string OpenInPlace(const std::string& path);

    // Appends `bytes`; they reach the file at once, so that what a run has
    // written is on disk even if the run is killed.
    std::string Write(std::string_view bytes);

    // Ends the writing: the new file takes the target's place. The first
    // failure of Open, Write or Commit is the one returned.
    std::string Commit();

    // Whether Open succeeded and Commit has not yet been called.
    [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }

    // Opens, writes `bytes` and commits.
    static std::string WriteWhole(const std::string& path, std::string_view bytes);

private:
    // Closes the descriptor and removes the new file, if there is one.
    void Abandon();

    int descriptor_ = -1;
    std::string target_;     // the path the new file is renamed to; empty when written in place
    std::string temporary_;  // the new file beside it
    std::string error_;
};

}  // namespace hosts

}  // namespace kirra
