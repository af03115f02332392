#pragma once

#include <bit>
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
        while (x <= to && now[x] == was[x]) ++x;
        if (x > to) return false;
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

}  // namespace hosts

}  // namespace kirra
