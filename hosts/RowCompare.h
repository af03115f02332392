#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kirra {

namespace hosts {

// Where two rows of colour indices differ, looked for eight bytes at a time
// from each end: false when bytes from..to are the same, else the first and
// the last differing byte in `left` and `right`.
inline bool DifferingSpan(const std::uint8_t* now, const std::uint8_t* was, int from, int to, int& left, int& right)
{
    static_assert(std::endian::native == std::endian::little, "the first differing byte is the lowest of a word");
    const auto word = [](const std::uint8_t* at) {
        std::uint64_t w = 0;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    int x = from;
    for (; x + 8 <= to + 1; x += 8) {
        const std::uint64_t diff = word(now + x) ^ word(was + x);
        if (diff != 0) {
            x += std::countr_zero(diff) / 8;
            break;
        }
    }
    if (x + 8 > to + 1) {
        // The last few bytes as the row's last word, where the row has one.
        if (to + 1 - from >= 8 && x <= to) {
            const int last = to - 7;
            const std::uint64_t diff = (word(now + last) ^ word(was + last)) >> (8 * (x - last));
            if (diff == 0) return false;
            x += std::countr_zero(diff) / 8;
        } else {
            while (x <= to && now[x] == was[x]) ++x;
            if (x > to) return false;
        }
    }
    left = x;
    int end = to + 1;
    for (; end - 8 >= left; end -= 8) {
        const std::uint64_t diff = word(now + end - 8) ^ word(was + end - 8);
        if (diff != 0) {
            end -= std::countl_zero(diff) / 8;
            right = end - 1;
            return true;
        }
    }
    while (now[end - 1] == was[end - 1]) --end;
    right = end - 1;
    return true;
}

// Copies `width` bytes of a row; a narrow one (a cursor's) as two
// overlapping moves of a fixed size, with no call to the library's copy.
inline void CopyRow(std::uint8_t* to, const std::uint8_t* from, std::size_t width)
{
    const auto two = [&]<std::size_t n>() {
        std::uint8_t first[n];
        std::uint8_t last[n];
        std::memcpy(first, from, n);
        std::memcpy(last, from + width - n, n);
        std::memcpy(to, first, n);
        std::memcpy(to + width - n, last, n);
    };
    if (width > 32 || width < 4) {
        std::memcpy(to, from, width);
    } else if (width >= 16) {
        two.template operator()<16>();
    } else if (width >= 8) {
        two.template operator()<8>();
    } else {
        two.template operator()<4>();
    }
}

}  // namespace hosts

}  // namespace kirra
