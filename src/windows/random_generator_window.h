#pragma once

#include "app/analysis_window.h"
#include "core/colour.h"

#include <array>
#include <cstdint>

namespace lotto {

// The six numbers of the current random pick in ascending order, each as large block digits in
// its own coloured panel. The window keeps nothing of its own: it draws the program's
// randomPicks, and button 1019 (handled by the shared command table) replaces them.
class RandomGeneratorWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    // A block digit is 3 cells wide and 7 high. Each row is one of seven patterns: pattern k
    // lights the cells of k + 1 in three binary digits, the left cell the highest.
    static constexpr std::array<std::uint8_t, 7> rowPatterns = {0b001, 0b010, 0b011, 0b100,
                                                                0b101, 0b110, 0b111};
    // For each digit its seven rows as pattern numbers, top first.
    static constexpr std::array<std::array<std::uint8_t, 7>, 10> digitFont = {{
        {6, 4, 4, 4, 4, 4, 6}, // 0
        {1, 1, 1, 1, 1, 1, 1}, // 1
        {6, 4, 0, 1, 3, 3, 6}, // 2
        {6, 4, 0, 2, 0, 4, 6}, // 3
        {3, 4, 4, 6, 0, 0, 0}, // 4
        {6, 3, 3, 6, 0, 4, 6}, // 5
        {6, 4, 3, 3, 6, 4, 6}, // 6
        {6, 0, 0, 1, 1, 3, 3}, // 7
        {6, 4, 6, 1, 6, 4, 6}, // 8
        {6, 4, 6, 0, 0, 4, 6}, // 9
    }};

    // One panel per position of the sorted set, alternating between the upper and the lower
    // band from left to right.
    struct Panel
    {
        int left;
        int top;
        int right;
        int bottom;
        Colour frame;
        Colour digits;
    };
    static constexpr std::array<Panel, 6> panels = {{
        {8, 10, 130, 180, colours::yellow, colours::blue},
        {108, 208, 230, 378, colours::green, colours::orange},
        {208, 10, 330, 180, colours::cyan, colours::magenta},
        {308, 208, 430, 378, colours::magenta, colours::yellow},
        {408, 10, 530, 180, colours::red, colours::green},
        {508, 208, 630, 378, colours::blue, colours::red},
    }};

    RandomGeneratorWindow(ProgramState& state, ProgramWindow& owner);

    // Sorts randomPicks ascending in place, so that the set stays in order after it has once
    // been shown; nothing else is changed.
    void paint(Canvas& canvas) override;
};

} // namespace lotto
