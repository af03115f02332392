/*
 * Turns script text, from memory, a named file or standard input, into checked ScriptLine values,
 * one line per call. Bytes arrive in chunks, are cut into lines whatever line ending they use, and
 * each line goes to a short-lived parser that either yields a ScriptLine, yields nothing for
 * blanks and comments, or throws a ScriptError naming the source and line. A full checking pass
 * can run first, after which the reader rewinds so the same lines are read again to be played.
 * Input that cannot be rewound is copied to a temporary file during that pass, and the copy is
 * what gets played.
 */
#include "hosts/headless/ScriptReader.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

#include "platform/clock/CalendarTime.h"

#include <sys/stat.h>
#include <sys/types.h>

#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptError.h"

namespace kirra {

namespace hosts {

namespace {

// Used when a drag line has no STEPS argument, so "drag 0 0 80 40" makes 8 moves between press and
// release.
constexpr std::uint16_t defaultDragSteps = 8;

// More words than any line takes: the rest are counted, not kept.
constexpr std::size_t keptWords = 6;

// Ties a chord's modifier name to its two uses: `modifier` picks the keystroke in the BIOS lookup,
// and `flag` is the bit held in the shift flags while that keystroke is played.
struct Modifier {
    const char* name;
    pc::KeyModifier modifier;
    std::uint8_t flag;
};

// Left Shift stands for "a Shift key": the program cannot tell them apart.
constexpr std::array<Modifier, 3> modifiers = {{
    {"shift", pc::KeyModifier::shift, pc::leftShiftFlag},
    {"ctrl", pc::KeyModifier::ctrl, pc::ctrlFlag},
    {"alt", pc::KeyModifier::alt, pc::altFlag},
}};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast matters: std::tolower is undefined for a negative value, which a plain char above
    // 127 may be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Built piece by piece: GCC 12's optimiser misreads "'" + string as a copy
// onto itself.
std::string Quoted(std::string_view word)
{
    std::string quoted(1, '\'');
    quoted += ScriptError::Excerpt(word);
    quoted += '\'';
    return quoted;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first few words of a line, and how many there are in all.
struct Words {
    // Views into the text given to the constructor, so that text must outlive them. Six places
    // hold the keyword and the five arguments of the longest command, drag.
    std::array<std::string_view, keptWords> kept{};
    std::size_t count = 0;

    explicit Words(std::string_view text)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && IsBlank(text[i])) ++i;
            const std::size_t start = i;
            while (i < text.size() && !IsBlank(text[i])) ++i;
            // Only blanks were left, as after the last word of a line with trailing spaces: no
            // word is counted and the outer loop ends.
            if (i == start) continue;
            if (count < kept.size()) kept[count] = text.substr(start, i - start);
            // Counts past the kept words too, so that the message about a wrong number of
            // arguments gives the true number.
            ++count;
        }
    }
};

// Reads one script line into a checked line; knows where it is for its
// messages.
class LineParser {
public:
    // `stepsSeen` is how many lines with steps came before this one.
    LineParser(std::string_view sourceName, int line, std::size_t stepsSeen)
        : sourceName_(sourceName), line_(line), stepsSeen_(stepsSeen)
    {
    }

    // The line `text` stands for; empty for a blank line or a comment.
    std::optional<ScriptLine> Parse(std::string_view text)
    {
        // Leaves parsed_ empty when the line holds no step. The result is moved out, so a parser
        // serves for one line only.
        Read(text);
        return std::move(parsed_);
    }

private:
    void Read(std::string_view text)
    {
        // A type line keeps everything after its keyword, '#' included.
        std::size_t start = 0;
        while (start < text.size() && IsBlank(text[start])) ++start;
        std::size_t end = start;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        // Must come before the line is split into words, which would cut the text at '#' and lose
        // its blanks. The keyword is matched in any letter case.
        if (end - start == 4 && Lower(text.substr(start, 4)) == "type") {
            std::string_view rest = text.substr(end);
            // Only one blank goes, so further ones are typed: "type  a" with two spaces types a
            // space and then an a.
            if (!rest.empty()) rest.remove_prefix(1);  // the one separator
            ParseType(rest);
            return;
        }

        // A '#' starts a comment even inside a word, so a file name in a script cannot contain
        // one. When there is none, find gives npos and the whole line is taken.
        const Words words(text.substr(0, text.find('#')));
        if (words.count == 0) return;
        const std::string keyword = Lower(words.kept[0]);
        const std::size_t argCount = words.count - 1;
        // From a pointer and a count, which every standard library of C++20 takes.
        const std::span<const std::string_view> args(words.kept.data() + 1, std::min(argCount, keptWords - 1));

        if (keyword == "move") {
            // In each branch the count is checked before args is indexed, since a span does not
            // check its bounds and may be shorter than the branch needs.
            Arity(argCount, 2, 2, "move X Y");
            ScriptLine line = NewLine(ScriptLine::Kind::move);
            line.x1 = Coordinate(args[0]);
            line.y1 = Coordinate(args[1]);
            parsed_ = std::move(line);
        } else if (keyword == "press" || keyword == "release" || keyword == "rpress" ||
                   keyword == "rrelease") {
            Arity(argCount, 0, 2, keyword + " [X Y]");
            // Arity only knows a lowest and a highest count, so the one between them is turned
            // down here.
            if (argCount == 1) Fail("'" + keyword + "' takes both X and Y or neither");
            ScriptLine line = NewLine(ScriptLine::Kind::button);
            line.button = (keyword == "rpress" || keyword == "rrelease") ? pc::MouseButton::right : pc::MouseButton::left;
            // True for "press" and "rpress"; "release" and "rrelease" end differently.
            line.down = keyword.ends_with("press");
            if (argCount == 2) {
                line.hasPosition = true;
                line.x1 = Coordinate(args[0]);
                line.y1 = Coordinate(args[1]);
            }
            parsed_ = std::move(line);
        } else if (keyword == "click") {
            Arity(argCount, 2, 2, "click X Y");
            ScriptLine line = NewLine(ScriptLine::Kind::click);
            line.x1 = Coordinate(args[0]);
            line.y1 = Coordinate(args[1]);
            parsed_ = std::move(line);
        } else if (keyword == "drag") {
            Arity(argCount, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
            ScriptLine line = NewLine(ScriptLine::Kind::drag);
            line.x1 = Coordinate(args[0]);
            line.y1 = Coordinate(args[1]);
            line.x2 = Coordinate(args[2]);
            line.y2 = Coordinate(args[3]);
            line.count = argCount == 5 ? static_cast<std::uint16_t>(Number(args[4], 1, maxUnsigned))
                                       : defaultDragSteps;
            parsed_ = std::move(line);
        } else if (keyword == "key") {
            Arity(argCount, 1, 1, "key CHORD");
            ParseKey(args[0]);
        } else if (keyword == "wait") {
            Arity(argCount, 1, 1, "wait MS");
            ScriptLine line = NewLine(ScriptLine::Kind::wait);
            line.ms = static_cast<std::uint16_t>(Number(args[0], 0, maxUnsigned));
            parsed_ = std::move(line);
        } else if (keyword == "screenshot") {
            Arity(argCount, 1, 2, "screenshot FILE [nocursor]");
            ScriptLine line = NewLine(ScriptLine::Kind::screenshot);
            // Copied into the line, because the view points into text that is gone once the next
            // line is read.
            line.text = std::string(args[0]);
            if (argCount == 2) {
                if (Lower(args[1]) != "nocursor") {
                    Fail("expected 'nocursor' after the file name, not " + Quoted(args[1]));
                }
                line.withCursor = false;
            }
            parsed_ = std::move(line);
        } else if (keyword == "clock") {
            Arity(argCount, 1, 1, "clock YYYY-MM-DDTHH:MM:SS[.mmm]");
            // A recording starts with the moment its window's clock showed,
            // so a replay's clock shows the same; it means nothing later.
            if (stepsSeen_ > 0) Fail("'clock' comes before every other step of the script");
            ScriptLine line = NewLine(ScriptLine::Kind::clock);
            line.moment = Moment(args[0]);
            parsed_ = std::move(line);
        } else if (keyword == "dump") {
            Arity(argCount, 1, 1, "dump FILE");
            ScriptLine line = NewLine(ScriptLine::Kind::dump);
            line.text = std::string(args[0]);
            parsed_ = std::move(line);
        } else {
            Fail("unknown command " + Quoted(words.kept[0]));
        }
    }

    // The top of what ScriptLine's 16-bit `count` and `ms` can hold, 65535, which makes the
    // narrowing casts lossless and limits one wait to about 65 seconds.
    static constexpr long maxUnsigned = std::numeric_limits<std::uint16_t>::max();

    [[noreturn]] void Fail(const std::string& problem) const
    {
        // Gives messages of the form "name:12: problem". Being a throw, it lets callers go on as
        // if the value they checked were good.
        throw ScriptError(std::string(sourceName_) + ":" + std::to_string(line_) + ": " + problem);
    }

    void Arity(std::size_t count, std::size_t least, std::size_t most, const std::string& usage) const
    {
        if (count < least || count > most) {
            Fail("expected '" + usage + "', got " + std::to_string(count) +
                 (count == 1 ? " argument" : " arguments"));
        }
    }

    // YYYY-MM-DDTHH:MM:SS with milliseconds after a point, or none.
    std::int64_t Moment(std::string_view word) const
    {
        const std::size_t point = word.find('.');
        // Only the part before the point is parsed here; without a point, npos makes it the whole
        // word.
        const auto time = pc::CalendarTime::Parse(word.substr(0, point));
        if (!time) Fail("expected a moment YYYY-MM-DDTHH:MM:SS[.mmm] from 1980 to 2099, not " + Quoted(word));
        std::int64_t ms = 0;
        if (point != std::string_view::npos) {
            const std::string_view digits = word.substr(point + 1);
            if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos)
                Fail("expected one to three digits of milliseconds after the point, not " + Quoted(word));
            // Missing digits count as zeros on the right, as in a decimal fraction: ".5" runs 5,
            // 50, 500 and gives 500 ms, while ".05" gives 50 ms.
            for (std::size_t i = 0; i < 3; ++i) ms = ms * 10 + (i < digits.size() ? digits[i] - '0' : 0);
        }
        return time->Moment() + ms;
    }

    ScriptLine NewLine(ScriptLine::Kind kind) const
    {
        ScriptLine line;
        line.kind = kind;
        line.line = line_;
        return line;
    }

    long Number(std::string_view word, long least, long most) const
    {
        long value = 0;
        const auto* first = word.data();
        const auto* last = word.data() + word.size();
        // from_chars takes no leading blank or '+', and stops at the first character that does not
        // fit, so "12x" leaves ptr short of the end.
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // A number too big for long still counts as whole, so it is reported as out of range and
        // not as a bad number.
        const bool whole = ec != std::errc::invalid_argument && ptr == last;
        if (!whole) Fail("bad number " + Quoted(word));
        // The error code is tested as well as the limits, because value stays 0 on overflow and 0
        // may lie within them.
        if (ec == std::errc::result_out_of_range || value < least || value > most) {
            Fail("number " + Quoted(word) + " out of range " + std::to_string(least) + ".." + std::to_string(most));
        }
        return value;
    }

    std::int16_t Coordinate(std::string_view word) const
    {
        // Negative positions and ones beyond the screen pass; only what fits in 16 bits, -32768 to
        // 32767, is checked here.
        return static_cast<std::int16_t>(Number(word, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max()));
    }

    // Walks the chord from left to right: each part followed by '+' must be a modifier, and the
    // last part must be a key. For "ctrl+alt+x" the flags collect both bits, strongest ends as
    // alt, and x is looked up with alt alone.
    void ParseKey(std::string_view chord)
    {
        std::uint8_t flags = 0;
        pc::KeyModifier strongest = pc::KeyModifier::none;
        std::size_t start = 0;
        while (true) {
            const std::size_t plus = chord.find('+', start);
            const std::string_view part = chord.substr(start, plus == std::string_view::npos ? plus : plus - start);
            // Catches "ctrl+", "+x" and "ctrl++x", each of which has nothing on one side of a '+'.
            if (part.empty()) Fail("bad key chord " + Quoted(chord));
            const std::string lowered = Lower(part);
            if (plus == std::string_view::npos) {
                if (!pc::BiosKeyboard::KnownKey(lowered)) {
                    Fail("unknown key name " + Quoted(part) + " (names: " + Script::keyNames + ")");
                }
                ScriptLine line = NewLine(ScriptLine::Kind::key);
                // The name is known, yet the keystroke can still be empty for a combination the
                // BIOS ignores; the pacer then shows the program only the modifiers.
                line.stroke = pc::BiosKeyboard::Lookup(lowered, strongest);
                line.shiftFlags = flags;
                parsed_ = std::move(line);
                return;
            }
            const Modifier* found = nullptr;
            for (const auto& m : modifiers) {
                if (lowered == m.name) found = &m;
            }
            if (found == nullptr) Fail("unknown modifier " + Quoted(part) + " in " + Quoted(chord));
            // Or-ing makes a repeated modifier harmless: "shift+shift+a" equals "shift+a".
            flags = static_cast<std::uint8_t>(flags | found->flag);
            // Alt outranks Ctrl, which outranks Shift, in what the BIOS stores.
            if (static_cast<int>(found->modifier) > static_cast<int>(strongest)) strongest = found->modifier;
            start = plus + 1;
        }
    }

    void ParseType(std::string_view text)
    {
        // Every character is checked while the line is parsed, so a script with one that has no
        // key fails before this line is played.
        if (text.empty()) Fail("'type' needs the text to type");
        for (const char c : text) {
            if (!ScriptLine::KeyFor(c)) {
                // Through unsigned char, so that a byte such as 0xE9 is named as 233 and not as a
                // negative number.
                Fail("cannot type character code " + std::to_string(static_cast<unsigned char>(c)) +
                     " on a US keyboard");
            }
        }
        ScriptLine line = NewLine(ScriptLine::Kind::type);
        line.text = std::string(text);
        parsed_ = std::move(line);
    }

    // A view of the reader's own name, which outlasts the parser because Next makes and drops one
    // for each line.
    std::string_view sourceName_;
    int line_;
    std::size_t stepsSeen_;
    std::optional<ScriptLine> parsed_;
};

constexpr std::size_t chunkBytes = 64 * 1024;

// Some editors put this before the text; left in place, it would become part of the first keyword.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ScriptReader::ScriptReader(std::string_view text, std::string sourceName)
    : sourceName_(std::move(sourceName)), text_(text)
{
}

ScriptReader::ScriptReader(const std::string& path) : path_(path)
{
    if (path == "-") {
        sourceName_ = "<stdin>";
        file_ = stdin;
    } else {
        sourceName_ = path;
        // Opened in binary mode so that line ends arrive as they are stored; ReadLine deals with
        // each kind itself.
        file_ = std::fopen(path.c_str(), "rb");
        if (file_ == nullptr) FailRead(errno);
        ownsFile_ = true;
    }
    struct stat status {};
    // Only a regular file can be read twice. A pipe or a terminal gives its bytes once, so
    // CheckAll has to keep a copy.
    canRewind_ = ::fstat(::fileno(file_), &status) == 0 && S_ISREG(status.st_mode);
    // Standard input may have been read from before: the script is the rest.
    if (canRewind_) start_ = ::ftello(file_);
    canRewind_ = canRewind_ && start_ >= 0;
    buffer_.resize(chunkBytes);
}

ScriptReader::~ScriptReader()
{
    // Standard input is not owned and stays open for the rest of the process.
    if (ownsFile_) std::fclose(file_);
    if (copy_ != nullptr) std::fclose(copy_);
}

std::optional<ScriptLine> ScriptReader::Next()
{
    std::string text;
    // Passes over lines without a step. They still advance lineNumber_, so messages match what an
    // editor shows, but not stepLines_.
    while (ReadLine(text)) {
        if (lineNumber_ == 1 && text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
        if (auto line = LineParser(sourceName_, lineNumber_, stepLines_).Parse(text)) {
            ++stepLines_;
            return line;
        }
    }
    return std::nullopt;
}

// Parses the whole script before anything is played, handing each line to `each` if one is given;
// the first bad line ends it with a ScriptError. It must run before any Next: with input that
// cannot be rewound, the copy holds only what is read from here on.
void ScriptReader::CheckAll(const std::function<void(const ScriptLine&)>& each)
{
    if (file_ != nullptr && !canRewind_) {
        copy_ = std::tmpfile();
        if (copy_ == nullptr) {
            FailCopy(errno);
        }
        copying_ = true;
    }
    while (const std::optional<ScriptLine> line = Next()) {
        if (each) each(*line);
    }
    if (copying_) {
        copying_ = false;
        // Writes are buffered, so a full disk may show up only now; it has to be found before the
        // copy takes the place of the source.
        if (std::fflush(copy_) != 0) FailCopy(errno);
        if (ownsFile_) std::fclose(file_);
        // From here the copy is the script. Clearing copy_ keeps the destructor from closing the
        // same file twice.
        file_ = copy_;
        ownsFile_ = true;
        copy_ = nullptr;
    }
    Restart();
}

void ScriptReader::Restart()
{
    if (file_ != nullptr) {
        if (::fseeko(file_, start_, SEEK_SET) != 0) FailRead(errno);
        // Seeking clears the end-of-file mark but not an error mark, which Fill would otherwise
        // take for a new failure.
        std::clearerr(file_);
    }
    // All reading state goes back to the start. A stale stepLines_ would make the second pass
    // refuse the script's own clock line, and a stale lineNumber_ would spoil both the messages
    // and the byte order mark test.
    unread_ = {};
    textGiven_ = false;
    afterCr_ = false;
    atEnd_ = false;
    lineNumber_ = 0;
    stepLines_ = 0;
}

// Gathers one line, without its ending, from as many chunks as it spans; false when nothing is
// left. For "a\r\nb" the first call returns "a" and sets afterCr_, and the second drops the LF and
// returns "b" at the end of the text.
bool ScriptReader::ReadLine(std::string& line)
{
    line.clear();
    while (!atEnd_) {
        // A new chunk is fetched only when the old one is used up, since Fill overwrites the
        // buffer that unread_ points into.
        if (unread_.empty() && !Fill()) {
            atEnd_ = true;
            break;
        }
        // The LF of a CR LF pair may be in the next chunk, so the CR is remembered across calls
        // and no look ahead is needed.
        if (afterCr_) {
            afterCr_ = false;
            if (unread_.front() == '\n') {
                unread_.remove_prefix(1);
                continue;
            }
        }
        // LF, CR LF and a lone CR each end a line, as editors write them.
        const std::size_t end = unread_.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line.append(unread_);
            unread_ = {};
            continue;
        }
        line.append(unread_.substr(0, end));
        afterCr_ = unread_[end] == '\r';
        unread_.remove_prefix(end + 1);
        CountLine();
        return true;
    }
    // The text after the last line end is a line too, when there is any.
    if (line.empty()) return false;
    // atEnd_ is set by now, so the next call finds an empty line and returns false without reading
    // the source again.
    CountLine();
    return true;
}

void ScriptReader::CountLine()
{
    // A script may be longer than any count: its messages then name the
    // last line that can be counted.
    if (lineNumber_ < std::numeric_limits<int>::max()) ++lineNumber_;
}

bool ScriptReader::Fill()
{
    if (file_ == nullptr) {
        // Text in memory is handed over whole, as a single chunk, and only once.
        if (textGiven_ || text_.empty()) return false;
        textGiven_ = true;
        unread_ = text_;
        return true;
    }
    // Cleared so that a reason reported below stems from this read and not from some earlier call.
    errno = 0;
    const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (got == 0) {
        // A directory opens like a file and fails only when read, with its
        // own reason, so that is what the user is told.
        if (std::ferror(file_)) FailRead(errno);
        return false;
    }
    // Copies the raw bytes before any line is cut, so the second pass sees exactly what the first
    // one did.
    if (copying_ && std::fwrite(buffer_.data(), 1, got, copy_) != got) FailCopy(errno);
    unread_ = std::string_view(buffer_.data(), got);
    return true;
}

std::string ScriptReader::Described() const
{
    return path_ == "-" ? "the script from standard input" : "script '" + path_ + "'";
}

void ScriptReader::FailRead(int error) const
{
    // The error number comes in as a parameter because building the message could change errno. No
    // line is named, as the trouble lies with the source as a whole.
    throw ScriptError("cannot read " + Described() + ": " + std::strerror(error), ScriptError::Where::source);
}

void ScriptReader::FailCopy(int error) const
{
    throw ScriptError("cannot keep a copy of " + Described() + " to play it: " + std::strerror(error),
                      ScriptError::Where::source);
}

}  // namespace hosts

}  // namespace kirra
