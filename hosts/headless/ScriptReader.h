#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "hosts/headless/ScriptLine.h"

namespace kirra {

namespace hosts {

// Reads a script one line at a time, as Script describes its syntax, so that
// only the line being read is in memory whatever the script's length.
//
// A file is read in two passes: CheckAll reads it through, so that a bad line
// anywhere stops the run before the program starts, and then goes back to the
// first line for the pass that plays it. A source that cannot go back
// (standard input, a pipe) is copied into an unnamed temporary file as the
// first pass reads it, and the second pass reads the copy.
class ScriptReader {
public:
    // Reads `text`, which must outlive the reader; `sourceName` names it in
    // messages.
    ScriptReader(std::string_view text, std::string sourceName);

    // Reads the file at `path`, or standard input for "-". Throws ScriptError
    // when the file cannot be opened.
    explicit ScriptReader(const std::string& path);

    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // The next line that stands for steps, or nothing after the last one.
    // Throws ScriptError naming the line for a bad line, and naming the file
    // when reading fails.
    std::optional<ScriptLine> Next();

    // Reads every line to the end, checking each, and goes back to the
    // first. Throws ScriptError as Next does. `each`, when given, sees every
    // line that stands for steps, in order, and may refuse one by throwing
    // a ScriptError itself (a line writing a file it must not).
    void CheckAll(const std::function<void(const ScriptLine&)>& each = {});

    // How messages name the source.
    [[nodiscard]] const std::string& SourceName() const { return sourceName_; }

private:
    // The next line's text into `line`; false at the end.
    bool ReadLine(std::string& line);
    // More bytes into the buffer; false at the end.
    bool Fill();
    void CountLine();
    void Restart();
    // The source as a message names it.
    [[nodiscard]] std::string Described() const;
    [[noreturn]] void FailRead(int error) const;
    [[noreturn]] void FailCopy(int error) const;

    std::string sourceName_;
    std::string path_;              // for messages about reading; empty for text
    std::string_view text_;         // a text source
    std::FILE* file_ = nullptr;     // a file source
    bool ownsFile_ = false;         // standard input is not closed here
    bool canRewind_ = false;        // a regular file goes back by seeking
    off_t start_ = 0;               // to where the script starts
    std::FILE* copy_ = nullptr;     // what the first pass read, when it cannot
    bool copying_ = false;

    std::vector<char> buffer_;
    std::string_view unread_;       // of the text or the buffer
    bool textGiven_ = false;        // the text source gives one chunk, the whole
    bool afterCr_ = false;          // a CR ended the last line: an LF next is part of it
    bool atEnd_ = false;
    int lineNumber_ = 0;
    std::size_t stepLines_ = 0;     // lines read so far that hold steps
};

}  // namespace hosts

}  // namespace kirra
