/*
 * Checks how SDL key events become the key names, modifiers, shift flags and chords used by the
 * BIOS keyboard and by scripts. The BIOS key table is read at run time and serves as the reference
 * for which names must exist. The last test closes the circle: a name and its modifiers become a
 * chord, the script parser reads that chord, and the result must be the keystroke the keyboard
 * lookup gave directly.
 */
#include "hosts/sdl/SdlKeyMap.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "hosts/headless/Script.h"

namespace kirra {

namespace {

using hosts::SdlKeyMap;
using pc::KeyModifier;

// With the default sym no layout information is given, so the name has to come from the scancode
// alone, for letters as well.
SDL_Keysym Key(SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN)
{
    SDL_Keysym key{};
    key.scancode = code;
    key.sym = sym;
    return key;
}

// Every key name of the BIOS table, read from the table itself.
std::set<std::string> TableKeyNames()
{
    std::ifstream table(KIRRA_BIOS_KEYS_TSV);
    std::set<std::string> names;
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        // The name is the text before the first tab, or the whole line if it has none. The set
        // merges names that occur on several lines.
        if (!line.empty()) names.insert(line.substr(0, line.find('\t')));
    }
    return names;
}

TEST(SdlKeyMap, EveryKeyOfTheBiosTableCanBeTyped)
{
    const std::set<std::string> wanted = TableKeyNames();
    // A table that cannot be opened leaves the set empty; stopping here gives the path instead of
    // a failure for each key.
    ASSERT_FALSE(wanted.empty()) << "cannot read " << KIRRA_BIOS_KEYS_TSV;
    std::set<std::string> reached;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string_view name = SdlKeyMap::NameOf(Key(static_cast<SDL_Scancode>(code)));
        if (name.empty()) continue;
        EXPECT_TRUE(wanted.contains(std::string(name))) << "not in the table: " << name;
        reached.insert(std::string(name));
    }
    // The other direction: the loop above rejects names the table lacks, this one finds table keys
    // that no scancode produces.
    for (const std::string& name : wanted) EXPECT_TRUE(reached.contains(name)) << "no real key gives " << name;
}

TEST(SdlKeyMap, LettersFollowTheLayoutOtherKeysTheirPlace)
{
    // On a French keyboard the key at the US "q" place carries an "a".
    EXPECT_EQ(SdlKeyMap::NameOf(Key(SDL_SCANCODE_Q, SDLK_a)), "a");
    // The key at the US "1" place gives "1" whatever the layout prints on it.
    EXPECT_EQ(SdlKeyMap::NameOf(Key(SDL_SCANCODE_1, SDLK_AMPERSAND)), "1");
    EXPECT_EQ(SdlKeyMap::NameOf(Key(SDL_SCANCODE_KP_5, SDLK_KP_5)), "kp5");
    // An empty name means the key produces no keystroke of its own.
    EXPECT_EQ(SdlKeyMap::NameOf(Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)), "");
    EXPECT_EQ(SdlKeyMap::NameOf(Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)), "");
}

TEST(SdlKeyMap, ModifierAndShiftFlags)
{
    struct Case {
        const char* key;
        std::uint16_t mod;
        KeyModifier modifier;
        std::uint8_t flags;
        const char* chord;
    };
    // The flags follow the modifiers physically held, while modifier and chord tell what the key
    // acts as. CapsLock alone gives "shift+a" with flags 0x00; with left Shift added the two
    // cancel to "a", yet the flags stay 0x02. The flags keep left and right Shift apart, but
    // either Ctrl gives 0x04 and either Alt 0x08.
    const Case cases[] = {
        {"a", KMOD_NONE, KeyModifier::none, 0x00, "a"},
        {"a", KMOD_LSHIFT, KeyModifier::shift, 0x02, "shift+a"},
        {"a", KMOD_RSHIFT, KeyModifier::shift, 0x01, "shift+a"},
        {"a", KMOD_LCTRL, KeyModifier::ctrl, 0x04, "ctrl+a"},
        {"a", KMOD_RCTRL, KeyModifier::ctrl, 0x04, "ctrl+a"},
        {"x", KMOD_LALT, KeyModifier::alt, 0x08, "alt+x"},
        {"x", KMOD_RALT, KeyModifier::alt, 0x08, "alt+x"},
        // The BIOS looks at Alt first, then Ctrl, then Shift.
        {"tab", KMOD_LSHIFT | KMOD_LCTRL, KeyModifier::ctrl, 0x06, "shift+ctrl+tab"},
        {"f3", KMOD_LCTRL | KMOD_LALT, KeyModifier::alt, 0x0C, "ctrl+alt+f3"},
        // CapsLock turns Shift over for letters only; NumLock for the
        // keypad's digits and point only.
        {"a", KMOD_CAPS, KeyModifier::shift, 0x00, "shift+a"},
        {"a", KMOD_CAPS | KMOD_LSHIFT, KeyModifier::none, 0x02, "a"},
        {"1", KMOD_CAPS, KeyModifier::none, 0x00, "1"},
        {"kp7", KMOD_NUM, KeyModifier::shift, 0x00, "shift+kp7"},
        {"kpperiod", KMOD_NUM, KeyModifier::shift, 0x00, "shift+kpperiod"},
        {"kpplus", KMOD_NUM, KeyModifier::none, 0x00, "kpplus"},
        {"kp7", KMOD_NUM | KMOD_LCTRL, KeyModifier::ctrl, 0x04, "ctrl+kp7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mod " + std::to_string(c.mod));
        const KeyModifier modifier = SdlKeyMap::ModifierOf(c.key, c.mod);
        EXPECT_EQ(modifier, c.modifier);
        EXPECT_EQ(SdlKeyMap::ShiftFlagsOf(c.mod), c.flags);
        // The chord needs both values: for Shift+Ctrl+Tab the modifier is only ctrl, and the held
        // Shift is known from mod alone.
        EXPECT_EQ(SdlKeyMap::ChordOf(c.key, modifier, c.mod), c.chord);
    }
}

// A recorded key line, replayed, strikes the very keystroke the window
// delivered: the recording depends on it.
TEST(SdlKeyMap, RecordedChordsReplayAsTheSameKeystroke)
{
    const std::uint16_t mods[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT, KMOD_LSHIFT | KMOD_LCTRL,
                                  KMOD_CAPS, KMOD_NUM};
    for (const std::string& name : TableKeyNames()) {
        for (const std::uint16_t mod : mods) {
            const KeyModifier modifier = SdlKeyMap::ModifierOf(name, mod);
            const auto stroke = pc::BiosKeyboard::Lookup(name, modifier);
            // Not every key has a keystroke with every modifier; such pairs have nothing to
            // replay.
            if (!stroke) continue;
            const std::string chord = SdlKeyMap::ChordOf(name, modifier, mod);
            SCOPED_TRACE(chord);
            const hosts::Script script = hosts::Script::Parse("key " + chord, "recording");
            ASSERT_EQ(script.Steps().size(), 1u);
            const hosts::ScriptStep& step = script.Steps().front();
            // Must hold before the stroke is dereferenced below, hence ASSERT rather than EXPECT.
            ASSERT_TRUE(step.stroke.has_value());
            EXPECT_EQ(step.stroke->scan, stroke->scan);
            EXPECT_EQ(step.stroke->character, stroke->character);
        }
    }
}

}  // namespace

}  // namespace kirra
