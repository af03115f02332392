// Compiled once for every vector instruction set Highway targets; the
// processor's best one is chosen when the program runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hosts/PixelConverter.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <cstring>

#include "hosts/PixelConverter.h"

HWY_BEFORE_NAMESPACE();
namespace kirra {
namespace hosts {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Converts `count` pixels of each of `rows` rows (`indexStride` indices and
// `outStride` pixels apart), 16 at a time, and returns how many pixels of a
// row that was: all of them, or none when a row is shorter than 8; the
// caller does the rest. Sixteen-byte vectors on every target,
// so that the interleaving keeps the pixels in order without moves across
// the halves of wider registers.
#if HWY_TARGET == HWY_SCALAR
// One lane at a time has no shuffle to offer: the plain lookup does it all.
std::size_t ConvertGroups(const std::uint8_t*, const std::uint8_t*, std::size_t, std::size_t, std::size_t, int,
                          std::uint32_t*, std::size_t)
{
    return 0;
}
#else
std::size_t ConvertGroups(const std::uint8_t* tables, const std::uint8_t* rowIndices, std::size_t indexStride,
                          std::size_t count, std::size_t rows, int repeat, std::uint32_t* rowOut, std::size_t outStride)
{
    const hn::Full128<std::uint8_t> d8;
    const hn::Full128<std::uint16_t> d16;
    const hn::Full128<std::uint32_t> d32;
    const auto byte0 = hn::Load(d8, tables);
    const auto byte1 = hn::Load(d8, tables + 16);
    const auto byte2 = hn::Load(d8, tables + 32);
    const auto byte3 = hn::Load(d8, tables + 48);
    const auto lowNibble = hn::Set(d8, 0x0F);
    // One group of 16 at x of a row.
    const auto group = [&](const std::uint8_t* indices, std::uint32_t* out, std::size_t x) {
        const auto index = hn::And(hn::LoadU(d8, indices + x), lowNibble);
        const auto b0 = hn::TableLookupBytes(byte0, index);
        const auto b1 = hn::TableLookupBytes(byte1, index);
        const auto b2 = hn::TableLookupBytes(byte2, index);
        const auto b3 = hn::TableLookupBytes(byte3, index);
        const auto low01 = hn::BitCast(d16, hn::InterleaveLower(d8, b0, b1));
        const auto high01 = hn::BitCast(d16, hn::InterleaveUpper(d8, b0, b1));
        const auto low23 = hn::BitCast(d16, hn::InterleaveLower(d8, b2, b3));
        const auto high23 = hn::BitCast(d16, hn::InterleaveUpper(d8, b2, b3));
        const auto p0 = hn::BitCast(d32, hn::InterleaveLower(d16, low01, low23));
        const auto p1 = hn::BitCast(d32, hn::InterleaveUpper(d16, low01, low23));
        const auto p2 = hn::BitCast(d32, hn::InterleaveLower(d16, high01, high23));
        const auto p3 = hn::BitCast(d32, hn::InterleaveUpper(d16, high01, high23));
        if (repeat == 1) {
            hn::StoreU(p0, d32, out + x);
            hn::StoreU(p1, d32, out + x + 4);
            hn::StoreU(p2, d32, out + x + 8);
            hn::StoreU(p3, d32, out + x + 12);
        } else {
            std::uint32_t* to = out + 2 * x;
            hn::StoreU(hn::InterleaveLower(d32, p0, p0), d32, to);
            hn::StoreU(hn::InterleaveUpper(d32, p0, p0), d32, to + 4);
            hn::StoreU(hn::InterleaveLower(d32, p1, p1), d32, to + 8);
            hn::StoreU(hn::InterleaveUpper(d32, p1, p1), d32, to + 12);
            hn::StoreU(hn::InterleaveLower(d32, p2, p2), d32, to + 16);
            hn::StoreU(hn::InterleaveUpper(d32, p2, p2), d32, to + 20);
            hn::StoreU(hn::InterleaveLower(d32, p3, p3), d32, to + 24);
            hn::StoreU(hn::InterleaveUpper(d32, p3, p3), d32, to + 28);
        }
    };
    // Eight at x of a row, for rows narrower than a group: the indices read
    // as one word, the lower half of each interleaving kept.
    const hn::Full128<std::uint64_t> d64;
    const auto eight = [&](const std::uint8_t* indices, std::uint32_t* out, std::size_t x) {
        std::uint64_t word;
        std::memcpy(&word, indices + x, sizeof word);
        const auto index = hn::And(hn::BitCast(d8, hn::Set(d64, word)), lowNibble);
        const auto low01 = hn::BitCast(
            d16, hn::InterleaveLower(d8, hn::TableLookupBytes(byte0, index), hn::TableLookupBytes(byte1, index)));
        const auto low23 = hn::BitCast(
            d16, hn::InterleaveLower(d8, hn::TableLookupBytes(byte2, index), hn::TableLookupBytes(byte3, index)));
        const auto p0 = hn::BitCast(d32, hn::InterleaveLower(d16, low01, low23));
        const auto p1 = hn::BitCast(d32, hn::InterleaveUpper(d16, low01, low23));
        if (repeat == 1) {
            hn::StoreU(p0, d32, out + x);
            hn::StoreU(p1, d32, out + x + 4);
        } else {
            std::uint32_t* to = out + 2 * x;
            hn::StoreU(hn::InterleaveLower(d32, p0, p0), d32, to);
            hn::StoreU(hn::InterleaveUpper(d32, p0, p0), d32, to + 4);
            hn::StoreU(hn::InterleaveLower(d32, p1, p1), d32, to + 8);
            hn::StoreU(hn::InterleaveUpper(d32, p1, p1), d32, to + 12);
        }
    };
    if (count < 8) return 0;
    if (count < 16) {
        // The first eight and the last eight, overlapping where fewer than 16.
        for (std::size_t row = 0; row < rows; ++row) {
            const std::uint8_t* indices = rowIndices + row * indexStride;
            std::uint32_t* out = rowOut + row * outStride;
            eight(indices, out, 0);
            eight(indices, out, count - 8);
        }
        return count;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint8_t* indices = rowIndices + row * indexStride;
        std::uint32_t* out = rowOut + row * outStride;
        std::size_t x = 0;
        for (; x + 16 <= count; x += 16) group(indices, out, x);
        // The last pixels as the last 16, again in part.
        if (x != count) group(indices, out, count - 16);
    }
    return count;
}
#endif

}  // namespace HWY_NAMESPACE
}  // namespace hosts
}  // namespace kirra
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace kirra {

namespace hosts {

#if defined(__EMSCRIPTEN__)
// A page's code is compiled for one instruction set, with no choice left
// for the browser.
#define KIRRA_CONVERT_GROUPS HWY_STATIC_DISPATCH(ConvertGroups)
#else
HWY_EXPORT(ConvertGroups);
#define KIRRA_CONVERT_GROUPS HWY_DYNAMIC_DISPATCH(ConvertGroups)
#endif

PixelConverter::Path PixelConverter::Best()
{
    // Highway's stand-ins for a processor without vector instructions
    // emulate them one lane at a time, slower than the plain lookup.
    constexpr std::int64_t emulated = HWY_SCALAR | HWY_EMU128;
#if defined(__EMSCRIPTEN__)
    return (HWY_STATIC_TARGET & ~emulated) != 0 ? Path::vector : Path::scalar;
#else
    static const Path best = (hwy::SupportedTargets() & HWY_TARGETS & ~emulated) != 0 ? Path::vector : Path::scalar;
    return best;
#endif
}

PixelConverter::PixelConverter(const std::array<std::uint32_t, 16>& colours, Path path)
    : colours_(colours), path_(path)
{
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t k = 0; k < 4; ++k) bytes_[16 * k + i] = static_cast<std::uint8_t>(colours[i] >> (8 * k));
}

void PixelConverter::Row(const std::uint8_t* indices, std::size_t count, int repeat, std::uint32_t* out) const
{
    Rows(indices, 0, count, 1, repeat, out, 0);
}

void PixelConverter::Rows(const std::uint8_t* indices, std::size_t indexStride, std::size_t count, std::size_t rows,
                          int repeat, std::uint32_t* out, std::size_t outStride) const
{
    std::size_t done = 0;
    if (path_ == Path::vector && repeat <= 2)
        done = KIRRA_CONVERT_GROUPS(bytes_.data(), indices, indexStride, count, rows, repeat, out, outStride);
    if (done == count) return;
    const auto times = static_cast<std::size_t>(repeat);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint8_t* from = indices + row * indexStride;
        std::uint32_t* to = out + row * outStride;
        if (times == 1) {
            for (std::size_t x = done; x < count; ++x) to[x] = colours_[from[x] & 0x0F];
            continue;
        }
        for (std::size_t x = done; x < count; ++x) {
            const std::uint32_t pixel = colours_[from[x] & 0x0F];
            for (std::size_t i = 0; i < times; ++i) to[x * times + i] = pixel;
        }
    }
}

}  // namespace hosts

}  // namespace kirra

#endif  // HWY_ONCE
