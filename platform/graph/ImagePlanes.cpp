// Compiled once for every vector instruction set Highway targets; the
// processor's best one is chosen when the program runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graph/ImagePlanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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

bool UnpackBlock(const ImagePlanes&, const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t, int)
{
    return false;
}
#else
using D = hn::ScalableTag<std::uint8_t>;
using V = hn::Vec<D>;
// A vector's 128-bit block, the lanes its byte shuffles stay within.
using DB = hn::Full128<std::uint8_t>;
using VB = hn::Vec<DB>;

// The eight pixels of each plane byte in reverse, so that the lowest lane
// of a mask's bits, its first bit, is the byte's last pixel.
constexpr std::uint8_t reversedEights[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
// The lanes of a block in order.
constexpr std::uint8_t lanesOfBlock[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Each four bytes in reverse.
constexpr std::uint8_t reversedFours[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};
// The most mask bytes of any target (a 64-lane vector).
constexpr std::size_t maxMaskBytes = 8;
// The unpacking takes rows of a block of this many pixels at most (more
// than a screen's width), so that its last rows fit buffers of a fixed size.
constexpr std::size_t maxRowPixels = 1024;
// Pixels the unpacking makes from one load of each plane: sixteen bytes.
constexpr std::size_t loadPixels = 128;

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

// How many rows, from the first, reach no further than `limit` bytes from
// the first row's start, each reaching `reach` bytes from its own start
// and `stride` bytes after the row before.
std::size_t RowsWithin(std::size_t limit, std::size_t reach, std::size_t stride)
{
    if (limit < reach) return 0;
    return stride == 0 ? SIZE_MAX : (limit - reach) / stride + 1;
}

// ---- Packing: a row's pixels, a vector at a time, into its planes.

// The lanes whose most significant bit is set. The x86 instructions that
// gather a mask's bits read that bit alone, so there a vector is its own
// mask; elsewhere (and in Highway's stand-in) a mask needs every bit of a
// lane alike.
HWY_INLINE hn::Mask<hn::RebindToSigned<D>> SignBits(V v)
{
    const hn::RebindToSigned<D> di;
#if HWY_ARCH_X86 && HWY_TARGET != HWY_EMU128
    return hn::MaskFromVec(hn::BitCast(di, v));
#else
    return hn::Lt(hn::BitCast(di, v), hn::Zero(di));
#endif
}

// Writes the plane bits of the pixels of `v` (in plane order) at byte `at`
// of each plane, a whole mask's bytes each: each plane's bit is moved to
// the top of every byte in turn, plane 3's first.
inline void StoreBits(D d, V v, std::uint8_t* out, std::size_t rowBytes, std::size_t at)
{
    const hn::RebindToSigned<D> di;
    const hn::Repartition<std::uint16_t, D> d16;
    const std::size_t plane1 = 2 * rowBytes;
    const std::size_t plane0 = 3 * rowBytes;
    std::uint8_t* bits = out + at;
    V top = hn::BitCast(d, hn::ShiftLeft<4>(hn::BitCast(d16, v)));
    hn::StoreMaskBits(di, SignBits(top), bits);
    top = hn::Add(top, top);
    hn::StoreMaskBits(di, SignBits(top), bits + rowBytes);
    top = hn::Add(top, top);
    hn::StoreMaskBits(di, SignBits(top), bits + plane1);
    top = hn::Add(top, top);
    hn::StoreMaskBits(di, SignBits(top), bits + plane0);
}

// ---- Unpacking: each 128-bit block of the vectors holds a row of its own
// (as many rows at once as the vector has blocks), and a block's four
// groups of eight pixels are turned from planes to pixels together.

// The rows a vector holds, one a block.
constexpr std::size_t blockRows = hn::MaxLanes(D()) / 16;

// Block b of the result is the sixteen bytes at `at + b * stride`.
template <class DV>
HWY_INLINE hn::Vec<DV> LoadBlocks(DV dv, const std::uint8_t* at, std::size_t stride)
{
    if constexpr (hn::MaxLanes(DV()) <= 16) {
        return hn::LoadU(dv, at);
    } else {
        const hn::Half<DV> dh;
        constexpr std::size_t halfBlocks = hn::MaxLanes(hn::Half<DV>()) / 16;
        return hn::Combine(dv, LoadBlocks(dh, at + halfBlocks * stride, stride), LoadBlocks(dh, at, stride));
    }
}

// Block `kBlock` of `v`.
template <std::size_t kBlock, class DV>
HWY_INLINE VB BlockOf(DV dv, hn::Vec<DV> v)
{
    if constexpr (hn::MaxLanes(DV()) <= 16) {
        (void)dv;
        return v;
    } else {
        const hn::Half<DV> dh;
        constexpr std::size_t halfBlocks = hn::MaxLanes(hn::Half<DV>()) / 16;
        if constexpr (kBlock < halfBlocks) {
            return BlockOf<kBlock>(dh, hn::LowerHalf(dh, v));
        } else {
            return BlockOf<kBlock - halfBlocks>(dh, hn::UpperHalf(dh, v));
        }
    }
}

// The pixels PutImage's operator `op` makes of the screen's and the image's.
HWY_INLINE VB Combined(DB db, VB screen, VB image, int op)
{
    switch (op) {
    case XOR_PUT: return hn::Xor(screen, image);
    case OR_PUT: return hn::Or(screen, image);
    case AND_PUT: return hn::And(screen, image);
    case NOT_PUT: return hn::Xor(image, hn::Set(db, 15));
    default: return image;
    }
}

// Sixteen pixels of `image` onto the screen at `dst`: all of them when
// `whole`, else the first ones `keep` holds, the screen past them kept.
template <bool kCopy>
HWY_INLINE void PutPixels(VB image, std::uint8_t* dst, bool whole, hn::Mask<DB> keep, int op)
{
    const DB db;
    if (kCopy && whole) {
        hn::StoreU(image, db, dst);
        return;
    }
    const VB screen = hn::LoadU(db, dst);
    const VB put = kCopy ? image : Combined(db, screen, image, op);
    hn::StoreU(whole ? put : hn::IfThenElse(keep, put, screen), db, dst);
}

// The block of `v` for each row, up to `kRows`, onto the screen.
template <bool kCopy, std::size_t kRows, std::size_t kBlock = 0>
HWY_INLINE void PutBlocks(V v, std::uint8_t* dst, std::size_t pixelStride, bool whole, hn::Mask<DB> keep, int op)
{
    if constexpr (kBlock < kRows) {
        PutPixels<kCopy>(BlockOf<kBlock>(D(), v), dst + kBlock * pixelStride, whole, keep, op);
        PutBlocks<kCopy, kRows, kBlock + 1>(v, dst, pixelStride, whole, keep, op);
    }
}

// Four groups of eight pixels in each block: `groups` holds the four plane
// bytes of each group in a 32-bit lane, plane 0's lowest. Read as a 5-bit
// index, a bit's place in its lane is (plane, position in its plane byte);
// swapping the plane's two index bits with the position's two lowest
// leaves each pixel's four plane bits together as a 4-bit colour, pixels
// 0 to 3 of the group in the high halves of the lane's bytes and 4 to 7 in
// the low halves, each last pixel first (hence the byte swap). `low` gets
// each block's first sixteen pixels, `high` the next sixteen.
HWY_INLINE void GroupPixels(V groups, V fours, V& low, V& high)
{
    const D d;
    const hn::Repartition<std::uint16_t, D> d16;
    const hn::Repartition<std::uint32_t, D> d32;
    auto x = hn::BitCast(d32, groups);
    auto t = hn::And(hn::Xor(x, hn::ShiftRight<7>(x)), hn::Set(d32, 0x00AA00AAu));
    x = hn::Xor(x, hn::Xor(t, hn::ShiftLeft<7>(t)));
    t = hn::And(hn::Xor(x, hn::ShiftRight<14>(x)), hn::Set(d32, 0x0000CCCCu));
    x = hn::Xor(x, hn::Xor(t, hn::ShiftLeft<14>(t)));
    const V colours = hn::TableLookupBytes(hn::BitCast(d, x), fours);
    const V fifteen = hn::Set(d, 15);
    const auto first = hn::BitCast(d32, hn::And(hn::BitCast(d, hn::ShiftRight<4>(hn::BitCast(d16, colours))), fifteen));
    const auto last = hn::BitCast(d32, hn::And(colours, fifteen));
    low = hn::BitCast(d, hn::InterleaveLower(d32, first, last));
    high = hn::BitCast(d, hn::InterleaveUpper(d32, first, last));
}

// How the rows' last group of 32 pixels ends: all of it is theirs, or its
// first sixteen pixels as `keep` says, or those whole and the next sixteen
// as `keep` says.
enum class GroupEnd { whole, low, high };

// How the rows' last sixteen pixels are put.
struct Ending {
    hn::Mask<DB> keep;  // the lanes of them that are the rows'
    // A copy whose rows end past a group's sixteenth pixel, at its pixel
    // `at` + 16, stores the rows' last sixteen pixels whole, at `at`, the
    // lanes of them `fromLow` marks taken from the group's first sixteen,
    // those `fromHigh` marks from the next sixteen (the others marked by
    // their top bit).
    V fromLow;
    V fromHigh;
    std::size_t at;
};

// The group's pixels put as its end `kEnd` says.
template <bool kCopy, std::size_t kRows, GroupEnd kEnd>
HWY_INLINE void PutGroupEnding(V groups, V fours, std::uint8_t* dst, std::size_t pixelStride, const Ending& end,
                               int op)
{
    V low;
    V high;
    GroupPixels(groups, fours, low, high);
    PutBlocks<kCopy, kRows>(low, dst, pixelStride, kEnd != GroupEnd::low, end.keep, op);
    if constexpr (kCopy && kEnd == GroupEnd::high) {
        // Over some of the pixels just put, with the same: no pixel of the
        // screen past the rows is read or written.
        const V last = hn::Or(hn::TableLookupBytesOr0(low, end.fromLow), hn::TableLookupBytesOr0(high, end.fromHigh));
        PutBlocks<kCopy, kRows>(last, dst + end.at, pixelStride, true, end.keep, op);
    } else if constexpr (kEnd != GroupEnd::low) {
        PutBlocks<kCopy, kRows>(high, dst + 16, pixelStride, kEnd == GroupEnd::whole, end.keep, op);
    }
}

// Where the rows of a block are.
struct Rows {
    const std::uint8_t* planes;  // the first row's plane 3 byte of its first pixel
    std::size_t rowBytes;        // from one plane to the next
    std::size_t planeStride;     // from a row's planes to the next row's
    std::uint8_t* frame;         // the first row's first pixel
    std::size_t pixelStride;     // from a row's pixels to the next row's
};

// The rows of `steps` steps of a vector's blocks, each of rows whose
// sixteen plane bytes `loads` times over are followed by `kGroups` groups
// (1 to 4) of the last load, the last of them ending as `kEnd` says: the
// shape known where the rows are put, so that no step asks where they end.
template <bool kCopy, std::size_t kRows, std::size_t kGroups, GroupEnd kEnd>
void UnpackShaped(Rows& r, std::size_t steps, std::size_t loads, const Ending& ending, V fours, int op)
{
    const D d;
    const hn::Repartition<std::uint16_t, D> d16;
    const std::size_t rowBytes = r.rowBytes;
    const std::size_t plane1 = 2 * rowBytes;
    const std::size_t plane0 = 3 * rowBytes;
    const std::size_t planeStride = r.planeStride;
    const std::size_t pixelStride = r.pixelStride;
    const std::uint8_t* planes = r.planes;
    std::uint8_t* frame = r.frame;
    for (; steps != 0; --steps, planes += kRows * planeStride, frame += kRows * pixelStride) {
        const std::uint8_t* at = planes;
        std::uint8_t* dst = frame;
        for (std::size_t k = loads; k != 0; --k, at += 16, dst += loadPixels) {
            const V p3 = LoadBlocks(d, at, planeStride);
            const V p2 = LoadBlocks(d, at + rowBytes, planeStride);
            const V p1 = LoadBlocks(d, at + plane1, planeStride);
            const V p0 = LoadBlocks(d, at + plane0, planeStride);
            const auto low01 = hn::BitCast(d16, hn::InterleaveLower(d, p0, p1));
            const auto low23 = hn::BitCast(d16, hn::InterleaveLower(d, p2, p3));
            const auto high01 = hn::BitCast(d16, hn::InterleaveUpper(d, p0, p1));
            const auto high23 = hn::BitCast(d16, hn::InterleaveUpper(d, p2, p3));
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveLower(d16, low01, low23)), fours,
                                                          dst, pixelStride, ending, op);
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveUpper(d16, low01, low23)), fours,
                                                          dst + 32, pixelStride, ending, op);
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveLower(d16, high01, high23)),
                                                          fours, dst + 64, pixelStride, ending, op);
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveUpper(d16, high01, high23)),
                                                          fours, dst + 96, pixelStride, ending, op);
        }
        // The last load: its whole groups, then the one that ends the rows.
        const V p3 = LoadBlocks(d, at, planeStride);
        const V p2 = LoadBlocks(d, at + rowBytes, planeStride);
        const V p1 = LoadBlocks(d, at + plane1, planeStride);
        const V p0 = LoadBlocks(d, at + plane0, planeStride);
        const auto low01 = hn::BitCast(d16, hn::InterleaveLower(d, p0, p1));
        const auto low23 = hn::BitCast(d16, hn::InterleaveLower(d, p2, p3));
        constexpr GroupEnd end0 = kGroups == 1 ? kEnd : GroupEnd::whole;
        PutGroupEnding<kCopy, kRows, end0>(hn::BitCast(d, hn::InterleaveLower(d16, low01, low23)), fours, dst,
                                           pixelStride, ending, op);
        if constexpr (kGroups >= 2) {
            constexpr GroupEnd end1 = kGroups == 2 ? kEnd : GroupEnd::whole;
            PutGroupEnding<kCopy, kRows, end1>(hn::BitCast(d, hn::InterleaveUpper(d16, low01, low23)), fours, dst + 32,
                                               pixelStride, ending, op);
        }
        if constexpr (kGroups >= 3) {
            const auto high01 = hn::BitCast(d16, hn::InterleaveUpper(d, p0, p1));
            const auto high23 = hn::BitCast(d16, hn::InterleaveUpper(d, p2, p3));
            constexpr GroupEnd end2 = kGroups == 3 ? kEnd : GroupEnd::whole;
            PutGroupEnding<kCopy, kRows, end2>(hn::BitCast(d, hn::InterleaveLower(d16, high01, high23)), fours,
                                               dst + 64, pixelStride, ending, op);
            if constexpr (kGroups == 4)
                PutGroupEnding<kCopy, kRows, kEnd>(hn::BitCast(d, hn::InterleaveUpper(d16, high01, high23)), fours,
                                                   dst + 96, pixelStride, ending, op);
        }
    }
    r.planes = planes;
    r.frame = frame;
}

// The shape of rows of `count` pixels: the groups of their last load, the
// loads before it and how their last group ends.
struct Shape {
    std::size_t last;
    std::size_t loads;
    GroupEnd end;
    Ending ending;
};

Shape ShapeOf(std::size_t count)
{
    const D d;
    const std::size_t groups = (count + 31) / 32;
    const std::size_t last = (groups - 1) % 4 + 1;
    const std::size_t rest = count % 32;
    Shape shape{last, (groups - last) / 4, rest == 0 ? GroupEnd::whole : rest <= 16 ? GroupEnd::low : GroupEnd::high,
                Ending{hn::FirstN(DB(), rest == 0 ? 16 : rest <= 16 ? rest : rest - 16), hn::Zero(d), hn::Zero(d), 0}};
    if (rest > 16) {
        Ending& ending = shape.ending;
        ending.at = rest - 16;
        const V from = hn::Add(hn::LoadDup128(d, lanesOfBlock), hn::Set(d, static_cast<std::uint8_t>(ending.at)));
        const V sixteen = hn::Set(d, 16);
        const auto inLow = hn::Lt(from, sixteen);
        ending.fromLow = hn::IfThenElse(inLow, from, hn::Set(d, 0x80));
        ending.fromHigh = hn::IfThenElse(inLow, hn::Set(d, 0x80), hn::Sub(from, sixteen));
    }
    return shape;
}

// The steps of blocks' rows, by the shape of their last load.
template <bool kCopy, std::size_t kRows>
void UnpackSteps(Rows& r, std::size_t steps, const Shape& shape, V fours, int op)
{
    const auto shaped = [&]<GroupEnd kEnd>() HWY_ATTR {
        switch (shape.last) {
        case 1: UnpackShaped<kCopy, kRows, 1, kEnd>(r, steps, shape.loads, shape.ending, fours, op); break;
        case 2: UnpackShaped<kCopy, kRows, 2, kEnd>(r, steps, shape.loads, shape.ending, fours, op); break;
        case 3: UnpackShaped<kCopy, kRows, 3, kEnd>(r, steps, shape.loads, shape.ending, fours, op); break;
        default: UnpackShaped<kCopy, kRows, 4, kEnd>(r, steps, shape.loads, shape.ending, fours, op); break;
        }
    };
    switch (shape.end) {
    case GroupEnd::whole: shaped.template operator()<GroupEnd::whole>(); break;
    case GroupEnd::low: shaped.template operator()<GroupEnd::low>(); break;
    case GroupEnd::high: shaped.template operator()<GroupEnd::high>(); break;
    }
}

template <bool kCopy>
void UnpackAll(const ImagePlanes& b, const std::uint8_t* planes, std::size_t readable, std::uint8_t* frame,
               std::size_t writable, int op)
{
    const D d;
    const V fours = hn::LoadDup128(d, reversedFours);
    const std::size_t rows = b.rows;
    const std::size_t planeStride = b.planeStride;
    const std::size_t pixelStride = b.pixelStride;
    // The bytes of each plane a row's loads read.
    const std::size_t readBytes = (b.count + loadPixels - 1) / loadPixels * (loadPixels / 8);
    // The rows whose loads and stores all stay inside what may be touched.
    const std::size_t inside =
        std::min({rows, RowsWithin(readable, 3 * b.rowBytes + readBytes, planeStride),
                  RowsWithin(writable, (b.count + 15) / 16 * 16, pixelStride)});
    Rows r{planes, b.rowBytes, planeStride, frame, pixelStride};
    const Shape shape = ShapeOf(b.count);
    const std::size_t steps = inside / blockRows;
    if (steps != 0) UnpackSteps<kCopy, blockRows>(r, steps, shape, fours, op);
    std::size_t row = steps * blockRows;
    // The rows left over go one at a time, those near the end of what may
    // be read or written through copies of their own: of the planes where
    // the loads would run past the image, of the pixels where the stores
    // would run past the screen.
    constexpr std::size_t copyRowBytes = maxRowPixels / 8;
    HWY_ALIGN std::uint8_t planesCopy[4 * copyRowBytes];
    HWY_ALIGN std::uint8_t pixelsCopy[maxRowPixels];
    const std::size_t bytes = (b.count + 7) / 8;
    const std::size_t storeBytes = (b.count + 15) / 16 * 16;
    // A row's four planes lie one after the other, so that where the copy
    // has room for them as they lie they are copied in one piece.
    const std::size_t span = 3 * b.rowBytes + bytes;
    const bool inOnePiece = 3 * b.rowBytes + readBytes + 16 <= sizeof planesCopy;
    Rows one = r;
    one.planeStride = 0;
    one.pixelStride = 0;
    for (; row < rows; ++row, r.planes += planeStride, r.frame += pixelStride) {
        one.planes = r.planes;
        one.rowBytes = r.rowBytes;
        one.frame = r.frame;
        if (row * planeStride + 3 * b.rowBytes + readBytes > readable) {
            one.planes = planesCopy;
            if (inOnePiece) {
                std::memcpy(planesCopy, r.planes, span);
                for (std::size_t k = 0; k < readBytes - bytes; k += 16)
                    hn::StoreU(hn::Zero(DB()), DB(), planesCopy + span + k);
            } else {
                for (std::size_t k = 0; k < 4; ++k) {
                    std::memcpy(planesCopy + k * copyRowBytes, r.planes + k * r.rowBytes, bytes);
                    std::memset(planesCopy + k * copyRowBytes + bytes, 0, readBytes - bytes);
                }
                one.rowBytes = copyRowBytes;
            }
        }
        const bool pixelsCopied = row * pixelStride + storeBytes > writable;
        if (pixelsCopied) {
            std::memcpy(pixelsCopy, r.frame, b.count);
            std::memset(pixelsCopy + b.count, 0, storeBytes - b.count);
            one.frame = pixelsCopy;
        }
        UnpackSteps<kCopy, 1>(one, 1, shape, fours, op);
        if (pixelsCopied) std::memcpy(r.frame, pixelsCopy, b.count);
    }
}

// The vectors at `from` of `rows` rows (their lanes past `keep` cleared
// where `kMasked`) into their planes at `to`, four rows a step for fewer
// steps.
template <bool kMasked>
HWY_INLINE void PackColumn(D d, V order, V keep, const std::uint8_t* from, std::size_t pixelStride, std::uint8_t* to,
                           std::size_t planeStride, std::size_t rowBytes, std::size_t rows)
{
    const auto pack = [&](const std::uint8_t* pixels, std::uint8_t* bits) {
        const V v = hn::LoadU(d, pixels);
        StoreBits(d, hn::TableLookupBytes(kMasked ? hn::And(v, keep) : v, order), bits, rowBytes, 0);
    };
    std::size_t row = 0;
    for (; row + 4 <= rows; row += 4, from += 4 * pixelStride, to += 4 * planeStride) {
        pack(from, to);
        pack(from + pixelStride, to + planeStride);
        pack(from + 2 * pixelStride, to + 2 * planeStride);
        pack(from + 3 * pixelStride, to + 3 * planeStride);
    }
    for (; row < rows; ++row, from += pixelStride, to += planeStride) pack(from, to);
}

// Rows of this many whole vectors at most go row by row, each row's columns
// known where they are packed.
constexpr std::size_t maxRowColumns = 4;

// The first `rows` rows of the block at `from`, row by row: the column of
// each row's last pixels (where `kLast`; its lanes past them cleared by
// `keep`) first, then its `kColumns` whole ones, so that no step asks how
// many columns a row has.
template <bool kLast, std::size_t kColumns>
void PackRows(D d, V order, V keep, const std::uint8_t* from, std::size_t pixelStride, std::uint8_t* to,
              std::size_t planeStride, std::size_t rowBytes, std::size_t rows)
{
    const std::size_t n = hn::Lanes(d);
    for (; rows != 0; --rows, from += pixelStride, to += planeStride) {
        if constexpr (kLast)
            StoreBits(d, hn::TableLookupBytes(hn::And(hn::LoadU(d, from + kColumns * n), keep), order), to, rowBytes,
                      kColumns * n / 8);
        [&]<std::size_t... kColumn>(std::index_sequence<kColumn...>) HWY_ATTR {
            (StoreBits(d, hn::TableLookupBytes(hn::LoadU(d, from + kColumn * n), order), to, rowBytes, kColumn * n / 8),
             ...);
        }(std::make_index_sequence<kColumns>());
    }
}

// PackRows for rows of `columns` whole vectors (at most maxRowColumns).
template <bool kLast>
void PackNarrowRows(std::size_t columns, D d, V order, V keep, const std::uint8_t* from, std::size_t pixelStride,
                    std::uint8_t* to, std::size_t planeStride, std::size_t rowBytes, std::size_t rows)
{
    static_assert(maxRowColumns == 4);
    switch (columns) {
    case 0: PackRows<kLast, 0>(d, order, keep, from, pixelStride, to, planeStride, rowBytes, rows); break;
    case 1: PackRows<kLast, 1>(d, order, keep, from, pixelStride, to, planeStride, rowBytes, rows); break;
    case 2: PackRows<kLast, 2>(d, order, keep, from, pixelStride, to, planeStride, rowBytes, rows); break;
    case 3: PackRows<kLast, 3>(d, order, keep, from, pixelStride, to, planeStride, rowBytes, rows); break;
    default: PackRows<kLast, 4>(d, order, keep, from, pixelStride, to, planeStride, rowBytes, rows); break;
    }
}

// The columns of the rows' last pixels (fewer than a vector, the lanes past
// them cleared by `keep`) go first: a whole mask's bytes written there run
// on into the start of the next plane (or the next rows'), which is written
// afterwards. Where that would run past the planes, only the row's own
// bytes are written. Narrow rows go row by row, wider ones a vector's
// column of pixels at a time.
bool PackBlock(const ImagePlanes& b, const std::uint8_t* pixels, std::size_t readable, std::uint8_t* out)
{
    const D d;
    const std::size_t n = hn::Lanes(d);
    const V order = hn::LoadDup128(d, reversedEights);
    // Kept apart from the block, which the planes written might alias.
    const std::size_t rows = b.rows;
    const std::size_t whole = b.count - b.count % n;
    const std::size_t rest = b.count - whole;
    const std::size_t rowBytes = b.rowBytes;
    const std::size_t pixelStride = b.pixelStride;
    const std::size_t planeStride = b.planeStride;
    const V keep = hn::VecFromMask(d, hn::FirstN(d, rest));
    const std::size_t at = whole / 8;
    // The rows whose last column is loaded and stored whole.
    const std::size_t quick =
        rest == 0 ? rows
                  : std::min({rows, RowsWithin(readable, whole + n, pixelStride),
                              RowsWithin(rows * planeStride, 3 * rowBytes + at + n / 8, planeStride)});
    // The rows whose whole columns are written so far.
    std::size_t done = 0;
    if (whole / n <= maxRowColumns) {
        if (rest != 0) {
            PackNarrowRows<true>(whole / n, d, order, keep, pixels, pixelStride, out, planeStride, rowBytes, quick);
        } else {
            PackNarrowRows<false>(whole / n, d, order, keep, pixels, pixelStride, out, planeStride, rowBytes, quick);
        }
        done = quick;
    } else if (rest != 0) {
        PackColumn<true>(d, order, keep, pixels + whole, pixelStride, out + at, planeStride, rowBytes, quick);
    }
    if (rest != 0) {
        const std::uint8_t* from = pixels + whole + quick * pixelStride;
        std::uint8_t* to = out + quick * planeStride + at;
        for (std::size_t row = quick; row < rows; ++row, from += pixelStride, to += planeStride) {
            V v;
            if (row * pixelStride + whole + n <= readable) {
                v = hn::And(hn::LoadU(d, from), keep);
            } else {
                // A whole vector would run off the end of what may be read.
                HWY_ALIGN std::uint8_t copy[hn::MaxLanes(d)] = {};
                for (std::size_t i = 0; i < rest; ++i) copy[i] = from[i];
                v = hn::Load(d, copy);
            }
            std::uint8_t bits[4 * maxMaskBytes];
            StoreBits(d, hn::TableLookupBytes(v, order), bits, maxMaskBytes, 0);
            for (std::size_t k = 0; k < 4; ++k) CopyFew(to + k * rowBytes, bits + k * maxMaskBytes, (rest + 7) / 8);
        }
    }
    for (std::size_t x = 0; x < whole; x += n)
        PackColumn<false>(d, order, order, pixels + done * pixelStride + x, pixelStride,
                          out + done * planeStride + x / 8, planeStride, rowBytes, rows - done);
    return true;
}

bool UnpackBlock(const ImagePlanes& b, const std::uint8_t* planes, std::size_t readable, std::uint8_t* frame,
                 std::size_t writable, int op)
{
    if (b.count > maxRowPixels) return false;
    if (op == COPY_PUT) {
        UnpackAll<true>(b, planes, readable, frame, writable, op);
    } else {
        UnpackAll<false>(b, planes, readable, frame, writable, op);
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

bool UnpackPlanes(const ImagePlanes& block, const std::uint8_t* planes, std::size_t readable, std::uint8_t* frame,
                  std::size_t writable, int op)
{
    return KIRRA_PLANES(UnpackBlock)(block, planes, readable, frame, writable, op);
}

}  // namespace graph

}  // namespace kirra

#endif  // HWY_ONCE
