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
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ScriptStep;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ScriptStep;

        Iterator() = default;
        Iterator(std::span<const ScriptLine> lines, std::size_t line) : lines_(lines), line_(line) {}

        ScriptStep operator*() const { return lines_[line_].Step(within_); }
        Iterator& operator++()
        {
            if (++within_ >= lines_[line_].StepCount()) {
                ++line_;
                within_ = 0;
            }
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return line_ == other.line_ && within_ == other.within_; }

    private:
        std::span<const ScriptLine> lines_;
        std::size_t line_ = 0;
        std::size_t within_ = 0;
    };

    ScriptSteps(std::span<const ScriptLine> lines, std::size_t count) : lines_(lines), count_(count) {}

    [[nodiscard]] Iterator begin() const { return {lines_, 0}; }
    [[nodiscard]] Iterator end() const { return {lines_, lines_.size()}; }
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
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
