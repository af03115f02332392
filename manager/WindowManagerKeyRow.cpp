#include <optional>
#include <string>
#include <vector>

#include "controls/EditField.h"
#include "controls/Form.h"
#include "manager/WindowManager.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace kirra {

namespace {

// How a button names a key of the BIOS table: F1, Esc, PgUp, Q.
std::string KeyLabel(std::string_view name)
{
    std::string label(name);
    if (label.empty()) return label;
    if (label.size() == 1 || (label[0] == 'f' && label.size() <= 3)) {
        for (char& c : label) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return label;
    }
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label;
}

struct Offset {
    keys::Modifier modifier;
    pc::KeyModifier held;
    std::uint16_t add;
    const char* prefix;
};
// In the order a chord of any modifier is shown: Alt+X, not Ctrl+N, for 53.
constexpr Offset offsets[] = {
    {keys::Modifier::alt, pc::KeyModifier::alt, 8, "Alt+"},
    {keys::Modifier::ctrl, pc::KeyModifier::ctrl, 4, "Ctrl+"},
    {keys::Modifier::shift, pc::KeyModifier::shift, 2, "Shift+"},
};

// The keystroke that strikes `chord`, found back from its code through the
// BIOS table, labelled `label` or after itself; none for a code no key
// gives.
std::optional<pc::OfferedKey> KeyFor(const keys::Chord& chord, std::string_view label)
{
    pc::OfferedKey key;
    std::string prefix;
    if (chord.modifier == keys::Modifier::none) {
        if (chord.keyCode > 0xFF) return std::nullopt;
        key.key = pc::BiosKeyboard::KeyGiving(static_cast<std::uint8_t>(chord.keyCode), pc::KeyModifier::none);
    }
    for (const Offset& offset : offsets) {
        if (!key.key.empty() || chord.modifier == keys::Modifier::none) break;
        if (chord.modifier != keys::Modifier::any && chord.modifier != offset.modifier) continue;
        if (chord.keyCode < offset.add || chord.keyCode - offset.add > 0xFF) continue;
        key.key = pc::BiosKeyboard::KeyGiving(static_cast<std::uint8_t>(chord.keyCode - offset.add), offset.held);
        if (key.key.empty()) continue;
        key.alt = offset.held == pc::KeyModifier::alt;
        key.ctrl = offset.held == pc::KeyModifier::ctrl;
        key.shift = offset.held == pc::KeyModifier::shift;
        prefix = offset.prefix;
    }
    if (key.key.empty()) return std::nullopt;
    key.label = label.empty() ? prefix + KeyLabel(key.key) : std::string(label);
    return key;
}

// The innermost focused child: a form's focus may be a form again.
Window* FocusOf(Window* window)
{
    while (auto* form = dynamic_cast<Form*>(window)) {
        Window* focused = form->Focused();
        if (focused == nullptr) break;
        window = focused;
    }
    return window;
}

}  // namespace

bool WindowManager::SetRowKeys(std::initializer_list<RowKey> keys)
{
    if (keys.size() > rowKeyCapacity) return false;
    rowKeyCount = 0;
    for (const RowKey& key : keys) rowKeys[++rowKeyCount] = key;
    keysOffered_ = false;
    return true;
}

void WindowManager::OfferHostKeys()
{
    if (keysOffered_) return;
    keysOffered_ = true;
    std::vector<pc::OfferedKey> offered;
    const auto add = [&](const keys::Chord& chord, std::string_view label) {
        if (auto key = KeyFor(chord, label)) offered.push_back(*key);
    };
    // The program's own keys, then the manager's chords: its end chords,
    // then its switching key.
    for (const RowKey& key : rowKeys.Used(rowKeyCount)) add(key.chord, key.label);
    for (const keys::Chord& chord : endChords.Used(endChordCount)) add(chord, {});
    // The switching key, where it is not the Shift+Tab the row always has.
    for (const keys::Chord& chord : switchChords.Used(switchChordCount)) {
        if (chord.keyCode != keys::WithShift(keys::Tab)) add(chord, {});
    }
    pc::OfferKeys(offered);
}

void WindowManager::TellTextEntry()
{
    const auto* field = dynamic_cast<const EditField*>(FocusOf(Top()));
    const Rect now = field != nullptr && field->enabled ? field->bounds : Rect{};
    // No field is the empty Rect{}, which no field's box is.
    if (now == textField_) return;
    textField_ = now;
    pc::DirtyRect box;
    if (field != nullptr && field->enabled) box.Add(now.x1, now.y1, now.x2, now.y2);
    pc::TextEntry(box);
}

}  // namespace kirra
