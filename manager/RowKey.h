#pragma once

#include <string_view>

#include "input/Keys.h"
#include "input/ShortString.h"

namespace kirra {

// A key a program names for a page's row of keys, where a phone has no
// Ctrl, Alt or function keys: what the button says and the chord it
// strikes.
struct RowKey {
    RowKey() = default;
    // `text` (cut to ShortString's capacity) for the button that strikes `struck`.
    RowKey(std::string_view text, keys::Chord struck) : label(text), chord(struck) {}

    ShortString label;  // such as "Save"; empty names it after the chord ("Ctrl+S")
    keys::Chord chord;  // the keystroke the button strikes
};

}  // namespace kirra
