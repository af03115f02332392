#pragma once

#include <cstddef>
#include <iterator>
#include <span>

#include "hosts/headless/ScriptLine.h"
#include "hosts/headless/ScriptStep.h"

namespace kirra {

namespace hosts {

// A script's paced steps in order, made from its lines as they are read, so
// that looking at them costs no memory however many there are. Valid while
// the script it came from is alive and unchanged.
class ScriptSteps {
public:
    // Walks the steps in order, making each from its line as it is reached.
    class Iterator {
    public:
        // A forward iterator.
        using iterator_category = std::forward_iterator_tag;
        // It gives steps.
        using value_type = ScriptStep;
        // The distance between two iterators.
        using difference_type = std::ptrdiff_t;
        // Steps are made, not stored, so there is no pointer to one.
        using pointer = void;
        // A step is given by value.
        using reference = ScriptStep;

        // An iterator over nothing.
        Iterator() = default;
        // The first step of lines[line].
        Iterator(std::span<const ScriptLine> lines, std::size_t line) : lines_(lines), line_(line) {}

        // The step here.
        ScriptStep operator*() const { return lines_[line_].Step(within_); }
        // On to the next step.
        Iterator& operator++()
        {
            if (++within_ >= lines_[line_].StepCount()) {
                ++line_;
                within_ = 0;
            }
            return *this;
        }
        // On to the next step, giving the iterator as it was.
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Both stand at the same step.
        bool operator==(const Iterator& other) const { return line_ == other.line_ && within_ == other.within_; }

    private:
        std::span<const ScriptLine> lines_;
        std::size_t line_ = 0;
        std::size_t within_ = 0;
    };

    // The steps of lines, count of them.
    ScriptSteps(std::span<const ScriptLine> lines, std::size_t count) : lines_(lines), count_(count) {}

    // The first step.
    [[nodiscard]] Iterator begin() const { return {lines_, 0}; }
    // Past the last step.
    [[nodiscard]] Iterator end() const { return {lines_, lines_.size()}; }
    // How many steps.
    [[nodiscard]] std::size_t size() const { return count_; }
    // No step.
    [[nodiscard]] bool empty() const { return count_ == 0; }
    // The first step (not empty()).
    [[nodiscard]] ScriptStep front() const { return *begin(); }

    // Step `index` (< size()), found by walking the lines, not the steps.
    [[nodiscard]] ScriptStep operator[](std::size_t index) const
    {
        for (const ScriptLine& line : lines_) {
            const std::size_t steps = line.StepCount();
            if (index < steps) return line.Step(index);
            index -= steps;
        }
        return ScriptStep{};
    }

private:
    std::span<const ScriptLine> lines_;
    std::size_t count_;
};

}  // namespace hosts

}  // namespace kirra
