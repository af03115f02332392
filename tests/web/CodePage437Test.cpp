/*
 * Tests the conversion from a Unicode character to a PC code twice over: on chosen characters with
 * the code, or none, that each must give, and by a sweep that counts how many characters convert.
 */
#include "hosts/web/CodePage437.h"

#include <gtest/gtest.h>

#include <optional>

namespace kirra::hosts {

namespace {

TEST(CodePage437, ALayoutsCharactersAreThePcsCodesAndTheRestAreNone)
{
    struct Case {
        char32_t character;
        // Having no code is kept apart from code 0, so the null character must give none rather
        // than 0.
        std::optional<std::uint8_t> code;
    };
    for (const Case& c : {
             Case{U'a', 'a'}, Case{U' ', ' '}, Case{U'~', '~'},
             // The upper half, from its first code to its last.
             Case{U'\u00C7', 0x80}, Case{U'\u00FC', 0x81}, Case{U'\u00E9', 0x82}, Case{U'\u00EA', 0x88},
             Case{U'\u00DF', 0xE1}, Case{U'\u00B5', 0xE6}, Case{U'\u2591', 0xB0}, Case{U'\u00A0', 0xFF},
             // What the PC has not got, and control characters.
             Case{U'\u20AC', std::nullopt}, Case{U'\u1E91', std::nullopt}, Case{U'\n', std::nullopt},
             Case{U'\x7F', std::nullopt}, Case{U'\0', std::nullopt},
         }) {
        SCOPED_TRACE(static_cast<unsigned>(c.character));
        EXPECT_EQ(CodePage437::FromUnicode(c.character), c.code);
    }
}

TEST(CodePage437, EachCodeOfTheUpperHalfComesFromOneCharacter)
{
    int found = 0;
    // Starts above ASCII, so that plain characters do not add to the count.
    for (char32_t character = 0x80; character < 0x2600; ++character) {
        if (const auto code = CodePage437::FromUnicode(character)) {
            EXPECT_GE(*code, 0x80);
            ++found;
        }
    }
    // As many as there are codes from 0x80 to 0xFF.
    EXPECT_EQ(found, 128);
}

}  // namespace

}  // namespace kirra::hosts
