#pragma once

#include <string>

namespace kirra {

namespace pc {

// A keystroke the program would like a host without a full keyboard (a
// phone's page) to offer as a button of its own: what the button says and
// the key it strikes, by its name in the BIOS table, with its modifiers.
struct OfferedKey {
    std::string label;  // such as "Ctrl+Q" or "Save"
    std::string key;    // a, f1, esc, ... as bios-keys.tsv names it
    bool shift = false;  // struck with Shift held
    bool ctrl = false;  // with Ctrl held
    bool alt = false;  // with Alt held
};

}  // namespace pc

}  // namespace kirra
