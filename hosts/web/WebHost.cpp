#include "hosts/web/WebHost.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <emscripten.h>

#include "hosts/ComputerClock.h"
#include "hosts/HostKeyMap.h"
#include "hosts/headless/ScriptLine.h"
#include "hosts/web/CodePage437.h"
#include "hosts/web/DomKeyMap.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/console/Console.h"
#include "platform/graph/Graphics.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

// The page's side, in kirra-page.js; these only pass numbers and strings.
EM_JS(void, kirra_page_start, (), {
    Module.kirraPage.start();
});
// `pixels` holds the box's rows one after the other, 4 bytes a pixel in the
// canvas's order (red, green, blue, alpha).
EM_JS(void, kirra_page_present, (const std::uint32_t* pixels, int x, int y, int width, int height), {
    Module.kirraPage.present(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), x, y, width, height);
});
// The driver's cursor as a picture of 16 x 16 canvas pixels (0 where the
// screen shows through) with its hot spot, for the browser's pointer.
EM_JS(void, kirra_page_cursor_shape, (const std::uint32_t* pixels, int hotX, int hotY), {
    Module.kirraPage.cursorShape(new Uint8ClampedArray(HEAPU8.buffer, pixels, 16 * 16 * 4).slice(), hotX, hotY);
});
// Whether the page shows the cursor as its pointer, the driver's being at
// screen pixel (x, y); `offered` says whether the last shape may be shown.
EM_JS(int, kirra_page_system_cursor, (int x, int y, int offered), {
    return Module.kirraPage.systemCursor(x, y, offered !== 0) ? 1 : 0;
});
EM_JS(int, kirra_page_take_input, (int* numbers, char* code, char* key, int textSize), {
    const item = Module.kirraPage.take();
    if (!item) return 0;
    for (let i = 0; i < 3; ++i) HEAP32[(numbers >> 2) + i] = item.numbers[i] | 0;
    stringToUTF8(item.code || "", code, textSize);
    stringToUTF8(item.key || "", key, textSize);
    return item.kind;
});
EM_ASYNC_JS(void, kirra_page_wait, (double ms, int wakeOnInput), {
    await Module.kirraPage.wait(ms, wakeOnInput !== 0);
});
EM_JS(void, kirra_page_tone, (int hz), {
    Module.kirraPage.tone(hz);
});
// The browser's clipboard as the page last heard of it (a paste), as UTF-8:
// its size with the terminating zero, then its bytes.
EM_JS(int, kirra_page_clipboard_size, (), {
    return lengthBytesUTF8(Module.kirraPage.clipboard()) + 1;
});
EM_JS(void, kirra_page_clipboard_read, (char* into, int size), {
    stringToUTF8(Module.kirraPage.clipboard(), into, size);
});
EM_JS(void, kirra_page_clipboard_write, (const char* text), {
    Module.kirraPage.setClipboard(UTF8ToString(text));
});
// The keys the program wants in the row: one line each, its label, its
// BIOS table name and its modifier bits, parted by tabs.
EM_JS(void, kirra_page_offer_keys, (const char* lines), {
    Module.kirraPage.offerKeys(UTF8ToString(lines));
});
// The edit field with the focus, in screen pixels; x2 < x1 for none.
// The program wrote a file on the page's own disk (the browser's memory):
// the page offers it as a download.
EM_JS(void, kirra_page_file_written, (const char* path), {
    Module.kirraPage.fileWritten(UTF8ToString(path));
});
EM_JS(void, kirra_page_text_entry, (int x1, int y1, int x2, int y2), {
    Module.kirraPage.textEntry(x2 >= x1 ? { x1, y1, x2, y2 } : null);
});
// A character the PC cannot show: the program's beep, and nothing typed.
EM_JS(void, kirra_page_refuse, (int character), {
    Module.kirraPage.refuse(character);
});
EM_JS(void, kirra_page_ended, (int code), {
    Module.kirraPage.ended(code);
});

namespace kirra {

namespace hosts {

namespace {

// A program that polls with nothing to do is given a few quick polls (it may
// be finishing what the last input started) before the host yields.
constexpr unsigned pollsBeforeWait = 3;
// Input ends a wait at once, so the wait only bounds how long a program
// counting time between polls goes without seeing it pass; each wake of an
// idle page costs a little, so it wakes rarely.
constexpr std::uint64_t idleWaitMs = 250;

// What the page hands over, as kirra-page.js numbers its items.
enum class PageInput { none = 0, move = 1, button = 2, key = 3, modifiers = 4, character = 5, wheel = 6, namedKey = 7 };

// Where the page's own input is recorded as a script, for the page's "Save
// the session" (in the page's memory, not on any disk).
constexpr const char* sessionPath = "/session.txt";

// Bits of the modifier word the page sends with each key.
constexpr unsigned leftShiftBit = 1;
constexpr unsigned rightShiftBit = 2;
constexpr unsigned ctrlBit = 4;
constexpr unsigned altBit = 8;
constexpr unsigned capsLockBit = 16;
constexpr unsigned numLockBit = 32;

HeldModifiers HeldOf(unsigned bits)
{
    HeldModifiers held;
    held.leftShift = (bits & leftShiftBit) != 0;
    held.rightShift = (bits & rightShiftBit) != 0;
    held.ctrl = (bits & ctrlBit) != 0;
    held.alt = (bits & altBit) != 0;
    held.capsLock = (bits & capsLockBit) != 0;
    held.numLock = (bits & numLockBit) != 0;
    return held;
}

// The VGA colours as a canvas's pixels take them: red in the lowest byte,
// then green, blue and an opaque alpha (the module's memory is little-endian).
std::array<std::uint32_t, 16> MakeCanvasColours(const std::array<pc::Rgb, 16>& palette)
{
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb c = palette[i];
        colours[i] = 0xFF000000U | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
    }
    return colours;
}

}  // namespace

WebHost::WebHost(std::optional<Script> script)
    : pixels_(MakeCanvasColours(pc::vgaPalette)), canvasPixels_(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight)
{
    if (!script) return;
    script_.emplace(*script);
    // A page playing a script shows what the headless host shows for it:
    // its clock starts where the script's clock line says, or at the fixed
    // moment, never at the computer's time.
    scriptMoment_ = fixedBootMoment;
    for (const ScriptLine& line : script->Lines()) {
        if (line.kind == ScriptLine::Kind::clock) scriptMoment_ = line.moment;
    }
}

void WebHost::LeaveProgram(int code)
{
    emscripten_force_exit(code);
    // Never reached: the page's runtime ends in the call above.
    __builtin_unreachable();
}

void WebHost::Attach(pc::Machine& machine)
{
    machine_ = &machine;
    bootMs_ = emscripten_get_now();
    bootMoment_ = script_ ? scriptMoment_ : ComputerClock::LocalMoment();
    // What the user does is kept as a script the headless host replays,
    // from the moment the clock started at; a page without the file still
    // runs.
    if (!script_ && recorder_.OpenInPlace(sessionPath).empty()) recorder_.RecordClock(bootMoment_);
    kirra_page_start();
}

std::uint64_t WebHost::Now()
{
    return static_cast<std::uint64_t>(emscripten_get_now() - bootMs_);
}

void WebHost::Tone(unsigned hz)
{
    kirra_page_tone(static_cast<int>(hz));
}

void WebHost::Poll()
{
    TakePageInput();
    const bool delivered = DeliverInput(false);
    if (delivered || !queue_.Empty()) {
        idlePolls_ = 0;
        return;
    }
    if (++idlePolls_ >= pollsBeforeWait) WaitForInput(idleWaitMs);
}

std::string WebHost::ClipboardText()
{
    const int size = kirra_page_clipboard_size();
    std::string text(static_cast<std::size_t>(size), '\0');
    kirra_page_clipboard_read(text.data(), size);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

void WebHost::SetClipboardText(std::string_view text)
{
    kirra_page_clipboard_write(std::string(text).c_str());
}

void WebHost::FileWritten(std::string_view path)
{
    kirra_page_file_written(std::string(path).c_str());
}

void WebHost::WaitForKey()
{
    while (true) {
        TakePageInput();
        const bool delivered = DeliverInput(true);
        if (machine_->keyboard().KeyWaiting()) return;
        if (!delivered) WaitForInput(idleWaitMs);
    }
}

void WebHost::Delay(unsigned ms)
{
    const double deadline = emscripten_get_now() + ms;
    Present();
    // Input arriving meanwhile waits in the page for the next poll.
    for (double now = emscripten_get_now(); now < deadline; now = emscripten_get_now())
        kirra_page_wait(deadline - now, 0);
}

void WebHost::TakePageInput()
{
    constexpr int textSize = 32;
    std::array<int, 3> numbers{};
    std::array<char, textSize> code{};
    std::array<char, textSize> key{};
    while (true) {
        const auto kind = static_cast<PageInput>(
            kirra_page_take_input(numbers.data(), code.data(), key.data(), textSize));
        if (kind == PageInput::none) return;
        // A script stands in for the user: what the user does is not heard.
        if (script_) continue;
        switch (kind) {
        case PageInput::move: {
            const std::pair<int, int> at{numbers[0], numbers[1]};
            if (lastPointer_ == at) break;
            lastPointer_ = at;
            queue_.Push(PointerMove{at.first, at.second});
            break;
        }
        case PageInput::button:
            queue_.Push(ButtonChange{numbers[0] == 0 ? pc::MouseButton::left : pc::MouseButton::right,
                                     numbers[1] != 0});
            break;
        case PageInput::key:
            QueueKey(numbers[0] != 0, static_cast<unsigned>(numbers[1]), code.data(), key.data());
            break;
        case PageInput::modifiers:
            queue_.PushShiftFlags(HeldOf(static_cast<unsigned>(numbers[1])));
            break;
        case PageInput::character:
            // A phone's keyboard hands over a whole word at once; it is
            // typed a character a poll, as fast as a person types, not all
            // into the BIOS buffer together.
            QueueCharacter(numbers[0], static_cast<unsigned>(numbers[1]), code.data());
            return;
        case PageInput::wheel:
            queue_.Push(WheelTurn{numbers[0]});
            break;
        case PageInput::namedKey:
            QueueNamedKey(static_cast<unsigned>(numbers[1]), code.data());
            break;
        case PageInput::none:
            return;
        }
    }
}

void WebHost::QueueKey(bool down, unsigned modifierBits, const char* code, const char* key)
{
    const HeldModifiers held = HeldOf(modifierBits);
    queue_.PushShiftFlags(held);
    if (!down || DomKeyMap::IsModifierCode(code)) return;
    // A held key repeats as the PC keyboard's typematic does: each repeat is
    // another keystroke.
    const std::string_view name = DomKeyMap::NameOf(code, key);
    if (!name.empty()) queue_.PushKey(name, held);
}

void WebHost::QueueCharacter(int character, unsigned modifierBits, const char* code)
{
    // Characters of the US keyboard are typed as it types them, with Shift
    // held where it needs it, so that a program reading the keys sees the
    // keys; the rest of the PC's characters come with the place of the key
    // that typed them (none from a phone), as a PC set up for that layout
    // gives them.
    const std::optional<std::uint8_t> code437 =
        character > 0 ? CodePage437::FromUnicode(static_cast<char32_t>(character)) : std::nullopt;
    if (!code437) {
        kirra_page_refuse(character);
        return;
    }
    // The key that gives the same character at the same place on a US
    // keyboard is that key, with the modifiers as they are held (Shift with
    // the space bar stays Shift+Space).
    const std::string_view place = DomKeyMap::NameOf(code, "");
    const HeldModifiers held = HeldOf(modifierBits);
    if (!place.empty()) {
        const auto same = pc::BiosKeyboard::Lookup(place, HostKeyMap::ModifierOf(place, held));
        if (same && same->character == *code437) {
            queue_.PushShiftFlags(held);
            queue_.PushKey(place, held);
            return;
        }
    }
    if (*code437 <= 0x7F) {
        if (const auto key = ScriptLine::KeyFor(static_cast<char>(*code437))) {
            HeldModifiers typed;
            typed.leftShift = key->shift;
            queue_.PushShiftFlags(typed);
            queue_.PushKey(key->name, typed);
            queue_.PushShiftFlags(HeldModifiers{});
            return;
        }
    }
    const std::optional<pc::Keystroke> unshifted =
        place.empty() ? std::nullopt : pc::BiosKeyboard::Lookup(place, pc::KeyModifier::none);
    queue_.PushShiftFlags(HeldModifiers{});
    queue_.Push(TypedKey{pc::Keystroke{unshifted ? unshifted->scan : std::uint8_t{0}, *code437}, {}});
}

void WebHost::QueueNamedKey(unsigned modifierBits, const char* name)
{
    const HeldModifiers held = HeldOf(modifierBits);
    queue_.PushShiftFlags(held);
    queue_.PushKey(name, held);
    queue_.PushShiftFlags(HeldModifiers{});
}

void WebHost::OfferKeys(std::span<const pc::OfferedKey> keys)
{
    std::string lines;
    for (const pc::OfferedKey& key : keys) {
        const unsigned bits = (key.shift ? leftShiftBit : 0U) | (key.ctrl ? ctrlBit : 0U) | (key.alt ? altBit : 0U);
        lines += key.label + '\t' + key.key + '\t' + std::to_string(bits) + '\n';
    }
    kirra_page_offer_keys(lines.c_str());
}

void WebHost::TextEntry(const pc::DirtyRect& field)
{
    if (field.Empty()) kirra_page_text_entry(0, 0, -1, -1);
    else kirra_page_text_entry(field.x1, field.y1, field.x2, field.y2);
}

bool WebHost::DeliverInput(bool programBlocked)
{
    if (script_) {
        const auto now = Now();
        const ScriptPlayer::Result result =
            programBlocked ? script_->Unblocked(*machine_, now) : script_->Poll(*machine_, now);
        if (result == ScriptPlayer::Result::finished) EndRun();
        return result == ScriptPlayer::Result::delivered;
    }
    FollowProgramPointer();
    const std::vector<PendingInput> delivered = queue_.Deliver(*machine_);
    recorder_.Record(delivered, Now());
    pc::MouseDriver& mouse = machine_->mouse();
    if (mouse.Installed()) driverPointer_ = std::pair<int, int>{mouse.X(), mouse.Y()};
    return !delivered.empty();
}

void WebHost::FollowProgramPointer()
{
    pc::MouseDriver& mouse = machine_->mouse();
    if (!mouse.Installed()) return;
    const std::pair<int, int> now{mouse.X(), mouse.Y()};
    if (!driverPointer_ || now == *driverPointer_) return;
    // The program has put the pointer somewhere (SetMousePos, a new range).
    // A page cannot move the real pointer, but movements made before are
    // void, as in a window.
    driverPointer_ = now;
    lastPointer_ = now;
    queue_.DropMoves();
}

void WebHost::Present(Redraw redraw)
{
    if (machine_ == nullptr) return;
    const pc::DirtyRect changed = machine_->TakeDirty();
    bool whole = !drawn_ || redraw == Redraw::always;
    const std::array<pc::Rgb, 16>& colours = machine_->graphics().Colors();
    if (std::memcmp(colours.data(), colours_.data(), sizeof colours) != 0) {
        // New colours for the same numbers: the canvas is drawn whole.
        colours_ = colours;
        pixels_ = PixelConverter(MakeCanvasColours(colours_));
        cursorGiven_ = false;
        whole = true;
    }
    // A cursor drawn into the canvas is taken out again where the browser
    // shows it now, and one the browser no longer shows is drawn in, in the
    // same frame as the browser's pointer changes: never none, never two.
    const bool systemCursor = ShowSystemCursor();
    const pc::MouseDriver& mouse = machine_->mouse();
    pc::DirtyRect area = changed;
    area.Add(cursorInCanvas_);
    if (!systemCursor) area.Add(mouse.CursorRect());
    const pc::DirtyRect box = screen_.Compose(*machine_, area, whole,
                                              systemCursor ? ScreenChanges::Cursor::left : ScreenChanges::Cursor::drawn);
    cursorInCanvas_ = systemCursor ? pc::DirtyRect{} : mouse.CursorRect();
    if (box.Empty()) return;
    // The box is converted here, by vector shuffles, and handed over in one
    // piece: the page only copies it into the canvas.
    const auto width = static_cast<std::size_t>(box.x2 - box.x1 + 1);
    const auto height = static_cast<std::size_t>(box.y2 - box.y1 + 1);
    const std::uint8_t* from =
        screen_.Composed().data() + static_cast<std::size_t>(box.y1) * pc::screenWidth + static_cast<std::size_t>(box.x1);
    pixels_.Rows(from, pc::screenWidth, width, height, 1, canvasPixels_.data(), width);
    kirra_page_present(canvasPixels_.data(), box.x1, box.y1, static_cast<int>(width), static_cast<int>(height));
    screen_.Shown(box);
    drawn_ = true;
}

bool WebHost::ShowSystemCursor()
{
    pc::MouseDriver& mouse = machine_->mouse();
    const pc::DirtyRect shown = mouse.CursorRect();
    // A script moves the driver's cursor, not the user's pointer; the
    // browser takes a hot spot only inside its picture. By the screen's
    // edges the driver clips its cursor, which the browser's pointer would
    // overhang, so there the canvas draws it.
    const bool inside = mouse.HotSpotX() >= 0 && mouse.HotSpotX() < CursorPicture::size && mouse.HotSpotY() >= 0 &&
                        mouse.HotSpotY() < CursorPicture::size;
    const bool whole = shown.x2 - shown.x1 + 1 == CursorPicture::size && shown.y2 - shown.y1 + 1 == CursorPicture::size;
    bool offered = !script_ && !ending_ && !shown.Empty() && inside && whole;
    if (offered && (!cursorGiven_ || mouse.CursorMasks() != cursorMasks_ || mouse.HotSpotX() != cursorHotX_ ||
                    mouse.HotSpotY() != cursorHotY_)) {
        cursorGiven_ = true;
        cursorMasks_ = mouse.CursorMasks();
        cursorHotX_ = mouse.HotSpotX();
        cursorHotY_ = mouse.HotSpotY();
        cursorPicture_ = CursorPicture::Of(cursorMasks_, MakeCanvasColours(colours_));
        if (cursorPicture_) kirra_page_cursor_shape(cursorPicture_->Pixels().data(), cursorHotX_, cursorHotY_);
    }
    offered = offered && cursorPicture_.has_value();
    return kirra_page_system_cursor(mouse.X(), mouse.Y(), offered ? 1 : 0) != 0;
}

void WebHost::WaitForInput(std::uint64_t ms)
{
    Present();
    std::uint64_t until = Now() + ms;
    // A script waiting for the program's polls must not be held up; one
    // waiting for its moment sleeps until then.
    if (script_) until = std::min(until, std::max(Now() + 1, script_->NextStepAt()));
    const std::uint64_t now = Now();
    // A timer of the program's is due before the wait would end.
    if (wakeAt_ > now) until = std::min(until, wakeAt_);
    if (until <= now) return;
    kirra_page_wait(static_cast<double>(until - now), 1);
}

void WebHost::EndRun()
{
    pc::Halt(0);
}

void WebHost::Ended(int code)
{
    // The end of graphics mode takes the cursor off the screen without
    // drawing anything; the canvas keeps the screen as the program left it,
    // with any cursor in it, since the page's pointer is the page's again.
    ending_ = true;
    Present(Redraw::always);
    recorder_.WaitUntil(Now());
    (void)recorder_.Close();
    kirra_page_tone(0);
    kirra_page_ended(code);
}

}  // namespace hosts

}  // namespace kirra
