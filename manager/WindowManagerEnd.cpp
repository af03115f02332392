#include "manager/WindowManager.h"

#include <span>

namespace kirra {

namespace {

// Fills a chord table from `chords`; false, with nothing changed, when
// they do not fit.
template <std::size_t n>
bool Assign(OneBasedArray<keys::Chord, n>& table, std::uint16_t& count, std::initializer_list<keys::Chord> chords)
{
    if (chords.size() > n) return false;
    count = 0;
    for (const keys::Chord& chord : chords) table[++count] = chord;
    return true;
}

bool MatchesAny(std::span<const keys::Chord> chords, const Event& event)
{
    if (event.keyCode == 0) return false;
    for (const keys::Chord& chord : chords) {
        if (keys::Matches(chord, event)) return true;
    }
    return false;
}

}  // namespace

bool WindowManager::SetEndChords(std::initializer_list<keys::Chord> chords)
{
    if (!Assign(endChords, endChordCount, chords)) return false;
    // The host's row of keys shows the new chords at the next pass.
    keysOffered_ = false;
    return true;
}

bool WindowManager::SetSwitchChords(std::initializer_list<keys::Chord> chords)
{
    if (!Assign(switchChords, switchChordCount, chords)) return false;
    keysOffered_ = false;
    return true;
}

bool WindowManager::SetCtrlEscapeChords(std::initializer_list<keys::Chord> chords)
{
    return Assign(ctrlEscapeChords, ctrlEscapeChordCount, chords);
}

bool WindowManager::IsEndChord(const Event& event) { return MatchesAny(endChords.Used(endChordCount), event); }

bool WindowManager::IsSwitchChord(const Event& event)
{
    return MatchesAny(switchChords.Used(switchChordCount), event);
}

bool WindowManager::IsCtrlEscapeChord(const Event& event) const
{
    return MatchesAny(ctrlEscapeChords.Used(ctrlEscapeChordCount), event);
}

void WindowManager::RequestEnd()
{
    // The program's own answer to its question (a "Yes" that calls here)
    // ends it; asking again would open the same question over itself.
    if (askingToEnd_) Shutdown();
    if (onEndRequest) {
        askingToEnd_ = true;
        const bool allowed = onEndRequest();
        askingToEnd_ = false;
        if (!allowed) return;
    }
    Shutdown();
}

void WindowManager::EndByChord()
{
    // An end chord while the program asks whether to end is answered by
    // that question, which is open already.
    if (!askingToEnd_) RequestEnd();
}

void WindowManager::TakeEndChord(Event& event)
{
    if (!IsEndChord(event)) return;
    EndByChord();
    // Refused: the chord was the program's, not a key for the window.
    event.keyCode = 0;
    event.printable = false;
    event.modified = false;
    event.charCode = ' ';
}

}  // namespace kirra
