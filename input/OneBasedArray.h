#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <span>

namespace kirra {

// A fixed-capacity array indexed from 1 to N, as the records of the system
// count their entries. Index 0 and indices above N are outside it.
template <typename T, std::size_t N>
class OneBasedArray {
public:
    // The number of entries, N.
    static constexpr std::size_t capacity = N;

    // The entry at i, from 1 to N.
    T& operator[](std::size_t i)
    {
        assert(i >= 1 && i <= N);
        return items_[i - 1];
    }
    // The entry at i, from 1 to N.
    const T& operator[](std::size_t i) const
    {
        assert(i >= 1 && i <= N);
        return items_[i - 1];
    }

    // Entries 1 to `count`, the part a record's count says is in use, for a
    // range-for: `for (auto& w : manager.windows.Used(manager.windowCount))`.
    // A count beyond the capacity is cut to it, so the range never leaves
    // the array.
    std::span<T> Used(std::size_t count) { return std::span<T>(items_.data(), count < N ? count : N); }
    // The same, read only.
    std::span<const T> Used(std::size_t count) const
    {
        return std::span<const T>(items_.data(), count < N ? count : N);
    }

private:
    std::array<T, N> items_{};
};

}  // namespace kirra
