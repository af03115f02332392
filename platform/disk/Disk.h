#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kirra {

namespace pc {

// The PC's disk: the real computer's files, as a program on the PC reads
// and writes them, its text in code page 437 and the files' in UTF-8 (in a
// page, the page's own files, which the browser keeps in memory). Each
// returns an empty string on success, else the reason in a few plain words
// ("there is no such file", "it is a folder", ...), fit to show the user.

// Reads the whole of the regular file at `path` into `text`, in code page
// 437. A file over `limit` bytes, one that is not UTF-8 or holds a
// character the PC has no byte for, a folder, a device or a missing file is
// refused and `text` left as it was.
[[nodiscard]] std::string ReadTextFile(std::string_view path, std::size_t limit, std::string& text);

// Writes `text` (code page 437) as the whole of the file at `path`, in
// UTF-8, so that a failure never costs what the file held: a new file
// beside it, renamed over it once all of it is written, keeping the old
// file's permissions (through a symbolic link, the file it leads to). A
// file the user may not write is refused, though its folder would let a new
// one take its place, and so are a folder and anything not a regular file.
// The host hears of each file written (a page offers it as a download).
[[nodiscard]] std::string WriteTextFile(std::string_view path, std::string_view text);

}  // namespace pc

}  // namespace kirra
