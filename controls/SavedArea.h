#pragma once

#include <cstdint>

#include "input/Rect.h"

namespace kirra {

// The screen under something drawn for a while over the windows (an open
// menu, a drop-down's list), kept to be put back when it goes. If the
// program's ticks went on meanwhile, a window may have drawn itself anew
// under it, so what was kept is older than what lies there: the area is
// then drawn again from the windows in the stack instead.
class SavedArea {
public:
    SavedArea() = default;
    // Gives the kept pixels back to the heap.
    ~SavedArea();
    // One copy of the pixels, freed once: neither copied nor assigned.
    SavedArea(const SavedArea&) = delete;
    // Not assigned either.
    SavedArea& operator=(const SavedArea&) = delete;

    // Keeps the screen in `r`; false, with a beep and nothing kept, when
    // the heap has no room for it.
    bool Save(const Rect& r);
    // Puts the area back as described above, then forgets it.
    void Restore();

private:
    void* pixels_ = nullptr;
    Rect area_{};
    std::uint64_t ticksBefore_ = 0;
};

}  // namespace kirra
