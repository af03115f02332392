#include "bgi/ClassicSession.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fonts/ChrWriter.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"

namespace kirra::bgi {

namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> words;
};

// The options variable is split as a shell splits it, so that a path with a
// blank can be given quoted, as on a command line.
TEST(ClassicSessionTest, OptionsSplitAsAShellSplitsPlainWords)
{
    const std::vector<SplitCase> cases = {
        {"", {}},
        {"   ", {}},
        {"--headless", {"--headless"}},
        {"  --headless\t--script  s.txt \n", {"--headless", "--script", "s.txt"}},
        {"--script 'my script.txt'", {"--script", "my script.txt"}},
        {"--script \"my script.txt\"", {"--script", "my script.txt"}},
        {"--script my\\ script.txt", {"--script", "my script.txt"}},
        {"--screenshot \"a \\\"b\\\".png\"", {"--screenshot", "a \"b\".png"}},
        {"--screenshot 'a\\b.png'", {"--screenshot", "a\\b.png"}},
        {"--script ''", {"--script", ""}},
        {"a'b c'd", {"ab cd"}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> words;
        EXPECT_TRUE(ClassicSession::SplitWords(c.text, words)) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST(ClassicSessionTest, AnUnclosedQuoteIsRefused)
{
    for (const std::string text : {"--script 'x", "--script \"x", "\"", "a \"b\\\""}) {
        std::vector<std::string> words;
        EXPECT_FALSE(ClassicSession::SplitWords(text, words)) << text;
    }
}

// A font registered before initgraph, as classic programs register, is
// checked at once and answered with the number it will have: its name's, or
// one of its own from 11; bytes that are no font are grInvalidFont.
TEST(ClassicSessionTest, FontsRegisteredBeforeInitgraphAreCheckedAndNumbered)
{
    static const auto small = fonts::ChrWriter::Write(fonts::StrokeFont(fonts::SmallFontImage()), 32, 95, "LITT");
    static const auto mine = fonts::ChrWriter::Write(fonts::StrokeFont(fonts::SmallFontImage()), 32, 95, "MINE");
    static const auto other = fonts::ChrWriter::Write(fonts::StrokeFont(fonts::GothicFontImage()), 32, 95, "OTHR");
    static auto damaged = mine;
    damaged[0x80] = '-';  // the font header's mark
    EXPECT_EQ(ClassicSession::KeepFont(small.data()), graph::SMALL_FONT);
    EXPECT_EQ(ClassicSession::KeepFont(mine.data()), 11);
    EXPECT_EQ(ClassicSession::KeepFont(other.data()), 12);
    EXPECT_EQ(ClassicSession::KeepFont(nullptr), graph::grInvalidFont);
    EXPECT_EQ(ClassicSession::KeepFont(damaged.data()), graph::grInvalidFont);
    EXPECT_EQ(ClassicSession::KeepFont(fonts::GothicFontImage()), graph::GOTHIC_FONT);
}

}  // namespace

}  // namespace kirra::bgi
