#include "hosts/RowCompare.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kirra {

namespace {

// Every span of up to 24 bytes, at every offset in a word, with the
// differing bytes at every pair of places (the same place once: a single
// one), must give what a byte by byte look gives; bytes outside the span
// differ too, and must not count.
TEST(RowCompare, TheFirstAndLastDifferingBytesOfAnySpanAreFoundAndNothingOutsideItCounts)
{
    for (int from = 0; from < 8; ++from) {
        for (int length = 1; length <= 24; ++length) {
            const int to = from + length - 1;
            for (int first = from - 1; first <= to; ++first) {
                for (int last = std::max(first, from); last <= to; ++last) {
                    std::vector<std::uint8_t> was(40, 7);
                    std::vector<std::uint8_t> now(40, 7);
                    // Just outside the span: never reported.
                    if (from > 0) now[from - 1] = 9;
                    now[to + 1] = 9;
                    const bool differs = first >= from;
                    if (differs) {
                        now[first] = 1;
                        now[last] = 2;
                    }
                    SCOPED_TRACE("span " + std::to_string(from) + ".." + std::to_string(to) + ", differing " +
                                 (differs ? std::to_string(first) + ".." + std::to_string(last) : "nowhere"));
                    int left = -1;
                    int right = -1;
                    ASSERT_EQ(hosts::DifferingSpan(now.data(), was.data(), from, to, left, right), differs);
                    if (differs) {
                        ASSERT_EQ(left, first);
                        ASSERT_EQ(right, last);
                    }
                }
            }
        }
    }
}

// A row copy of every width up to past the narrow sizes, at odd offsets:
// exactly the row's bytes change, each to its own source byte.
TEST(RowCompare, ARowCopyOfAnyWidthCopiesItsBytesAndNoneAround)
{
    std::vector<std::uint8_t> from(64);
    for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<std::uint8_t>(i + 1);
    for (std::size_t width = 0; width <= 40; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        std::vector<std::uint8_t> to(64, 0xEE);
        hosts::CopyRow(to.data() + 3, from.data() + 5, width);
        for (std::size_t i = 0; i < to.size(); ++i) {
            const bool inside = i >= 3 && i < 3 + width;
            ASSERT_EQ(to[i], inside ? from[i + 2] : 0xEE) << i;
        }
    }
}

}  // namespace

}  // namespace kirra
