#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kirra {

// A length-prefixed string of at most 255 characters held inline, so that
// titles and messages are copies that never allocate. Longer input is cut.
class ShortString {
public:
    // The most characters a ShortString holds.
    static constexpr std::size_t capacity = 255;

    // The empty string.
    ShortString() = default;
    // A copy of text, cut to the capacity.
    ShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose, like a string literal

    // Replaces the characters with a copy of text, cut to the capacity.
    void Assign(std::string_view text)
    {
        length_ = static_cast<std::uint8_t>(std::min(text.size(), capacity));
        std::copy_n(text.data(), length_, chars_.begin());
    }

    // The number of characters.
    [[nodiscard]] std::size_t size() const { return length_; }
    // No characters.
    [[nodiscard]] bool empty() const { return length_ == 0; }
    // The characters, valid while the string is unchanged.
    [[nodiscard]] std::string_view view() const { return {chars_.data(), length_}; }
    // The characters, as view() gives them.
    operator std::string_view() const { return view(); }  // NOLINT

    // The character at index i (0-based).
    char operator[](std::size_t i) const { return chars_[i]; }

    // Keeps the first n characters (none when n <= 0).
    void Cut(int n)
    {
        if (n <= 0) length_ = 0;
        else if (static_cast<std::size_t>(n) < length_) length_ = static_cast<std::uint8_t>(n);
    }

    // Removes the character at index i (0-based), if there is one.
    void Erase(std::size_t i)
    {
        if (i >= length_) return;
        std::copy(chars_.begin() + static_cast<std::ptrdiff_t>(i) + 1, chars_.begin() + length_,
                  chars_.begin() + static_cast<std::ptrdiff_t>(i));
        --length_;
    }

    // Two strings are equal when their characters are.
    friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }

private:
    std::uint8_t length_ = 0;
    std::array<char, capacity> chars_{};
};

}  // namespace kirra
