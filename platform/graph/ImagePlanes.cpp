// Compiled once for every vector instruction set Highway targets; the
// processor's best one is chosen when the program runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graph/ImagePlanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <cstring>

#include "platform/graph/Graph.h"
#include "platform/graph/ImagePlanes.h"

HWY_BEFORE_NAMESPACE();
namespace kirra {
namespace graph {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// One lane at a time gathers no bits: the word by word packing is better.
bool PackBlock(const ImagePlanes&, const std::uint8_t*, std::size_t, std::uint8_t*)
{
    return false;
}

bool UnpackBlock(const ImagePlanes&, const std::uint8_t*, std::uint8_t*, std::size_t, int)
{
    return false;
}
#else
using D = hn::ScalableTag<std::uint8_t>;
using V = hn::Vec<D>;

// The eight pixels of each plane byte in reverse, so that the lowest lane
// of a mask's bits, its first bit, is the byte's last pixel.
constexpr std::uint8_t reversedEights[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
// The most mask bytes of any target (a 64-lane vector).
constexpr std::size_t maxMaskBytes = 8;

// Copies `n` (at most maxMaskBytes) bytes, each size a fixed one, so that
// no call to the library's copy is made for a few bytes.
HWY_INLINE void CopyFew(std::uint8_t* to, const std::uint8_t* from, std::size_t n)
{
    switch (n) {
    case 8: std::memcpy(to, from, 8); break;
    case 7: std::memcpy(to, from, 7); break;
    case 6: std::memcpy(to, from, 6); break;
    case 5: std::memcpy(to, from, 5); break;
    case 4: std::memcpy(to, from, 4); break;
    case 3: std::memcpy(to, from, 3); break;
    case 2: std::memcpy(to, from, 2); break;
    case 1: to[0] = from[0]; break;
    default: break;
    }
}

// The vectors every row uses, made once for a block.
struct Constants {
    V order;
    V bit[4];  // 8, 4, 2, 1: plane 3's bit first
    V fifteen;
};

HWY_INLINE Constants MakeConstants(D d)
{
    return Constants{hn::LoadDup128(d, reversedEights), {hn::Set(d, 8), hn::Set(d, 4), hn::Set(d, 2), hn::Set(d, 1)},
                     hn::Set(d, 15)};
}

HWY_INLINE V InPlaneOrder(const Constants& c, V v)
{
    return hn::TableLookupBytes(v, c.order);
}

// A plane byte's pixel order again, and the colour of each lane from the
// four planes' bits at `p3` .. `p0`.
HWY_INLINE V Gathered(D d, const Constants& c, const std::uint8_t* p3, const std::uint8_t* p2, const std::uint8_t* p1,
                      const std::uint8_t* p0)
{
    V v = hn::IfThenElseZero(hn::LoadMaskBits(d, p3), c.bit[0]);
    v = hn::Or(v, hn::IfThenElseZero(hn::LoadMaskBits(d, p2), c.bit[1]));
    v = hn::Or(v, hn::IfThenElseZero(hn::LoadMaskBits(d, p1), c.bit[2]));
    v = hn::Or(v, hn::IfThenElseZero(hn::LoadMaskBits(d, p0), c.bit[3]));
    return InPlaneOrder(c, v);
}

HWY_INLINE V Combined(const Constants& c, V screen, V image, int op)
{
    switch (op) {
    case XOR_PUT: return hn::Xor(screen, image);
    case OR_PUT: return hn::Or(screen, image);
    case AND_PUT: return hn::And(screen, image);
    case NOT_PUT: return hn::Xor(image, c.fifteen);
    default: return image;
    }
}

// The four planes of one row, plane 3 first.
struct RowPlanes {
    std::uint8_t* plane[4];
};

// Writes the plane bits of the pixels of `v` (in plane order) at byte `at`
// of each plane, a whole mask's bytes each.
HWY_INLINE void StoreBits(D d, const Constants& c, V v, std::uint8_t* out, std::size_t rowBytes, std::size_t at)
{
    hn::StoreMaskBits(d, hn::TestBit(v, c.bit[0]), out + at);
    hn::StoreMaskBits(d, hn::TestBit(v, c.bit[1]), out + rowBytes + at);
    hn::StoreMaskBits(d, hn::TestBit(v, c.bit[2]), out + 2 * rowBytes + at);
    hn::StoreMaskBits(d, hn::TestBit(v, c.bit[3]), out + 3 * rowBytes + at);
}

// One row. The last pixels (fewer than a vector) go first, the lanes past
// them cleared: a whole mask's bytes written there run on into the start of
// the next plane (or the next row's), which is written afterwards. Where
// nothing follows (`spill` false) only the row's own bytes are written.
HWY_INLINE void PackRow(D d, const Constants& c, const std::uint8_t* pixels, std::size_t count, std::size_t readable,
                        std::size_t rowBytes, std::uint8_t* out, bool spill)
{
    const std::size_t n = hn::Lanes(d);
    const std::size_t whole = count - count % n;
    if (whole != count) {
        const std::size_t rest = count - whole;
        V v;
        if (whole + n <= readable) {
            v = hn::LoadU(d, pixels + whole);
        } else {
            // A whole vector would run off the end of what may be read.
            HWY_ALIGN std::uint8_t copy[hn::MaxLanes(d)] = {};
            for (std::size_t i = 0; i < rest; ++i) copy[i] = pixels[whole + i];
            v = hn::Load(d, copy);
        }
        v = InPlaneOrder(c, hn::IfThenElseZero(hn::FirstN(d, rest), v));
        if (spill) {
            StoreBits(d, c, v, out, rowBytes, whole / 8);
        } else {
            const std::size_t restBytes = (rest + 7) / 8;
            std::uint8_t bits[4 * maxMaskBytes];
            StoreBits(d, c, v, bits, maxMaskBytes, 0);
            for (std::size_t k = 0; k < 4; ++k) CopyFew(out + k * rowBytes + whole / 8, bits + k * maxMaskBytes, restBytes);
        }
    }
    for (std::size_t x = 0; x < whole; x += n) StoreBits(d, c, InPlaneOrder(c, hn::LoadU(d, pixels + x)), out, rowBytes, x / 8);
}

// One row onto the screen. The last pixels' plane bits are read a whole
// mask at a time, running on into the next plane, except where nothing of
// the image follows (`overread` false); the screen past them is kept.
HWY_INLINE void UnpackRow(D d, const Constants& c, const std::uint8_t* planes, std::size_t rowBytes, std::uint8_t* frame,
                          std::size_t count, std::size_t writable, int op, bool overread)
{
    const std::size_t n = hn::Lanes(d);
    const std::uint8_t* plane2 = planes + rowBytes;
    const std::uint8_t* plane1 = planes + 2 * rowBytes;
    const std::uint8_t* plane0 = planes + 3 * rowBytes;
    std::size_t x = 0;
    for (; x + n <= count; x += n) {
        const std::size_t at = x / 8;
        const V image = Gathered(d, c, planes + at, plane2 + at, plane1 + at, plane0 + at);
        std::uint8_t* dst = frame + x;
        hn::StoreU(op == COPY_PUT ? image : Combined(c, hn::LoadU(d, dst), image, op), d, dst);
    }
    if (x == count) return;
    const std::size_t rest = count - x;
    const std::size_t at = x / 8;
    V image;
    if (overread) {
        image = Gathered(d, c, planes + at, plane2 + at, plane1 + at, plane0 + at);
    } else {
        const std::size_t restBytes = (rest + 7) / 8;
        std::uint8_t bits[4][maxMaskBytes] = {};
        CopyFew(bits[0], planes + at, restBytes);
        CopyFew(bits[1], plane2 + at, restBytes);
        CopyFew(bits[2], plane1 + at, restBytes);
        CopyFew(bits[3], plane0 + at, restBytes);
        image = Gathered(d, c, bits[0], bits[1], bits[2], bits[3]);
    }
    const auto keep = hn::FirstN(d, rest);
    std::uint8_t* dst = frame + x;
    if (x + n <= writable) {
        const V screen = hn::LoadU(d, dst);
        hn::StoreU(hn::IfThenElse(keep, Combined(c, screen, image, op), screen), d, dst);
        return;
    }
    HWY_ALIGN std::uint8_t copy[hn::MaxLanes(d)] = {};
    for (std::size_t i = 0; i < rest; ++i) copy[i] = dst[i];
    hn::Store(Combined(c, hn::Load(d, copy), image, op), d, copy);
    for (std::size_t i = 0; i < rest; ++i) dst[i] = copy[i];
}

bool PackBlock(const ImagePlanes& b, const std::uint8_t* pixels, std::size_t readable, std::uint8_t* out)
{
    const D d;
    const Constants c = MakeConstants(d);
    for (std::size_t row = 0; row < b.rows; ++row) {
        const std::size_t at = row * b.pixelStride;
        PackRow(d, c, pixels + at, b.count, readable - at, b.rowBytes, out + row * b.planeStride, row + 1 < b.rows);
    }
    return true;
}

bool UnpackBlock(const ImagePlanes& b, const std::uint8_t* planes, std::uint8_t* frame, std::size_t writable, int op)
{
    const D d;
    const Constants c = MakeConstants(d);
    for (std::size_t row = 0; row < b.rows; ++row) {
        const std::size_t at = row * b.pixelStride;
        UnpackRow(d, c, planes + row * b.planeStride, b.rowBytes, frame + at, b.count, writable - at, op,
                  row + 1 < b.rows);
    }
    return true;
}
#endif

}  // namespace HWY_NAMESPACE
}  // namespace graph
}  // namespace kirra
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace kirra {

namespace graph {

#if defined(__EMSCRIPTEN__)
// A page's code is compiled for one instruction set, with no choice left
// for the browser.
#define KIRRA_PLANES(name) HWY_STATIC_DISPATCH(name)
#else
HWY_EXPORT(PackBlock);
HWY_EXPORT(UnpackBlock);
#define KIRRA_PLANES(name) HWY_DYNAMIC_DISPATCH(name)
#endif

bool VectorPlanes()
{
    // Highway's stand-ins for a processor without vector instructions
    // emulate them one lane at a time, slower than the word by word packing.
    constexpr std::int64_t emulated = HWY_SCALAR | HWY_EMU128;
#if defined(__EMSCRIPTEN__)
    return (HWY_STATIC_TARGET & ~emulated) != 0;
#else
    static const bool vectors = (hwy::SupportedTargets() & HWY_TARGETS & ~emulated) != 0;
    return vectors;
#endif
}

bool PackPlanes(const ImagePlanes& block, const std::uint8_t* pixels, std::size_t readable, std::uint8_t* out)
{
    return KIRRA_PLANES(PackBlock)(block, pixels, readable, out);
}

bool UnpackPlanes(const ImagePlanes& block, const std::uint8_t* planes, std::uint8_t* frame, std::size_t writable, int op)
{
    return KIRRA_PLANES(UnpackBlock)(block, planes, frame, writable, op);
}

}  // namespace graph

}  // namespace kirra

#endif  // HWY_ONCE
