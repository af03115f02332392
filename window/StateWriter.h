#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kirra {

// Where a window writes what it holds beyond its record, for the machine's
// state dump (Window::WriteState): its own named members, such as a field's
// text or a list's chosen item, so that a test reads the state instead of
// pixels. Each call adds one member; a name written twice keeps the later
// value, so a derived type may write over what its base wrote. The writer
// may be one that keeps nothing (a page writes no dumps).
class StateWriter {
public:
    // Ends the writer; the members written stay where it wrote them.
    virtual ~StateWriter() = default;

    // A whole number.
    virtual void Number(std::string_view name, std::int64_t value) = 0;
    // A flag, true or false.
    virtual void Flag(std::string_view name, bool value) = 0;
    // Text as the window holds it.
    virtual void Text(std::string_view name, std::string_view value) = 0;
    // A list of whole numbers, such as a range's two ends.
    virtual void Numbers(std::string_view name, std::span<const std::int64_t> values) = 0;
    // A list of flags, one for each item.
    virtual void Flags(std::string_view name, const std::vector<bool>& values) = 0;
    // A member that holds nothing now, such as the choice of a list with
    // nothing chosen.
    virtual void Nothing(std::string_view name) = 0;

protected:
    // Made only as a part of the dump that writes the members somewhere.
    StateWriter() = default;
    // Copied only as a part of such a dump.
    StateWriter(const StateWriter&) = default;
    // Assigned only as a part of such a dump.
    StateWriter& operator=(const StateWriter&) = default;
};

}  // namespace kirra
