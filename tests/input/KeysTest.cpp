/*
 * Checks how chords tell apart keystrokes that produce the same code, how Alt codes are worked
 * out, and the range a one-based array hands out. A chord pairs a key code with a modifier; the
 * first test sends keystrokes through the emulated BIOS and a poll, then asks Matches about the
 * resulting event. The code arithmetic and the array are tested directly, without a machine.
 */
#include <array>
#include <vector>

#include "input/Keys.h"
#include "input/OneBasedArray.h"
#include "tests/input/InputFixture.h"

namespace kirra {

namespace input_tests {
namespace {

constexpr std::uint16_t kRShift = 0x01;
constexpr std::uint16_t kCtrl = 0x04;
constexpr std::uint16_t kAlt = 0x08;

// The keys that share a code are told apart by the modifier the BIOS says
// is held: each row strikes one key and asks one chord.
TEST_F(InputTest, AChordMatchesOnlyTheKeyMadeByItsModifier)
{
    struct Case {
        const char* name;
        std::uint8_t scan;
        std::uint8_t character;
        std::uint16_t flags;
        keys::Chord chord;
        bool matches;
    };
    // Four keys end up with code 53: X is 45 + 8 for Alt, N is 49 + 4 for Ctrl, comma is 51 + 2
    // for Shift, and the slash is 53 by itself. The code alone therefore cannot tell Alt+X from
    // the others.
    const Case cases[] = {
        {"Alt+X is Alt+X", keys::X, 0, kAlt, keys::altX, true},
        {"Ctrl+N is not Alt+X", keys::N, 14, kCtrl, keys::altX, false},
        {"Shift+comma is not Alt+X", keys::Comma, '<', kRShift, keys::altX, false},
        {"Ctrl and Alt together count as Ctrl", keys::N, 14, kCtrl | kAlt, keys::altX, false},
        {"53 with any modifier: Alt+X", keys::X, 0, kAlt, keys::code53Modified, true},
        {"53 with any modifier: Shift+comma", keys::Comma, '<', kRShift, keys::code53Modified, true},
        {"53 with any modifier: not / alone", keys::Slash, '/', 0, keys::code53Modified, false},
        {"Enter alone", keys::Enter, 13, 0, {keys::Enter, keys::Modifier::none}, true},
        {"Alt+T is not Enter alone", keys::T, 0, kAlt, {keys::Enter, keys::Modifier::none}, false},
        {"Ctrl+Q by its own code", keys::Q, 17, kCtrl, {keys::WithCtrl(keys::Q), keys::Modifier::ctrl}, true},
        {"Shift+F3 is not F3", keys::F3, 0, kRShift, {keys::F3, keys::Modifier::none}, false},
    };
    Pc();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Keyboard().KeyStruck({c.scan, c.character}));
        Keyboard().SetShiftFlags(c.flags);
        const Event ev = Poll(true);
        EXPECT_EQ(keys::Matches(c.chord, ev), c.matches);
    }
    // The last row leaves Shift held. With it released, the modifier no longer stands in the way,
    // and the match has to fail because the event has no key.
    Keyboard().SetShiftFlags(0);
    EXPECT_FALSE(keys::Matches(keys::Chord{0, keys::Modifier::none}, Event{})) << "no key matches nothing";
}

TEST(Keys, AltCodesOfHotkeyCharactersAreTheBiosCodesWithAltsOffset)
{
    struct Case {
        char c;
        std::uint16_t code;
    };
    // Letters give their scan code plus 8 in either case, so a and A are both 38. Digits start
    // from the scans the BIOS uses for Alt with a digit, 120 for 1 and 129 for 0. The last three
    // rows have no Alt code and give 0.
    for (const Case& c : {Case{'a', 30 + 8}, Case{'A', 30 + 8}, Case{'q', 16 + 8}, Case{'m', 50 + 8},
                          Case{'Z', 44 + 8}, Case{'1', 120 + 8}, Case{'0', 129 + 8}, Case{'#', 0},
                          Case{'\0', 0}, Case{' ', 0}}) {
        EXPECT_EQ(keys::AltCodeOf(c.c), c.code) << c.c;
    }
    static_assert(keys::WithAlt(keys::X) == 53 && keys::WithCtrl(keys::N) == 53 && keys::WithShift(keys::Comma) == 53,
                  "the aliases the header explains");
}

TEST(OneBasedArray, UsedIsEntriesOneToTheCountAndNeverBeyondTheArray)
{
    OneBasedArray<int, 4> a;
    for (std::size_t i = 1; i <= 4; ++i) a[i] = static_cast<int>(i * 10);
    struct Case {
        std::size_t count;
        std::vector<int> seen;
    };
    // A count beyond the array is cut to its size: 9 yields the same four entries as 4.
    for (const Case& c : {Case{0, {}}, Case{1, {10}}, Case{3, {10, 20, 30}}, Case{4, {10, 20, 30, 40}},
                          Case{9, {10, 20, 30, 40}}}) {
        std::vector<int> seen;
        for (int v : a.Used(c.count)) seen.push_back(v);
        EXPECT_EQ(seen, c.seen) << c.count;
    }
    for (int& v : a.Used(2)) v = -v;
    EXPECT_EQ(a[1], -10) << "the range gives the entries themselves";
    EXPECT_EQ(a[3], 30);
}

}  // namespace
}  // namespace input_tests

}  // namespace kirra
