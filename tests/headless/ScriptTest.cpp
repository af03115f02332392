#include <cstdio>
#include <filesystem>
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
    const auto at = [&] { return " at " + std::to_string(step.x) + " " + std::to_string(step.y); };
    switch (step.kind) {
    case ScriptStep::Kind::move:
        return "move" + at();
    case ScriptStep::Kind::button:
        return std::string(step.down ? "down " : "up ") +
               (step.button == pc::MouseButton::left ? "left" : "right") + (step.hasPosition ? at() : "");
    case ScriptStep::Kind::key:
        return "key " +
               (step.stroke ? std::to_string(step.stroke->scan) + "/" + std::to_string(step.stroke->character)
                            : std::string("none")) +
               " flags " + std::to_string(step.shiftFlags);
    case ScriptStep::Kind::wait:
        return "wait " + std::to_string(step.ms);
    case ScriptStep::Kind::screenshot:
        return "screenshot " + step.path + (step.withCursor ? "" : " nocursor");
    case ScriptStep::Kind::dump:
        return "dump " + step.path;
    }
    return "?";
}

std::vector<std::string> Describe(const Script& script)
{
    std::vector<std::string> out;
    for (const auto& step : script.Steps()) out.push_back(Describe(step));
    return out;
}

struct ParseCase {
    const char* text;
    std::vector<std::string> steps;
};

TEST(ScriptParse, EveryLineKindBecomesItsPacedSteps)
{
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
        ASSERT_TRUE(step.stroke.has_value());
        EXPECT_EQ(step.stroke->character, c);
        EXPECT_EQ(step.shiftFlags != 0, shifted.find(static_cast<char>(c)) != std::string::npos);
    }
}

struct ErrorCase {
    const char* text;
    const char* message;
};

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
        {"key foo", "t.txt:1: unknown key name 'foo'"},
        {"key ctrl+foo", "t.txt:1: unknown key name 'foo'"},
        {"key meta+a", "t.txt:1: unknown modifier 'meta' in 'meta+a'"},
        {"key ctrl+", "t.txt:1: bad key chord 'ctrl+'"},
        {"key", "t.txt:1: expected 'key CHORD', got 0 arguments"},
        {"key a b", "t.txt:1: expected 'key CHORD', got 2 arguments"},
        {"type", "t.txt:1: 'type' needs the text to type"},
        {"type caf\xC3\xA9", "t.txt:1: cannot type character code 195 on a US keyboard"},
        {"screenshot", "t.txt:1: expected 'screenshot FILE [nocursor]', got 0 arguments"},
        {"screenshot a.png cursor", "t.txt:1: expected 'nocursor' after the file name, not 'cursor'"},
        {"dump", "t.txt:1: expected 'dump FILE', got 0 arguments"},
        {"move 1 2\nclick 3 4\nkey foo\nmove 5 6", "t.txt:3: unknown key name 'foo'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)Script::Parse(c.text, "t.txt");
            ADD_FAILURE() << "parsed without an error";
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(ScriptLoad, ReadsAFileAndNamesItInMessages)
{
    TempDir dir;
    const std::string good = dir.Write("good.txt", "move 1 2\nkey enter\n");
    EXPECT_EQ(Describe(Script::Load(good)), (std::vector<std::string>{"move at 1 2", "key 28/13 flags 0"}));

    const std::string bad = dir.Write("bad.txt", "move 1 2\nkey nosuchkey\n");
    try {
        (void)Script::Load(bad);
        ADD_FAILURE() << "loaded a bad script";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), bad + ":2: unknown key name 'nosuchkey'");
    }

    const std::string missing = dir.Path("missing.txt");
    try {
        (void)Script::Load(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read script '" + missing + "': No such file or directory");
    }
}

TEST(ScriptLoad, StandardInputIsReadOnceAndKeptForASecondLoad)
{
    TempDir dir;
    const std::string file = dir.Write("stdin.txt", "wait 5\nclick 1 1\n");
    ASSERT_NE(std::freopen(file.c_str(), "r", stdin), nullptr);
    const auto first = Describe(Script::Load("-"));
    const auto second = Describe(Script::Load("-"));
    EXPECT_EQ(first, (std::vector<std::string>{"wait 5", "down left at 1 1", "up left"}));
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace headless_tests

}  // namespace kirra
