#include "manager/WindowManager.h"

namespace kirra {

bool WindowManager::SetEndChords(std::initializer_list<keys::Chord> chords)
{
    if (chords.size() > endChordCapacity) return false;
    endChordCount = 0;
    for (const keys::Chord& chord : chords) endChords[++endChordCount] = chord;
    keysOffered_ = false;
    return true;
}

void WindowManager::RequestEnd()
{
    if (onEndRequest && !onEndRequest()) return;
    Shutdown();
}

void WindowManager::TakeEndChord(Event& event)
{
    if (event.keyCode == 0) return;
    for (const keys::Chord& chord : endChords.Used(endChordCount)) {
        if (!keys::Matches(chord, event)) continue;
        RequestEnd();
        // Refused: the chord was the program's, not a key for the window.
        event.keyCode = 0;
        event.printable = false;
        event.modified = false;
        event.charCode = ' ';
        return;
    }
}

}  // namespace kirra
