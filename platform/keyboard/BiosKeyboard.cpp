#include "platform/keyboard/BiosKeyboard.h"

#include <algorithm>
#include <iterator>

#include "platform/Host.h"
#include "platform/Machine.h"

namespace kirra {

namespace pc {

namespace {

constexpr std::uint16_t zeroFlag = 0x0040;

struct KeyRow {
    std::string_view name;
    KeyModifier modifier;
    // False where the BIOS stores no keystroke for the combination.
    bool stores;
    std::uint8_t scan;
    std::uint8_t character;
};

constexpr KeyRow keyTable[] = {
#include "BiosKeyTable.inc"
};

}  // namespace

BiosKeyboard::BiosKeyboard(Machine& machine) : machine_(machine) {}

void BiosKeyboard::Interrupt(Registers& regs)
{
    const auto function = static_cast<std::uint8_t>(regs.ax >> 8);
    switch (function) {
    case 0x00:
    case 0x10: {
        // The program waits here as it would on the PC, until a key comes.
        while (count_ == 0) machine_.host().WaitForKey();
        const Keystroke stroke = buffer_[head_];
        head_ = (head_ + 1) % capacity;
        --count_;
        regs.ax = static_cast<std::uint16_t>(stroke.scan << 8 | stroke.character);
        break;
    }
    case 0x01:
    case 0x11:
        if (count_ == 0) {
            regs.flags = static_cast<std::uint16_t>(regs.flags | zeroFlag);
        } else {
            regs.flags = static_cast<std::uint16_t>(regs.flags & ~zeroFlag);
            const Keystroke stroke = buffer_[head_];
            regs.ax = static_cast<std::uint16_t>(stroke.scan << 8 | stroke.character);
        }
        break;
    case 0x02:
        regs.ax = static_cast<std::uint16_t>((regs.ax & 0xFF00) | shiftFlags_);
        break;
    default:
        // Functions this BIOS does not offer leave the registers as they are.
        break;
    }
}

bool BiosKeyboard::KeyWaiting() const
{
    return count_ != 0;
}

std::size_t BiosKeyboard::Pending() const
{
    return count_;
}

bool BiosKeyboard::KeyStruck(Keystroke stroke)
{
    // A full buffer drops the keystroke, as the PC does (with its beep left
    // to the host).
    if (count_ == capacity) return false;
    buffer_[(head_ + count_) % capacity] = stroke;
    ++count_;
    return true;
}

void BiosKeyboard::SetShiftFlags(std::uint8_t flags)
{
    shiftFlags_ = flags;
}

std::uint8_t BiosKeyboard::ShiftFlags() const
{
    return shiftFlags_;
}

std::optional<Keystroke> BiosKeyboard::Lookup(std::string_view keyName, KeyModifier modifier)
{
    const auto row = std::find_if(std::begin(keyTable), std::end(keyTable), [&](const KeyRow& r) {
        return r.name == keyName && r.modifier == modifier;
    });
    if (row == std::end(keyTable) || !row->stores) return std::nullopt;
    return Keystroke{row->scan, row->character};
}

std::string_view BiosKeyboard::KeyGiving(std::uint8_t scan, KeyModifier modifier)
{
    const auto row = std::find_if(std::begin(keyTable), std::end(keyTable), [&](const KeyRow& r) {
        return r.stores && r.scan == scan && r.modifier == modifier;
    });
    return row == std::end(keyTable) ? std::string_view{} : row->name;
}

bool BiosKeyboard::KnownKey(std::string_view keyName)
{
    return std::any_of(std::begin(keyTable), std::end(keyTable),
                       [&](const KeyRow& r) { return r.name == keyName; });
}

}  // namespace pc

}  // namespace kirra
