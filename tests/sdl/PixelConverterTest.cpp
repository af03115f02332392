#include "hosts/PixelConverter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace kirra {

namespace {

using hosts::PixelConverter;

constexpr std::uint32_t untouched = 0xDEADBEEF;

// Every byte of every colour different, so that a byte taken from the wrong
// table or put in the wrong place shows.
std::array<std::uint32_t, 16> DistinctColours()
{
    std::array<std::uint32_t, 16> colours{};
    for (std::uint32_t i = 0; i < 16; ++i)
        colours[i] = (0xA0u + i) << 24 | (0x60u + i) << 16 | (0x30u + i) << 8 | (0x10u + i);
    return colours;
}

// Indices with stray high bits on many, as a framebuffer byte may carry.
std::vector<std::uint8_t> Indices(std::size_t count)
{
    std::vector<std::uint8_t> indices(count);
    for (std::size_t i = 0; i < count; ++i)
        indices[i] = static_cast<std::uint8_t>((i * 7 + i / 16) % 16 | (i % 3 == 0 ? 0xF0 : 0) | (i % 5 == 0 ? 0x80 : 0));
    return indices;
}

// The row as each path writes it, with two spare pixels after it.
std::vector<std::uint32_t> Converted(const PixelConverter& converter, const std::vector<std::uint8_t>& indices,
                                     std::size_t from, std::size_t count, int repeat)
{
    std::vector<std::uint32_t> out(count * static_cast<std::size_t>(repeat) + 2, untouched);
    converter.Row(indices.data() + from, count, repeat, out.data());
    return out;
}

TEST(PixelConverter, EveryVectorTargetGivesTheScalarPathsBytesForAnyLengthOffsetAndRepeat)
{
    struct Case {
        std::size_t from;
        std::size_t count;
        int repeat;
    };
    // Rows shorter than a group, whole groups, groups and a rest, an odd
    // start; each once plain and once doubled, and once at scale 3.
    const Case cases[] = {{0, 1, 1},   {0, 7, 1},   {1, 8, 1},   {2, 11, 1},  {0, 15, 1},  {0, 16, 1},  {3, 17, 1},  {1, 31, 1},   {5, 640, 1},
                          {0, 1, 2},   {3, 9, 2},   {2, 16, 2},  {7, 33, 2},  {0, 640, 2}, {1, 40, 3},   {0, 0, 1}};
    const auto colours = DistinctColours();
    const std::vector<std::uint8_t> indices = Indices(700);
    const PixelConverter scalar(colours, PixelConverter::Path::scalar);
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> plain = Converted(scalar, indices, c.from, c.count, c.repeat);
        for (std::size_t i = 0; i < c.count * static_cast<std::size_t>(c.repeat); ++i)
            ASSERT_EQ(plain[i], colours[indices[c.from + i / static_cast<std::size_t>(c.repeat)] & 0x0F]) << i;
        EXPECT_EQ(plain[plain.size() - 2], untouched);
    }
    const std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        const PixelConverter vector(colours, PixelConverter::Path::vector);
        for (const Case& c : cases) {
            SCOPED_TRACE("from " + std::to_string(c.from) + " count " + std::to_string(c.count) + " repeat " +
                         std::to_string(c.repeat));
            EXPECT_EQ(Converted(vector, indices, c.from, c.count, c.repeat),
                      Converted(scalar, indices, c.from, c.count, c.repeat));
        }
        // Several rows in one go, each row's indices and pixels further on
        // than its width, as a rectangle of the screen is.
        for (const std::size_t count : {std::size_t{17}, std::size_t{32}, std::size_t{5}, std::size_t{12}}) {
            SCOPED_TRACE("rows of " + std::to_string(count));
            constexpr std::size_t rows = 3;
            constexpr std::size_t indexStride = 41;
            constexpr std::size_t outStride = 37;
            std::vector<std::uint32_t> together(rows * outStride, untouched);
            vector.Rows(indices.data() + 3, indexStride, count, rows, 1, together.data(), outStride);
            std::vector<std::uint32_t> alone(rows * outStride, untouched);
            for (std::size_t row = 0; row < rows; ++row)
                scalar.Row(indices.data() + 3 + row * indexStride, count, 1, alone.data() + row * outStride);
            EXPECT_EQ(together, alone);
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

TEST(PixelConverter, TheBestPathIsTheVectorOneWhereThisProcessorHasVectorInstructions)
{
    constexpr std::int64_t emulated = HWY_SCALAR | HWY_EMU128;
    const bool vectors = (hwy::SupportedTargets() & HWY_TARGETS & ~emulated) != 0;
    EXPECT_EQ(PixelConverter::Best() == PixelConverter::Path::vector, vectors);
    EXPECT_EQ(PixelConverter(DistinctColours()).path(), PixelConverter::Best());
}

}  // namespace

}  // namespace kirra
