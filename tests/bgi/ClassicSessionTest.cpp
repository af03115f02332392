#include "bgi/ClassicSession.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace

}  // namespace kirra::bgi
