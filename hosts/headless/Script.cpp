#include "hosts/headless/Script.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <sstream>

#include "hosts/headless/ScriptError.h"

namespace kirra {

namespace hosts {

namespace {

constexpr int defaultDragSteps = 8;

// How a US keyboard produces a printable character: the key's name in the
// BIOS table and whether Shift is needed.
struct TypedKey {
    char character;
    const char* name;
    bool shift;
};

constexpr TypedKey punctuationKeys[] = {
    {' ', "space", false},     {'\t', "tab", false},      {'-', "minus", false},
    {'_', "minus", true},      {'=', "equals", false},    {'+', "equals", true},
    {'[', "lbracket", false},  {'{', "lbracket", true},   {']', "rbracket", false},
    {'}', "rbracket", true},   {'\\', "backslash", false}, {'|', "backslash", true},
    {';', "semicolon", false}, {':', "semicolon", true},  {'\'', "quote", false},
    {'"', "quote", true},      {'`', "backquote", false}, {'~', "backquote", true},
    {',', "comma", false},     {'<', "comma", true},      {'.', "period", false},
    {'>', "period", true},     {'/', "slash", false},     {'?', "slash", true},
    {'!', "1", true},          {'@', "2", true},          {'#', "3", true},
    {'$', "4", true},          {'%', "5", true},          {'^', "6", true},
    {'&', "7", true},          {'*', "8", true},          {'(', "9", true},
    {')', "0", true},
};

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
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Reads one script line into steps; knows where it is for its messages.
class LineParser {
public:
    LineParser(std::string_view sourceName, int line, std::vector<ScriptStep>& steps)
        : sourceName_(sourceName), line_(line), steps_(steps)
    {
    }

    void Parse(std::string_view text)
    {
        // A type line keeps everything after its keyword, '#' included.
        std::size_t start = 0;
        while (start < text.size() && IsBlank(text[start])) ++start;
        std::size_t end = start;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        if (Lower(text.substr(start, end - start)) == "type") {
            std::string_view rest = text.substr(end);
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            if (!rest.empty()) rest.remove_prefix(1);  // the one separator
            ParseType(rest);
            return;
        }

        const std::size_t hash = text.find('#');
        const auto words = Words(text.substr(0, hash));
        if (words.empty()) return;
        const std::string keyword = Lower(words[0]);
        // From a pointer and a count, which every standard library of C++20 takes.
        const std::span<const std::string_view> args(words.data() + 1, words.size() - 1);

        if (keyword == "move") {
            Arity(args, 2, 2, "move X Y");
            AddMove(Coordinate(args[0]), Coordinate(args[1]));
        } else if (keyword == "press" || keyword == "release" || keyword == "rpress" ||
                   keyword == "rrelease") {
            Arity(args, 0, 2, keyword + " [X Y]");
            if (args.size() == 1) Fail("'" + keyword + "' takes both X and Y or neither");
            const bool right = keyword == "rpress" || keyword == "rrelease";
            const auto button = right ? pc::MouseButton::right : pc::MouseButton::left;
            const bool down = keyword.ends_with("press");
            if (args.empty()) {
                AddButton(button, down, std::nullopt);
            } else {
                AddButton(button, down, std::pair{Coordinate(args[0]), Coordinate(args[1])});
            }
        } else if (keyword == "click") {
            Arity(args, 2, 2, "click X Y");
            AddButton(pc::MouseButton::left, true, std::pair{Coordinate(args[0]), Coordinate(args[1])});
            AddButton(pc::MouseButton::left, false, std::nullopt);
        } else if (keyword == "drag") {
            Arity(args, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
            ParseDrag(args);
        } else if (keyword == "key") {
            Arity(args, 1, 1, "key CHORD");
            ParseKey(args[0]);
        } else if (keyword == "wait") {
            Arity(args, 1, 1, "wait MS");
            ScriptStep step = NewStep(ScriptStep::Kind::wait);
            step.ms = Unsigned(args[0]);
            steps_.push_back(step);
        } else if (keyword == "screenshot") {
            Arity(args, 1, 2, "screenshot FILE [nocursor]");
            ScriptStep step = NewStep(ScriptStep::Kind::screenshot);
            step.path = std::string(args[0]);
            if (args.size() == 2) {
                if (Lower(args[1]) != "nocursor") {
                    Fail("expected 'nocursor' after the file name, not '" + std::string(args[1]) + "'");
                }
                step.withCursor = false;
            }
            steps_.push_back(step);
        } else if (keyword == "dump") {
            Arity(args, 1, 1, "dump FILE");
            ScriptStep step = NewStep(ScriptStep::Kind::dump);
            step.path = std::string(args[0]);
            steps_.push_back(step);
        } else {
            Fail("unknown command '" + std::string(words[0]) + "'");
        }
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const
    {
        throw ScriptError(std::string(sourceName_) + ":" + std::to_string(line_) + ": " + problem);
    }

    void Arity(std::span<const std::string_view> args, std::size_t least, std::size_t most,
               const std::string& usage) const
    {
        if (args.size() < least || args.size() > most) {
            Fail("expected '" + usage + "', got " + std::to_string(args.size()) +
                 (args.size() == 1 ? " argument" : " arguments"));
        }
    }

    ScriptStep NewStep(ScriptStep::Kind kind) const
    {
        ScriptStep step;
        step.kind = kind;
        step.line = line_;
        return step;
    }

    long Number(std::string_view word, long least, long most) const
    {
        long value = 0;
        const auto* first = word.data();
        const auto* last = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range) {
            Fail("number '" + std::string(word) + "' out of range " + std::to_string(least) + ".." +
                 std::to_string(most));
        }
        if (ec != std::errc{} || ptr != last) Fail("bad number '" + std::string(word) + "'");
        if (value < least || value > most) {
            Fail("number '" + std::string(word) + "' out of range " + std::to_string(least) + ".." +
                 std::to_string(most));
        }
        return value;
    }

    int Coordinate(std::string_view word) const
    {
        return static_cast<int>(Number(word, std::numeric_limits<std::int16_t>::min(),
                                       std::numeric_limits<std::int16_t>::max()));
    }

    unsigned Unsigned(std::string_view word) const
    {
        return static_cast<unsigned>(Number(word, 0, std::numeric_limits<std::uint16_t>::max()));
    }

    void AddMove(int x, int y)
    {
        ScriptStep step = NewStep(ScriptStep::Kind::move);
        step.x = x;
        step.y = y;
        step.hasPosition = true;
        steps_.push_back(step);
    }

    void AddButton(pc::MouseButton button, bool down, std::optional<std::pair<int, int>> at)
    {
        ScriptStep step = NewStep(ScriptStep::Kind::button);
        step.button = button;
        step.down = down;
        if (at) {
            step.hasPosition = true;
            step.x = at->first;
            step.y = at->second;
        }
        steps_.push_back(step);
    }

    void ParseDrag(std::span<const std::string_view> args)
    {
        const int x1 = Coordinate(args[0]);
        const int y1 = Coordinate(args[1]);
        const int x2 = Coordinate(args[2]);
        const int y2 = Coordinate(args[3]);
        const long count = args.size() == 5 ? Number(args[4], 1, std::numeric_limits<std::uint16_t>::max())
                                            : defaultDragSteps;
        AddButton(pc::MouseButton::left, true, std::pair{x1, y1});
        // Evenly spaced, rounded to the nearest pixel; the last lands exactly
        // on the end point.
        for (long i = 1; i <= count; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(count);
            AddMove(static_cast<int>(std::lround(x1 + (x2 - x1) * t)),
                    static_cast<int>(std::lround(y1 + (y2 - y1) * t)));
        }
        AddButton(pc::MouseButton::left, false, std::nullopt);
    }

    void AddKey(const std::string& name, pc::KeyModifier strongest, std::uint8_t flags,
                std::string_view shown)
    {
        if (!pc::BiosKeyboard::KnownKey(name)) {
            Fail("unknown key name '" + std::string(shown) + "'");
        }
        ScriptStep step = NewStep(ScriptStep::Kind::key);
        step.stroke = pc::BiosKeyboard::Lookup(name, strongest);
        step.shiftFlags = flags;
        steps_.push_back(step);
    }

    void ParseKey(std::string_view chord)
    {
        std::uint8_t flags = 0;
        pc::KeyModifier strongest = pc::KeyModifier::none;
        std::size_t start = 0;
        while (true) {
            const std::size_t plus = chord.find('+', start);
            const std::string_view part = chord.substr(start, plus == std::string_view::npos ? plus : plus - start);
            if (part.empty()) Fail("bad key chord '" + std::string(chord) + "'");
            if (plus == std::string_view::npos) {
                AddKey(Lower(part), strongest, flags, part);
                return;
            }
            const std::string lowered = Lower(part);
            const Modifier* found = nullptr;
            for (const auto& m : modifiers) {
                if (lowered == m.name) found = &m;
            }
            if (found == nullptr) Fail("unknown modifier '" + std::string(part) + "' in '" + std::string(chord) + "'");
            flags = static_cast<std::uint8_t>(flags | found->flag);
            // Alt outranks Ctrl, which outranks Shift, in what the BIOS stores.
            if (static_cast<int>(found->modifier) > static_cast<int>(strongest)) strongest = found->modifier;
            start = plus + 1;
        }
    }

    void ParseType(std::string_view text)
    {
        if (text.empty()) Fail("'type' needs the text to type");
        for (const char c : text) {
            std::string name;
            bool shift = false;
            if (c >= 'a' && c <= 'z') {
                name = std::string(1, c);
            } else if (c >= 'A' && c <= 'Z') {
                name = std::string(1, static_cast<char>(c - 'A' + 'a'));
                shift = true;
            } else if (c >= '0' && c <= '9') {
                name = std::string(1, c);
            } else {
                for (const auto& key : punctuationKeys) {
                    if (key.character == c) {
                        name = key.name;
                        shift = key.shift;
                    }
                }
            }
            if (name.empty()) {
                std::ostringstream code;
                code << "cannot type character code " << static_cast<int>(static_cast<unsigned char>(c))
                     << " on a US keyboard";
                Fail(code.str());
            }
            AddKey(name, shift ? pc::KeyModifier::shift : pc::KeyModifier::none,
                   shift ? pc::leftShiftFlag : std::uint8_t{0}, name);
        }
    }

    std::string_view sourceName_;
    int line_;
    std::vector<ScriptStep>& steps_;
};

std::optional<std::string>& StandardInputText()
{
    static std::optional<std::string> text;
    return text;
}

}  // namespace

Script Script::Parse(std::string_view text, std::string_view sourceName)
{
    Script script;
    int line = 0;
    // A byte-order mark that an editor put before the first line is no step.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        LineParser(sourceName, line, script.steps_).Parse(text.substr(start, end - start));
        start = end + 1;
    }
    return script;
}

Script Script::Load(const std::string& path)
{
    if (path == "-") {
        auto& cached = StandardInputText();
        if (!cached) {
            std::string text;
            char buffer[4096];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, got);
            if (std::ferror(stdin)) throw ScriptError("cannot read the script from standard input");
            cached = std::move(text);
        }
        return Parse(*cached, "<stdin>");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError("cannot read script '" + path + "': " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptError("cannot read script '" + path + "': " + std::strerror(errno));
    return Parse(text.str(), path);
}

void Script::Append(const Script& more)
{
    steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
}

}  // namespace hosts

}  // namespace kirra
