/*
 * Checks the emulated BIOS keyboard from both sides: keys go in through KeyStruck as a host would
 * deliver them, and come out through interrupt 16h as a program would read them. The key table is
 * tested apart from that, by comparing Lookup with the table file. Two further tests cover a read
 * on an empty buffer, which depends on what the host does when asked to wait.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Interrupts.h"
#include "platform/Machine.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

using pc::KeyModifier;
using pc::Keystroke;
using pc::Registers;

constexpr std::uint16_t zeroFlag = 0x0040;

// The function number goes into AH, the high byte of AX: 0x10 becomes 0x1000. The answer comes
// back in the same registers.
Registers Bios(std::uint8_t function)
{
    Registers regs;
    regs.ax = static_cast<std::uint16_t>(function << 8);
    pc::Intr(0x16, regs);
    return regs;
}

// The order of the members matters: the machine is built on the host, and the keyboard is a
// reference into the machine.
class KeyboardTest : public ::testing::Test {
protected:
    testing_support::TestHost host;
    pc::Machine machine{host};
    pc::BiosKeyboard& keyboard = machine.keyboard();
};

// The table the BIOS is built from is read here independently, and every row
// must come back from Lookup exactly: scan and character, or nothing.
TEST(KeyTable, EveryRowOfTheTableIsReproduced)
{
    std::ifstream file(KIRRA_BIOS_KEYS_TSV);
    ASSERT_TRUE(file) << KIRRA_BIOS_KEYS_TSV;
    const std::pair<std::string, KeyModifier> modifiers[] = {
        {"none", KeyModifier::none}, {"shift", KeyModifier::shift}, {"ctrl", KeyModifier::ctrl},
        {"alt", KeyModifier::alt}};
    std::string line;
    std::getline(file, line);
    // Searching backwards from position 0 can only match at the start, so further columns may
    // follow these four.
    ASSERT_EQ(line.rfind("key\tmodifier\tscan\tchar", 0), 0u) << "unexpected header: " << line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string name, modifierName, scan, character;
        std::getline(fields, name, '\t');
        std::getline(fields, modifierName, '\t');
        std::getline(fields, scan, '\t');
        std::getline(fields, character, '\t');
        SCOPED_TRACE(line);
        KeyModifier modifier{};
        bool known = false;
        for (const auto& [text, value] : modifiers) {
            if (text == modifierName) {
                modifier = value;
                known = true;
            }
        }
        ASSERT_TRUE(known);
        // Holds for rows marked with a dash too: the key exists, but gives no keystroke with this
        // modifier.
        EXPECT_TRUE(pc::BiosKeyboard::KnownKey(name));
        const auto stroke = pc::BiosKeyboard::Lookup(name, modifier);
        if (scan == "-") {
            EXPECT_FALSE(stroke.has_value());
        } else {
            ASSERT_TRUE(stroke.has_value());
            EXPECT_EQ(stroke->scan, std::stoi(scan));
            EXPECT_EQ(stroke->character, std::stoi(character));
        }
        ++rows;
    }
    // Without this a file holding only its header would pass with nothing compared.
    EXPECT_GT(rows, 0);
}

TEST(KeyTable, UnknownNamesGiveNothing)
{
    // Names must match exactly: a capital letter, a trailing space or a modifier's name is no key.
    for (const char* name : {"", "A", "F1", "nosuch", "kp", "a ", "shift", "f13"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(pc::BiosKeyboard::KnownKey(name));
        for (const auto modifier : {KeyModifier::none, KeyModifier::shift, KeyModifier::ctrl, KeyModifier::alt}) {
            EXPECT_FALSE(pc::BiosKeyboard::Lookup(name, modifier).has_value());
        }
    }
}

TEST_F(KeyboardTest, BufferHoldsFifteenKeystrokesInOrder)
{
    // Taking some out first makes the buffer wrap around its end.
    for (std::uint8_t i = 0; i < 5; ++i) ASSERT_TRUE(keyboard.KeyStruck({i, i}));
    for (int i = 0; i < 5; ++i) Bios(0x10);

    // The character is the scan code plus 100, so swapped or reordered bytes would be noticed: key
    // 1 reads back as 1 in AH and 101 in AL.
    for (std::uint8_t i = 1; i <= pc::BiosKeyboard::capacity; ++i) {
        EXPECT_TRUE(keyboard.KeyStruck({i, static_cast<std::uint8_t>(100 + i)}));
    }
    EXPECT_EQ(keyboard.Pending(), 15u);
    EXPECT_FALSE(keyboard.KeyStruck({99, 99})) << "a full buffer takes no more";
    EXPECT_EQ(keyboard.Pending(), 15u);

    for (std::uint8_t i = 1; i <= pc::BiosKeyboard::capacity; ++i) {
        SCOPED_TRACE(static_cast<int>(i));
        const Registers key = Bios(0x10);
        EXPECT_EQ(key.ax >> 8, i);
        EXPECT_EQ(key.ax & 0xFF, 100 + i);
    }
    EXPECT_FALSE(keyboard.KeyWaiting());
    EXPECT_TRUE(keyboard.KeyStruck({1, 27})) << "room again once read";
}

TEST_F(KeyboardTest, PeekShowsTheNextKeyWithoutTakingIt)
{
    // Both peek functions get the same check. The two reads at the end of each pass empty the
    // buffer, which the next pass needs for its check that nothing is waiting.
    for (const std::uint8_t function : {0x11, 0x01}) {
        SCOPED_TRACE(static_cast<int>(function));
        EXPECT_NE(Bios(function).flags & zeroFlag, 0) << "nothing waiting";

        keyboard.KeyStruck({0x48, 0xE0});
        keyboard.KeyStruck({0x1C, 0x0D});
        const Registers peek = Bios(function);
        EXPECT_EQ(peek.flags & zeroFlag, 0);
        EXPECT_EQ(peek.ax, 0x48E0);
        EXPECT_EQ(keyboard.Pending(), 2u);

        EXPECT_EQ(Bios(0x10).ax, 0x48E0);
        EXPECT_EQ(Bios(0x00).ax, 0x1C0D);
    }
}

TEST_F(KeyboardTest, ShiftFlagsComeBackInAL)
{
    const std::uint8_t cases[] = {0x00, pc::rightShiftFlag, pc::leftShiftFlag, pc::ctrlFlag, pc::altFlag,
                                  static_cast<std::uint8_t>(pc::ctrlFlag | pc::leftShiftFlag)};
    for (const std::uint8_t flags : cases) {
        SCOPED_TRACE(static_cast<int>(flags));
        keyboard.SetShiftFlags(flags);
        EXPECT_EQ(keyboard.ShiftFlags(), flags);
        EXPECT_EQ(Bios(0x02).ax & 0xFF, flags);
    }
}

// A host that a key reaches only once the program waits for one.
class TypingHost : public testing_support::TestHost {
public:
    pc::Machine* machine = nullptr;
    int waits = 0;
    void WaitForKey() override
    {
        ++waits;
        // The first wait brings no key, so the read has to look again and wait a second time
        // instead of returning after one wait.
        if (waits == 2) machine->keyboard().KeyStruck({0x2D, 0x00});
    }
};

TEST(KeyboardWaiting, ReadWaitsForTheHostToDeliverAKey)
{
    TypingHost host;
    pc::Machine machine(host);
    // The machine needs the host to be built and the host needs the machine to deliver its key, so
    // this link is closed afterwards, before the read starts.
    host.machine = &machine;
    EXPECT_EQ(Bios(0x10).ax, 0x2D00);
    EXPECT_EQ(host.waits, 2);
}

TEST_F(KeyboardTest, AHostThatEndsTheProgramEndsTheWait)
{
    // The unit-test host ends the program when asked to wait for a key.
    EXPECT_EQ(machine.Run([] { Bios(0x10); }), 3);
}

}  // namespace

}  // namespace kirra
