#pragma once

#include <array>
#include <cassert>
#include <cstddef>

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

private:
    std::array<T, N> items_{};
};

}  // namespace kirra
