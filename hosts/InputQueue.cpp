#include "hosts/InputQueue.h"

#include <optional>

#include "hosts/HostKeyMap.h"
#include "platform/Machine.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace kirra {

namespace hosts {

void InputQueue::PushKey(std::string_view keyName, const HeldModifiers& held)
{
    const pc::KeyModifier modifier = HostKeyMap::ModifierOf(keyName, held);
    const std::optional<pc::Keystroke> stroke = pc::BiosKeyboard::Lookup(keyName, modifier);
    if (!stroke) return;
    Push(TypedKey{*stroke, HostKeyMap::ChordOf(keyName, modifier, held)});
}

void InputQueue::PushShiftFlags(const HeldModifiers& held)
{
    const std::uint8_t flags = HostKeyMap::ShiftFlagsOf(held);
    if (flags == queuedShiftFlags_) return;
    queuedShiftFlags_ = flags;
    Push(ShiftFlagsChange{flags});
}

void InputQueue::Push(PendingInput input)
{
    // Movements between two other events coalesce: only where the pointer
    // ended up matters to the driver.
    if (std::holds_alternative<PointerMove>(input) && !pending_.empty() &&
        std::holds_alternative<PointerMove>(pending_.back())) {
        pending_.back() = input;
        return;
    }
    pending_.push_back(std::move(input));
}

void InputQueue::DropMoves()
{
    std::erase_if(pending_, [](const PendingInput& input) {
        return std::holds_alternative<PointerMove>(input);
    });
}

std::vector<PendingInput> InputQueue::Deliver(pc::Machine& machine)
{
    std::vector<PendingInput> delivered;
    std::optional<PointerMove> move;
    // A run of movements reaches the driver as one report, just before the
    // next event that is not a movement (or at the end of the poll).
    const auto flushMove = [&] {
        if (!move) return;
        pc::MouseDriver& mouse = machine.mouse();
        mouse.PointerMoved(move->x, move->y);
        delivered.emplace_back(PointerMove{mouse.X(), mouse.Y()});
        move.reset();
    };

    while (!pending_.empty()) {
        PendingInput input = std::move(pending_.front());
        pending_.pop_front();
        if (const auto* m = std::get_if<PointerMove>(&input)) {
            move = *m;
            continue;
        }
        if (const auto* button = std::get_if<ButtonChange>(&input)) {
            // A move that went before is reported on its own, as a script's
            // press somewhere else is: behind the press the program would
            // never hear of it.
            if (move && (move->x != machine.mouse().X() || move->y != machine.mouse().Y())) {
                pending_.push_front(std::move(input));
                break;
            }
            move.reset();
            machine.mouse().ButtonChanged(button->button, button->down);
            delivered.push_back(std::move(input));
            break;
        }
        flushMove();
        if (const auto* key = std::get_if<TypedKey>(&input)) {
            if (machine.keyboard().KeyStruck(key->stroke)) delivered.push_back(std::move(input));
            continue;
        }
        if (const auto* turn = std::get_if<WheelTurn>(&input)) {
            // The driver counts the notches until the program reads them, so
            // turns in one poll add up and none is lost.
            machine.mouse().WheelTurned(turn->notches);
            delivered.push_back(std::move(input));
            continue;
        }
        // The program reads a keystroke's modifiers from the shift flags
        // when it takes the key: a Ctrl let go before then would turn
        // Ctrl+Esc into Esc. So a change waits while keys are unread, for a
        // bounded number of polls in case the program reads none.
        if (machine.keyboard().KeyWaiting() && heldPolls_ < maxHeldPolls) {
            ++heldPolls_;
            pending_.push_front(std::move(input));
            break;
        }
        heldPolls_ = 0;
        machine.keyboard().SetShiftFlags(std::get<ShiftFlagsChange>(input).flags);
    }
    flushMove();
    return delivered;
}

}  // namespace hosts

}  // namespace kirra
