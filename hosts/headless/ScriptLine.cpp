/*
 * Turns one checked script line into the steps it stands for. StepCount tells how many there are
 * and Step builds the one at a given index from the line's fields alone, so no list of steps is
 * kept and they can be asked for in any order. The two must agree for each kind, since Step finds
 * the release that ends a click or drag through StepCount. Typed text takes one more stage: KeyFor
 * names the key and shift state of a character, and BiosKeyboard::Lookup turns them into a stroke.
 */
#include "hosts/headless/ScriptLine.h"

#include <cmath>
#include <string_view>

namespace kirra {

namespace hosts {

namespace {

struct PunctuationKey {
    char character;
    const char* name;
    bool shift;
};

// Two characters on one key share its name and differ in shift, as '-' and '_' do. Letters and
// unshifted digits are left to KeyFor's range tests.
constexpr PunctuationKey punctuationKeys[] = {
    {' ', "space", false},     {'\t', "tab", false},      {'-', "minus", false},
    {'_', "minus", true},      {'=', "equals", false},    {'+', "equals", true},
    {'[', "lbracket", false},  {'{', "lbracket", true},   {']', "rbracket", false},
    {'}', "rbracket", true},   {'\\', "backslash", false}, {'|', "backslash", true},
    {';', "semicolon", false}, {':', "semicolon", true},  {'\'', "quote", false},
    {'"', "quote", true},      {'`', "backquote", false}, {'~', "backquote", true},
    {',', "comma", false},     {'<', "comma", true},      {'.', "period", false},
    {'>', "period", true},     {'/', "slash", false},     {'?', "slash", true},
    {'!', "1", true},          {'@', "2", true},          {'#', "3", true},
    {'$', "4", true},          {'%', "5", true},          {'^', "6", true},
    {'&', "7", true},          {'*', "8", true},          {'(', "9", true},
    {')', "0", true},
};

// A letter's or digit's key is named by that one character.
constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view digits = "0123456789";

ScriptStep NewStep(ScriptStep::Kind kind, int line)
{
    ScriptStep step;
    step.kind = kind;
    step.line = line;
    return step;
}

ScriptStep MoveStep(int line, int x, int y)
{
    ScriptStep step = NewStep(ScriptStep::Kind::move, line);
    step.x = x;
    step.y = y;
    step.hasPosition = true;
    return step;
}

// Sets no position; the press that opens a click or drag adds its own.
ScriptStep LeftButtonStep(int line, bool down)
{
    ScriptStep step = NewStep(ScriptStep::Kind::button, line);
    step.button = pc::MouseButton::left;
    step.down = down;
    return step;
}

}  // namespace

// The name for a letter or digit is a view into a constant string, so it outlives the call. 'C'
// gives "c" with shift; a character on no listed key, such as a line feed, gives nullopt.
std::optional<ScriptLine::TypedKey> ScriptLine::KeyFor(char c)
{
    if (c >= 'a' && c <= 'z') return TypedKey{letters.substr(static_cast<std::size_t>(c - 'a'), 1), false};
    if (c >= 'A' && c <= 'Z') return TypedKey{letters.substr(static_cast<std::size_t>(c - 'A'), 1), true};
    if (c >= '0' && c <= '9') return TypedKey{digits.substr(static_cast<std::size_t>(c - '0'), 1), false};
    for (const auto& key : punctuationKeys) {
        if (key.character == c) return TypedKey{key.name, key.shift};
    }
    return std::nullopt;
}

std::size_t ScriptLine::StepCount() const
{
    switch (kind) {
    case Kind::click:
        return 2;
    case Kind::drag:
        // A press, count moves and a release: a count of 3 makes 5 steps, indexes 0 to 4.
        return std::size_t{count} + 2;
    case Kind::type:
        return text.size();
    default:
        return 1;
    }
}

// The index must be below StepCount() and is not checked; kinds with a single step ignore it.
ScriptStep ScriptLine::Step(std::size_t index) const
{
    switch (kind) {
    case Kind::move:
        return MoveStep(line, x1, y1);
    case Kind::button: {
        ScriptStep step = NewStep(ScriptStep::Kind::button, line);
        step.button = button;
        step.down = down;
        step.hasPosition = hasPosition;
        if (hasPosition) {
            step.x = x1;
            step.y = y1;
        }
        return step;
    }
    case Kind::click:
    case Kind::drag: {
        if (index == 0) {
            ScriptStep press = LeftButtonStep(line, true);
            press.hasPosition = true;
            press.x = x1;
            press.y = y1;
            return press;
        }
        // Must come before the division by count: a click, or a drag with count 0, has two steps,
        // so index 1 ends here.
        if (index + 1 == StepCount()) return LeftButtonStep(line, false);
        // Evenly spaced, rounded to the nearest pixel; the last lands exactly
        // on the end point.
        const double t = static_cast<double>(index) / static_cast<double>(count);
        // From x1 = 10 to x2 = 20 with count 4, index 1 gives 12.5, rounded away from zero to 13,
        // and index 4 gives 20.
        return MoveStep(line, static_cast<int>(std::lround(x1 + (x2 - x1) * t)),
                        static_cast<int>(std::lround(y1 + (y2 - y1) * t)));
    }
    case Kind::key: {
        ScriptStep step = NewStep(ScriptStep::Kind::key, line);
        step.stroke = stroke;
        step.shiftFlags = shiftFlags;
        return step;
    }
    case Kind::type: {
        // The parser let through only characters that KeyFor knows.
        const TypedKey key = KeyFor(text[index]).value_or(TypedKey{"space", false});
        ScriptStep step = NewStep(ScriptStep::Kind::key, line);
        step.stroke = pc::BiosKeyboard::Lookup(key.name, key.shift ? pc::KeyModifier::shift : pc::KeyModifier::none);
        // Shift counts twice: it selects the stroke above and is recorded here as the left shift
        // key held.
        step.shiftFlags = key.shift ? pc::leftShiftFlag : std::uint8_t{0};
        return step;
    }
    case Kind::wait: {
        ScriptStep step = NewStep(ScriptStep::Kind::wait, line);
        step.ms = ms;
        return step;
    }
    case Kind::screenshot: {
        ScriptStep step = NewStep(ScriptStep::Kind::screenshot, line);
        step.path = text;
        step.withCursor = withCursor;
        return step;
    }
    case Kind::dump: {
        ScriptStep step = NewStep(ScriptStep::Kind::dump, line);
        step.path = text;
        return step;
    }
    case Kind::clock:
        // The clock was set before the machine booted: no time passes.
        return NewStep(ScriptStep::Kind::wait, line);
    }
    return NewStep(ScriptStep::Kind::wait, line);
}

}  // namespace hosts

}  // namespace kirra
