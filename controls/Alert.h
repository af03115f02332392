#pragma once

#include <cstdint>
#include <string_view>

#include "controls/Form.h"
#include "controls/ProgramLoop.h"

namespace kirra {

// A modal box with a message of one or more lines ("\n" between them) and
// one to three buttons. Show puts it on top in the middle of the screen,
// locks window switching as the message box does, and returns once the
// user chose: Enter presses the default button (the first), Esc cancels
// (the last button, or the only one), and so does closing it through its
// system menu. A press outside the box beeps. The program's end chords
// still end the program, and its ticks go on.
class Alert : public Form {
public:
    // The buttons a box offers; Yes, No and Cancel ask, say, whether to
    // save before the program ends, Cancel being "do not end".
    enum class Buttons : std::uint8_t { ok, yesNo, okCancel, yesNoCancel };
    // What the user chose.
    enum class Choice : std::uint8_t { none, ok, yes, no, cancel };

    // Lines of the message the box shows at most.
    static constexpr std::size_t lineCapacity = 12;

    // A box sized for `message` and `buttons`, centred on a 640 x 480
    // screen; Show places it on the one there is.
    Alert(std::string_view caption, std::string_view message, Buttons buttons);

    // The form operations it replaces.

    // The frame, the message and the buttons.
    void Draw() override;

    // Its own operations, appended in this order.

    // Sets the choice that ends Show.
    virtual void Choose(Choice c);

    // Shows a box on the screen of `loop` (the program's window manager)
    // and waits for the user's choice. A box that cannot be shown (no
    // memory) gives Choice::none at once.
    static Choice Show(ProgramLoop& loop, std::string_view caption, std::string_view message,
                       Buttons buttons = Buttons::ok);

    // The choice made, none while the box waits.
    Choice choice = Choice::none;
    // The buttons the box was made with.
    Buttons kind = Buttons::ok;

private:
    // The message, one line an entry.
    std::string_view message_;
    std::size_t lineCount_ = 0;
};

}  // namespace kirra
