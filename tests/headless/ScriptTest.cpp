/*
 * Checks how script text becomes steps and what a bad line is told. Describe writes a step in a
 * few words, so that tables of expected strings can stand beside the script lines, while
 * ParseError and LoadError turn a thrown ScriptError into its message for the same kind of
 * comparison. Parse works on text given in memory with a name for messages, and Load on a file or
 * on standard input. The last test redirects stdin for the whole process, so a test added after it
 * in the same run finds it changed.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptError.h"
#include "tests/headless/TempDir.h"

namespace kirra {

namespace headless_tests {
namespace {

using hosts::Script;
using hosts::ScriptError;
using hosts::ScriptStep;

// One step in a few words, so that a table row reads like the script.
std::string Describe(const ScriptStep& step)
{
    // Captures step by reference, so it can be used only while Describe runs.
    const auto at = [&] { return " at " + std::to_string(step.x) + " " + std::to_string(step.y); };
    switch (step.kind) {
    case ScriptStep::Kind::move:
        return "move" + at();
    case ScriptStep::Kind::button:
        // The std::string is needed because the conditional yields a plain pointer, and two of
        // those cannot be added. The position is printed only when the line gave one, so that a
        // bare "press" differs from "press 0 0".
        return std::string(step.down ? "down " : "up ") +
               (step.button == pc::MouseButton::left ? "left" : "right") + (step.hasPosition ? at() : "");
    case ScriptStep::Kind::key:
        // Written as scan/character in decimal, then the flags held: "key 30/65 flags 2" is scan
        // 0x1E, 'A', with Shift. A chord that stores nothing has no stroke and must not be
        // dereferenced, hence "none".
        return "key " +
               (step.stroke ? std::to_string(step.stroke->scan) + "/" + std::to_string(step.stroke->character)
                            : std::string("none")) +
               " flags " + std::to_string(step.shiftFlags);
    case ScriptStep::Kind::wait:
        return "wait " + std::to_string(step.ms);
    case ScriptStep::Kind::screenshot:
        // The plain form stands for a picture with the cursor, the default of the script line.
        return "screenshot " + step.path + (step.withCursor ? "" : " nocursor");
    case ScriptStep::Kind::dump:
        return "dump " + step.path;
    case ScriptStep::Kind::clipboard:
        // The brackets make an empty text and trailing spaces visible in a comparison.
        return "clipboard [" + step.text + "]";
    case ScriptStep::Kind::wheel:
        return "wheel " + std::to_string(step.notches) + (step.hasPosition ? at() : "");
    }
    // Reached by a kind that has no case above. The switch has no default, so a compiler that
    // checks enum switches can point such a kind out, and a table row would fail on the "?".
    return "?";
}

// Expands the whole script into strings, so it suits short scripts; the test with millions of
// steps describes single ones instead.
std::vector<std::string> Describe(const Script& script)
{
    std::vector<std::string> out;
    for (const auto& step : script.Steps()) out.push_back(Describe(step));
    return out;
}

// The text is a C string and ends at its first NUL. Input with NUL bytes belongs in ErrorCase,
// which holds a std::string. An empty list of steps means the text must parse and give nothing.
struct ParseCase {
    const char* text;
    std::vector<std::string> steps;
};

TEST(ScriptParse, EveryLineKindBecomesItsPacedSteps)
{
    // A drag without a count makes 8 moves: 80 pixels give 10 a move. With a count of 3, 10 pixels
    // are split at 3.33 and 6.67 and land on 3 and 7, so positions are rounded to the nearest, not
    // cut off, and the negative side mirrors this with -3 and -7. A click's release carries no
    // position of its own. After "type" one space is the separator and a second one is typed.
    const std::vector<ParseCase> cases = {
        {"move 3 4", {"move at 3 4"}},
        {"move -5 32767", {"move at -5 32767"}},
        {"press", {"down left"}},
        {"press 5 6", {"down left at 5 6"}},
        {"release 1 2", {"up left at 1 2"}},
        {"rpress", {"down right"}},
        {"rrelease 7 8", {"up right at 7 8"}},
        {"click 10 20", {"down left at 10 20", "up left"}},
        {"drag 0 0 80 40",
         {"down left at 0 0", "move at 10 5", "move at 20 10", "move at 30 15", "move at 40 20",
          "move at 50 25", "move at 60 30", "move at 70 35", "move at 80 40", "up left"}},
        {"drag 0 0 10 -10 3", {"down left at 0 0", "move at 3 -3", "move at 7 -7", "move at 10 -10", "up left"}},
        {"key a", {"key 30/97 flags 0"}},
        {"KEY Shift+A", {"key 30/65 flags 2"}},
        {"key ctrl+shift+a", {"key 30/1 flags 6"}},
        // Alt outranks Ctrl in what is stored; both flags stay held.
        {"key alt+ctrl+x", {"key 45/0 flags 12"}},
        {"key f1", {"key 59/0 flags 0"}},
        {"key kpenter", {"key 224/13 flags 0"}},
        {"key up", {"key 72/224 flags 0"}},
        // The BIOS stores nothing for Ctrl+1: only the modifier is seen.
        {"key ctrl+1", {"key none flags 4"}},
        {"type aB!", {"key 30/97 flags 0", "key 48/66 flags 2", "key 2/33 flags 2"}},
        // A type line runs to its end, so '#' is typed, not a comment.
        {"type 1 # {", {"key 2/49 flags 0", "key 57/32 flags 0", "key 4/35 flags 2", "key 57/32 flags 0",
                        "key 26/123 flags 2"}},
        {"type  x", {"key 57/32 flags 0", "key 45/120 flags 0"}},
        {"wait 250", {"wait 250"}},
        {"wait 65535", {"wait 65535"}},
        {"screenshot s.png", {"screenshot s.png"}},
        {"screenshot s.png nocursor", {"screenshot s.png nocursor"}},
        {"dump d.json", {"dump d.json"}},
        {"wheel 3", {"wheel 3"}},
        {"wheel -127 40 50", {"wheel -127 at 40 50"}},
        // A clipboard line keeps its whole text, '#' and spaces too, in UTF-8.
        {"clipboard a # b  \r\n", {"clipboard [a # b  ]"}},
        {"clipboard caf\xC3\xA9 \xE2\x94\x80", {"clipboard [caf\xC3\xA9 \xE2\x94\x80]"}},
        {"clipboard", {"clipboard []"}},
        {"# a comment\n\n   \n\tmove 1 2  # trailing\r\n", {"move at 1 2"}},
        {"\xEF\xBB\xBFmove 8 8#at once", {"move at 8 8"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(Script::Parse(c.text, "t.txt")), c.steps);
    }
}

TEST(ScriptParse, StepsRememberTheirLine)
{
    const Script script = Script::Parse("# start\n\nmove 1 1\nclick 2 2\n", "t.txt");
    std::vector<int> lines;
    for (const auto& step : script.Steps()) lines.push_back(step.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 4}));
}

TEST(ScriptParse, TypesEveryPrintableCharacterWithTheShiftItNeeds)
{
    // Each printable ASCII character gives one keystroke whose character is
    // that character; Shift is held exactly for the shifted ones.
    const std::string shifted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()_+{}|:\"<>?";
    for (int c = 32; c < 127; ++c) {
        const std::string text(1, static_cast<char>(c));
        SCOPED_TRACE("character " + text);
        const Script script = Script::Parse("type " + text, "t.txt");
        ASSERT_EQ(script.Steps().size(), 1U);
        const auto& step = script.Steps()[0];
        // Has to stop the test when there is no stroke, because the next lines dereference it.
        ASSERT_TRUE(step.stroke.has_value());
        EXPECT_EQ(step.stroke->character, c);
        // Compares two truth values, so it fails both when Shift is missing and when it is held
        // without need.
        EXPECT_EQ(step.shiftFlags != 0, shifted.find(static_cast<char>(c)) != std::string::npos);
    }
}

// Both members are std::string so that a case can hold NUL bytes and messages can be put together
// at run time.
struct ErrorCase {
    std::string text;
    std::string message;
};

// What every unknown key name is told.
const std::string keyNamesHint = std::string(" (names: ") + Script::keyNames + ")";

// Text that parses returns a fixed sentence no case expects, so a wrongly accepted line shows up
// as an ordinary mismatch. Exceptions other than ScriptError are not caught and fail the test by
// themselves.
std::string ParseError(const std::string& text)
{
    try {
        (void)Script::Parse(text, "t.txt");
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "parsed without an error";
}

TEST(ScriptParse, BadLinesNameTheLineAndTheProblem)
{
    const std::vector<ErrorCase> cases = {
        {"jump 1 2", "t.txt:1: unknown command 'jump'"},
        {"\nmove 1", "t.txt:2: expected 'move X Y', got 1 argument"},
        {"move 1 2 3", "t.txt:1: expected 'move X Y', got 3 arguments"},
        {"move 1 x", "t.txt:1: bad number 'x'"},
        {"move 1 2x", "t.txt:1: bad number '2x'"},
        {"move 1 40000", "t.txt:1: number '40000' out of range -32768..32767"},
        {"move 1 99999999999999999999", "t.txt:1: number '99999999999999999999' out of range -32768..32767"},
        {"press 5", "t.txt:1: 'press' takes both X and Y or neither"},
        {"click 5", "t.txt:1: expected 'click X Y', got 1 argument"},
        {"wait -1", "t.txt:1: number '-1' out of range 0..65535"},
        {"wait 70000", "t.txt:1: number '70000' out of range 0..65535"},
        {"drag 1 2 3 4 0", "t.txt:1: number '0' out of range 1..65535"},
        {"key foo", "t.txt:1: unknown key name 'foo'" + keyNamesHint},
        {"key ctrl+foo", "t.txt:1: unknown key name 'foo'" + keyNamesHint},
        {"key meta+a", "t.txt:1: unknown modifier 'meta' in 'meta+a'"},
        {"key ctrl+", "t.txt:1: bad key chord 'ctrl+'"},
        {"key", "t.txt:1: expected 'key CHORD', got 0 arguments"},
        {"key a b", "t.txt:1: expected 'key CHORD', got 2 arguments"},
        {"type", "t.txt:1: 'type' needs the text to type"},
        {"type caf\xC3\xA9", "t.txt:1: cannot type character code 195 on a US keyboard"},
        {"screenshot", "t.txt:1: expected 'screenshot FILE [nocursor]', got 0 arguments"},
        {"screenshot a.png cursor", "t.txt:1: expected 'nocursor' after the file name, not 'cursor'"},
        {"dump", "t.txt:1: expected 'dump FILE', got 0 arguments"},
        {"wheel", "t.txt:1: expected 'wheel N [X Y]', got 0 arguments"},
        {"wheel 1 2", "t.txt:1: 'wheel' takes both X and Y or neither"},
        {"wheel 128", "t.txt:1: number '128' out of range -127..127"},
        {"clipboard caf\xE9", "t.txt:1: the clipboard's text is not UTF-8"},
        {"clock", "t.txt:1: expected 'clock YYYY-MM-DDTHH:MM:SS[.mmm]', got 0 arguments"},
        {"clock 2027-01-03", "t.txt:1: expected a moment YYYY-MM-DDTHH:MM:SS[.mmm] from 1980 to 2099, not '2027-01-03'"},
        {"clock 2027-01-03T09:30:00.", "t.txt:1: expected one to three digits of milliseconds after the point, not '2027-01-03T09:30:00.'"},
        {"clock 2027-01-03T09:30:00.1234", "t.txt:1: expected one to three digits of milliseconds after the point, not '2027-01-03T09:30:00.1234'"},
        {"# first\nmove 1 2\nclock 2027-01-03T09:30:00", "t.txt:3: 'clock' comes before every other step of the script"},
        {"move 1 2\nclick 3 4\nkey foo\nmove 5 6", "t.txt:3: unknown key name 'foo'" + keyNamesHint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseError(c.text), c.message);
    }
}

TEST(ScriptParse, CrLfAndALoneCrEachEndALine)
{
    // The type lines show that a lone CR ends the text to type instead of being typed.
    const std::vector<ParseCase> cases = {
        {"move 1 2\rmove 3 4", {"move at 1 2", "move at 3 4"}},
        {"move 1 2\r\nmove 3 4\r\n", {"move at 1 2", "move at 3 4"}},
        {"type ab\rtype c\r", {"key 30/97 flags 0", "key 48/98 flags 0", "key 46/99 flags 0"}},
        {"\r\r\n\n\rwait 5", {"wait 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(Script::Parse(c.text, "t.txt")), c.steps);
    }
    // CR LF is one line end, a lone CR or LF one each.
    EXPECT_EQ(ParseError("move 1 2\r\nwait 1\rjump"), "t.txt:3: unknown command 'jump'");
    EXPECT_EQ(ParseError("\r\r\n\n\rjump"), "t.txt:5: unknown command 'jump'");
}

TEST(ScriptParse, AnErrorLineQuotesAShortPrintableExcerpt)
{
    // Ten million digits check that the message quotes an excerpt and does not grow with the
    // input.
    const std::string hugeNumber(10'000'000, '9');
    // The literal is split because \0 followed directly by 5 would be read as one octal escape.
    // The length 8 is given since the text would otherwise end at the NUL.
    const std::string nul("wait 2\0" "5", 8);
    // The start of an executable, NULs and all.
    const char elfBytes[] = "\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\x10\x10\0\0";
    // Takes the size of the array less its terminator, as the bytes contain NULs and cannot be
    // measured as a C string.
    const std::string elf(elfBytes, sizeof elfBytes - 1);
    // An excerpt holds at most 24 characters as printed, and an escape such as \x00 counts as 4
    // and is not split. "jump" is followed by 20 x's; "a" by five escapes, which makes 21, as a
    // sixth would make 25; the executable's start stops at 23 for the same reason.
    const std::vector<ErrorCase> cases = {
        {"move 1 " + hugeNumber, "t.txt:1: number '" + std::string(24, '9') + "...' out of range -32768..32767"},
        {nul, "t.txt:1: bad number '2\\x005'"},
        {elf, "t.txt:1: unknown command '\\x7FELF\\x02\\x01\\x01\\x00...'"},
        {"key \x1B[A", "t.txt:1: unknown key name '\\x1B[A'" + keyNamesHint},
        {"key a" + std::string(60, '\0'), "t.txt:1: unknown key name 'a\\x00\\x00\\x00\\x00\\x00...'" + keyNamesHint},
        {"key caf\xC3\xA9", "t.txt:1: unknown key name 'caf\\xC3\\xA9'" + keyNamesHint},
        {"key hyper+\x01", "t.txt:1: unknown modifier 'hyper' in 'hyper+\\x01'"},
        {"screenshot a.png \x7F", "t.txt:1: expected 'nocursor' after the file name, not '\\x7F'"},
        {"jump" + std::string(100, 'x'), "t.txt:1: unknown command 'jump" + std::string(20, 'x') + "...'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string message = ParseError(c.text);
        EXPECT_EQ(message, c.message);
        for (const char ch : message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << static_cast<int>(ch);
    }
    // However many words a line has, only its arity is reported.
    std::string manyWords = "move";
    // The words are valid numbers, so their count is the one thing wrong with the line.
    for (int i = 0; i < 100'000; ++i) manyWords += " 1";
    EXPECT_EQ(ParseError(manyWords), "t.txt:1: expected 'move X Y', got 100000 arguments");
}

TEST(ScriptParse, TheKeyNamesAnErrorOffersAreExactlyTheKeyTablesNames)
{
    // The first column of the key table, up to the tab, is the name. A set is enough, as several
    // rows may share a name and only the names are compared.
    std::set<std::string> table;
    std::ifstream file(KIRRA_BIOS_KEYS_TSV);
    ASSERT_TRUE(file) << KIRRA_BIOS_KEYS_TSV;
    std::string row;
    std::getline(file, row);  // the header
    while (std::getline(file, row)) {
        if (!row.empty()) table.insert(row.substr(0, row.find('\t')));
    }

    // Ranges such as a..z stand for every name between their ends.
    std::set<std::string> names;
    const std::string list = Script::keyNames;
    std::size_t start = 0;
    while (start < list.size()) {
        // Items are separated by a comma and a space. The last item has no separator after it, so
        // its end is the end of the list, and the step of 2 below then moves start past it and
        // ends the loop.
        std::size_t end = list.find(", ", start);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(start, end - start);
        const std::size_t dots = item.find("..");
        if (dots == std::string::npos) {
            names.insert(item);
        } else {
            // a..z, or a prefix and a counted tail: 0..9, f1..f12, kp0..kp9.
            const std::string first = item.substr(0, dots);
            const std::string last = item.substr(dots + 2);
            // The first digit splits the name into prefix and number: f1..f12 gives "f" and 1 to
            // 12, and 0..9 gives an empty prefix. A range without digits, such as a..z, runs over
            // single characters.
            const std::size_t digitsAt = first.find_first_of("0123456789");
            if (digitsAt == std::string::npos) {
                for (char c = first[0]; c <= last[0]; ++c) names.emplace(1, c);
            } else {
                const std::string prefix = first.substr(0, digitsAt);
                // The last name is cut at the same place as the first, so both ends of a range
                // must have the same prefix.
                for (int n = std::stoi(first.substr(digitsAt)); n <= std::stoi(last.substr(digitsAt)); ++n) {
                    names.insert(prefix + std::to_string(n));
                }
            }
        }
        start = end + 2;
    }
    // Equality checks both directions: a key missing from the hint and a hinted name the table
    // lacks both fail.
    EXPECT_EQ(names, table);
    // The names a user might try first are told where to look.
    for (const char* wrong : {"escape", "return", "delete", "pageup", "F13"}) {
        EXPECT_EQ(ParseError(std::string("key ") + wrong),
                  std::string("t.txt:1: unknown key name '") + wrong + "'" + keyNamesHint);
    }
}

TEST(ScriptParse, AHugeDragOrTypeLineIsKeptAsOneLineAndGivesItsStepsOnDemand)
{
    std::string text;
    for (int i = 0; i < 100; ++i) text += "drag 0 0 639 479 65535\n";
    text += "type " + std::string(1'000'000, 'q') + "\n";
    const Script script = Script::Parse(text, "t.txt");
    // One entry per line of text, 100 drags and one type line, however many steps they stand for.
    EXPECT_EQ(script.Lines().size(), 101U);
    // A drag of 65535 moves has a press and a release as well, 65537 steps. With the million typed
    // characters that makes 7,553,700.
    EXPECT_EQ(script.StepCount(), 100U * 65537U + 1'000'000U);
    EXPECT_EQ(script.Steps().size(), script.StepCount());
    const auto steps = script.Steps();
    EXPECT_EQ(Describe(steps[0]), "down left at 0 0");
    EXPECT_EQ(Describe(steps[1]), "move at 0 0");
    EXPECT_EQ(Describe(steps[32768]), "move at 320 240");
    EXPECT_EQ(Describe(steps[65535]), "move at 639 479");
    EXPECT_EQ(Describe(steps[65536]), "up left");
    EXPECT_EQ(Describe(steps[65537]), "down left at 0 0");
    EXPECT_EQ(steps[65537].line, 2);
    EXPECT_EQ(Describe(steps[script.StepCount() - 1]), "key 16/113 flags 0");
    EXPECT_EQ(steps[script.StepCount() - 1].line, 101);
}

TEST(ScriptLoad, ReadsAFileAndNamesItInMessages)
{
    TempDir dir;
    const std::string good = dir.Write("good.txt", "move 1 2\nkey enter\n");
    EXPECT_EQ(Describe(Script::Load(good)), (std::vector<std::string>{"move at 1 2", "key 28/13 flags 0"}));

    const std::string bad = dir.Write("bad.txt", "move 1 2\nkey nosuchkey\n");
    try {
        (void)Script::Load(bad);
        // Without this line a Load that accepted the bad file would pass unnoticed, since the
        // check of the message sits in the handler.
        ADD_FAILURE() << "loaded a bad script";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), bad + ":2: unknown key name 'nosuchkey'" + keyNamesHint);
    }

    const std::string missing = dir.Path("missing.txt");
    try {
        (void)Script::Load(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ScriptError& error) {
        // The reason is the system's own wording, so the comparison ties this test to platforms
        // that word it this way.
        EXPECT_EQ(std::string(error.what()), "cannot read script '" + missing + "': No such file or directory");
    }

    // A directory opens as a file does; reading it is what fails.
    const std::string directory = dir.Path("");
    try {
        (void)Script::Load(directory);
        ADD_FAILURE() << "loaded a directory";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read script '" + directory + "': Is a directory");
    }
}

// Does for a file what ParseError does for text, so that the two can be held against each other on
// the same input.
std::string LoadError(const std::string& path)
{
    try {
        (void)Script::Load(path);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "loaded without an error";
}

struct BoundaryCase {
    std::string end;  // what ends the long first line
    int badLine;      // the line of the bad command after it
};

TEST(ScriptLoad, AFileIsReadInPiecesWithLinesAndLineEndsCrossingThemAsInOneText)
{
    // A file is read 64 KiB at a time: every line end, and a line, put
    // across the first boundary reads as it does in one piece of text.
    constexpr std::size_t piece = 64 * 1024;
    TempDir dir;
    for (const BoundaryCase& c : std::vector<BoundaryCase>{{"\r\n", 3}, {"\n", 3}, {"\r", 3}, {"\r\r\n", 4}}) {
        for (std::size_t before = piece - 3; before <= piece + 1; ++before) {
            // A comment of exactly "before" bytes, the '#' and the x's, so the long line adds no
            // step to the result.
            const std::string text = std::string(1, '#').append(before - 1, 'x') + c.end + "move 1 2\r\njump\n";
            SCOPED_TRACE(std::to_string(before) + " bytes before the line end " + std::to_string(c.badLine));
            const std::string path = dir.Write("long.txt", text);
            EXPECT_EQ(LoadError(path), path + ":" + std::to_string(c.badLine) + ": unknown command 'jump'");
            EXPECT_EQ(ParseError(text), "t.txt:" + std::to_string(c.badLine) + ": unknown command 'jump'");
            // Drops the 5 bytes of "jump\n". What is left must load and give just the one move.
            const std::string good = text.substr(0, text.size() - 5);
            EXPECT_EQ(Describe(Script::Load(dir.Write("good.txt", good))), (std::vector<std::string>{"move at 1 2"}));
        }
    }
}

TEST(ScriptLoad, StandardInputIsReadOnceAndKeptForASecondLoad)
{
    TempDir dir;
    const std::string file = dir.Write("stdin.txt", "wait 5\nclick 1 1\n");
    // Puts the file in place of the process's standard input, which "-" names. It has to be open
    // before the first Load, and nothing puts the old stream back afterwards.
    ASSERT_NE(std::freopen(file.c_str(), "r", stdin), nullptr);
    const auto first = Describe(Script::Load("-"));
    // The first Load has read the stream to its end, so reading again would give an empty script.
    // Equal steps show that the text was kept beyond the first Script, which was a temporary and
    // is gone by now.
    const auto second = Describe(Script::Load("-"));
    EXPECT_EQ(first, (std::vector<std::string>{"wait 5", "down left at 1 1", "up left"}));
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace headless_tests

}  // namespace kirra
