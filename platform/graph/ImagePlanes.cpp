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

// The lanes of a block in order.
constexpr std::uint8_t lanesOfBlock[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Where each group's colours lie after GroupColours (groups 2, 0, 3 and 1
// of four in its 32-bit lanes): the bytes of each colour vector together,
// vector 3's first, each in the order of its groups.
constexpr std::uint8_t groupsByVector[16] = {4, 12, 0, 8, 5, 13, 1, 9, 6, 14, 2, 10, 7, 15, 3, 11};
// Rows of a block of this many pixels at most (more than a screen's width)
// are taken, so that their last rows fit buffers of a fixed size.
constexpr std::size_t maxRowPixels = 1024;
// Pixels of a row one load of sixteen bytes of each plane holds.
constexpr std::size_t loadPixels = 128;

// How many rows, from the first, reach no further than `limit` bytes from
// the first row's start, each reaching `reach` bytes from its own start
// and `stride` bytes after the row before.
std::size_t RowsWithin(std::size_t limit, std::size_t reach, std::size_t stride)
{
    if (limit < reach) return 0;
    return stride == 0 ? SIZE_MAX : (limit - reach) / stride + 1;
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

// Exchanges the bits of `y` that `mask` marks with the bits `kShift` places
// above them in `x`. The shifts are of 16-bit lanes, as every instruction
// set has them; the mask leaves out the bits they carry across a byte.
template <int kShift>
HWY_INLINE void SwapBits(V& x, V& y, V mask)
{
    const D d;
    const hn::Repartition<std::uint16_t, D> d16;
    const V t = hn::And(hn::Xor(hn::BitCast(d, hn::ShiftRight<kShift>(hn::BitCast(d16, x))), y), mask);
    y = hn::Xor(y, t);
    x = hn::Xor(x, hn::BitCast(d, hn::ShiftLeft<kShift>(hn::BitCast(d16, t))));
}

// Turns the same bytes of the four planes into colours and back (the turn
// is its own inverse). A bit is named by its plane (two bits) and its place
// in its byte (three); exchanging the plane's two bits with the place's two
// lowest, across the four vectors at once, leaves in vector c (which held
// plane c) the colours of two pixels of each group of eight: pixel 3 - c in
// the high half of the byte, pixel 7 - c in the low half, each colour's
// bits in plane order.
HWY_INLINE void TurnPlanes(V& p3, V& p2, V& p1, V& p0)
{
    const D d;
    const V odd = hn::Set(d, 0x55);
    const V pairs = hn::Set(d, 0x33);
    SwapBits<1>(p0, p1, odd);
    SwapBits<1>(p2, p3, odd);
    SwapBits<2>(p0, p2, pairs);
    SwapBits<2>(p1, p3, pairs);
}

// A group's eight colours from the 32-bit lane of turned plane bytes that
// holds them (colour vector 3's byte first, so that the high halves are
// pixels 0 to 3 and the low halves 4 to 7): `low` gets each block's first
// sixteen pixels, `high` the next sixteen.
HWY_INLINE void GroupPixels(V groups, V& low, V& high)
{
    const D d;
    const hn::Repartition<std::uint16_t, D> d16;
    const hn::Repartition<std::uint32_t, D> d32;
    const V fifteen = hn::Set(d, 15);
    const auto first = hn::BitCast(d32, hn::And(hn::BitCast(d, hn::ShiftRight<4>(hn::BitCast(d16, groups))), fifteen));
    const auto last = hn::BitCast(d32, hn::And(groups, fifteen));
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
HWY_INLINE void PutGroupEnding(V groups, std::uint8_t* dst, std::size_t pixelStride, const Ending& end,
                               int op)
{
    V low;
    V high;
    GroupPixels(groups, low, high);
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
void UnpackShaped(Rows& r, std::size_t steps, std::size_t loads, const Ending& ending, int op)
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
            V p3 = LoadBlocks(d, at, planeStride);
            V p2 = LoadBlocks(d, at + rowBytes, planeStride);
            V p1 = LoadBlocks(d, at + plane1, planeStride);
            V p0 = LoadBlocks(d, at + plane0, planeStride);
            TurnPlanes(p3, p2, p1, p0);
            const auto low01 = hn::BitCast(d16, hn::InterleaveLower(d, p3, p2));
            const auto low23 = hn::BitCast(d16, hn::InterleaveLower(d, p1, p0));
            const auto high01 = hn::BitCast(d16, hn::InterleaveUpper(d, p3, p2));
            const auto high23 = hn::BitCast(d16, hn::InterleaveUpper(d, p1, p0));
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveLower(d16, low01, low23)),
                                                          dst, pixelStride, ending, op);
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveUpper(d16, low01, low23)),
                                                          dst + 32, pixelStride, ending, op);
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveLower(d16, high01, high23)),
                                                          dst + 64, pixelStride, ending, op);
            PutGroupEnding<kCopy, kRows, GroupEnd::whole>(hn::BitCast(d, hn::InterleaveUpper(d16, high01, high23)),
                                                          dst + 96, pixelStride, ending, op);
        }
        // The last load: its whole groups, then the one that ends the rows.
        V p3 = LoadBlocks(d, at, planeStride);
        V p2 = LoadBlocks(d, at + rowBytes, planeStride);
        V p1 = LoadBlocks(d, at + plane1, planeStride);
        V p0 = LoadBlocks(d, at + plane0, planeStride);
        TurnPlanes(p3, p2, p1, p0);
        const auto low01 = hn::BitCast(d16, hn::InterleaveLower(d, p3, p2));
        const auto low23 = hn::BitCast(d16, hn::InterleaveLower(d, p1, p0));
        constexpr GroupEnd end0 = kGroups == 1 ? kEnd : GroupEnd::whole;
        PutGroupEnding<kCopy, kRows, end0>(hn::BitCast(d, hn::InterleaveLower(d16, low01, low23)), dst,
                                           pixelStride, ending, op);
        if constexpr (kGroups >= 2) {
            constexpr GroupEnd end1 = kGroups == 2 ? kEnd : GroupEnd::whole;
            PutGroupEnding<kCopy, kRows, end1>(hn::BitCast(d, hn::InterleaveUpper(d16, low01, low23)), dst + 32,
                                               pixelStride, ending, op);
        }
        if constexpr (kGroups >= 3) {
            const auto high01 = hn::BitCast(d16, hn::InterleaveUpper(d, p3, p2));
            const auto high23 = hn::BitCast(d16, hn::InterleaveUpper(d, p1, p0));
            constexpr GroupEnd end2 = kGroups == 3 ? kEnd : GroupEnd::whole;
            PutGroupEnding<kCopy, kRows, end2>(hn::BitCast(d, hn::InterleaveLower(d16, high01, high23)),
                                               dst + 64, pixelStride, ending, op);
            if constexpr (kGroups == 4)
                PutGroupEnding<kCopy, kRows, kEnd>(hn::BitCast(d, hn::InterleaveUpper(d16, high01, high23)),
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
void UnpackSteps(Rows& r, std::size_t steps, const Shape& shape, int op)
{
    const auto shaped = [&]<GroupEnd kEnd>() HWY_ATTR {
        switch (shape.last) {
        case 1: UnpackShaped<kCopy, kRows, 1, kEnd>(r, steps, shape.loads, shape.ending, op); break;
        case 2: UnpackShaped<kCopy, kRows, 2, kEnd>(r, steps, shape.loads, shape.ending, op); break;
        case 3: UnpackShaped<kCopy, kRows, 3, kEnd>(r, steps, shape.loads, shape.ending, op); break;
        default: UnpackShaped<kCopy, kRows, 4, kEnd>(r, steps, shape.loads, shape.ending, op); break;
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
    if (steps != 0) UnpackSteps<kCopy, blockRows>(r, steps, shape, op);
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
        UnpackSteps<kCopy, 1>(one, 1, shape, op);
        if (pixelsCopied) std::memcpy(r.frame, pixelsCopy, b.count);
    }
}

// ---- Packing: the unpacking's steps backwards, each 128-bit block of the
// vectors again a row of its own.

// The colours of the two groups of eight pixels in each 64-bit lane of
// `v`, as turned plane bytes in the lane's upper half: byte i there holds
// pixel i's colour in its high half and pixel 4 + i's in its low half.
// The pixels are colours below 16, so the lower half shifted up by 36
// lands each of its colours in the high half of a byte of the upper half
// with nothing carried.
HWY_INLINE V PairColours(V v)
{
    const hn::Repartition<std::uint64_t, D> d64;
    const auto q = hn::BitCast(d64, v);
    return hn::BitCast(D(), hn::Or(q, hn::ShiftLeft<36>(q)));
}

// The turned plane bytes of a block's four groups of 32 pixels (`first`
// the first sixteen, `next` the rest), each colour vector's together as
// TurnPlanes takes them: groups 0 and 1 come from `first`'s upper halves,
// 2 and 3 from `next`'s, shifted down into the lower halves.
HWY_INLINE V GroupColours(V first, V next, V byVector)
{
    const D d;
    const hn::Repartition<std::uint32_t, D> d32;
    const hn::Repartition<std::uint64_t, D> d64;
    const auto low = hn::BitCast(d32, PairColours(first));
    const auto high = hn::BitCast(d32, hn::ShiftRight<32>(hn::BitCast(d64, PairColours(next))));
    return hn::TableLookupBytes(hn::BitCast(d, hn::OddEven(low, high)), byVector);
}

// The planes of each block's row to `to`, row by row, plane 3 first: each
// sixteen bytes that run past a plane's own are written over by the next
// plane's (or the next row's) afterwards.
template <std::size_t kRows, std::size_t kBlock = 0>
HWY_INLINE void StorePlanes(V p3, V p2, V p1, V p0, std::uint8_t* to, std::size_t rowBytes, std::size_t planeStride)
{
    if constexpr (kBlock < kRows) {
        const DB db;
        std::uint8_t* row = to + kBlock * planeStride;
        hn::StoreU(BlockOf<kBlock>(D(), p3), db, row);
        hn::StoreU(BlockOf<kBlock>(D(), p2), db, row + rowBytes);
        hn::StoreU(BlockOf<kBlock>(D(), p1), db, row + 2 * rowBytes);
        hn::StoreU(BlockOf<kBlock>(D(), p0), db, row + 3 * rowBytes);
        StorePlanes<kRows, kBlock + 1>(p3, p2, p1, p0, to, rowBytes, planeStride);
    }
}

// One load's pixels (`kGroups` groups of 32, the last ending as `kEnd`
// says, the lanes of the rows' last sixteen past their end cleared by
// `keep`) into sixteen bytes of each plane.
template <std::size_t kRows, std::size_t kGroups, GroupEnd kEnd>
HWY_INLINE void PackLoad(const std::uint8_t* from, std::size_t pixelStride, std::uint8_t* to, std::size_t rowBytes,
                         std::size_t planeStride, V keep, V byVector)
{
    const D d;
    const hn::Repartition<std::uint32_t, D> d32;
    const hn::Repartition<std::uint64_t, D> d64;
    const auto group = [&](std::size_t m, GroupEnd end) HWY_ATTR {
        const std::uint8_t* at = from + 32 * m;
        if (end == GroupEnd::low) {
            return hn::BitCast(d32, GroupColours(hn::And(LoadBlocks(d, at, pixelStride), keep), hn::Zero(d), byVector));
        }
        const V next = LoadBlocks(d, at + 16, pixelStride);
        return hn::BitCast(d32, GroupColours(LoadBlocks(d, at, pixelStride),
                                             end == GroupEnd::high ? hn::And(next, keep) : next, byVector));
    };
    constexpr auto endOf = [](std::size_t m) { return m + 1 == kGroups ? kEnd : GroupEnd::whole; };
    const auto g0 = group(0, endOf(0));
    const auto g1 = kGroups >= 2 ? group(1, endOf(1)) : g0;
    const auto g2 = kGroups >= 3 ? group(2, endOf(2)) : g0;
    const auto g3 = kGroups >= 4 ? group(3, endOf(3)) : g2;
    // Each vector's bytes of the four groups side by side.
    const auto low01 = hn::BitCast(d64, hn::InterleaveLower(d32, g0, g1));
    const auto high01 = hn::BitCast(d64, hn::InterleaveUpper(d32, g0, g1));
    const auto low23 = hn::BitCast(d64, hn::InterleaveLower(d32, g2, g3));
    const auto high23 = hn::BitCast(d64, hn::InterleaveUpper(d32, g2, g3));
    V p3 = hn::BitCast(d, hn::InterleaveLower(d64, low01, low23));
    V p2 = hn::BitCast(d, hn::InterleaveUpper(d64, low01, low23));
    V p1 = hn::BitCast(d, hn::InterleaveLower(d64, high01, high23));
    V p0 = hn::BitCast(d, hn::InterleaveUpper(d64, high01, high23));
    TurnPlanes(p3, p2, p1, p0);
    StorePlanes<kRows>(p3, p2, p1, p0, to, rowBytes, planeStride);
}

// Where the rows of a block to pack are.
struct PackRows {
    const std::uint8_t* pixels;  // the first row's first pixel
    std::size_t pixelStride;     // from a row's pixels to the next row's
    std::uint8_t* planes;        // the first row's plane 3
    std::size_t rowBytes;        // from one plane to the next
    std::size_t planeStride;     // from a row's planes to the next row's
};

// `steps` steps of a vector's blocks of rows, each row `loads` whole loads
// and a last one of `kGroups` groups ending as `kEnd` says. The last load
// goes first, so that its bytes past each plane's run into the start of
// the next, which the whole loads write afterwards.
template <std::size_t kRows, std::size_t kGroups, GroupEnd kEnd>
void PackShaped(PackRows& r, std::size_t steps, std::size_t loads, V keep)
{
    const D d;
    const V byVector = hn::LoadDup128(d, groupsByVector);
    const std::size_t pixelStride = r.pixelStride;
    const std::size_t rowBytes = r.rowBytes;
    const std::size_t planeStride = r.planeStride;
    const std::uint8_t* from = r.pixels;
    std::uint8_t* to = r.planes;
    for (; steps != 0; --steps, from += kRows * pixelStride, to += kRows * planeStride) {
        PackLoad<kRows, kGroups, kEnd>(from + loads * loadPixels, pixelStride, to + loads * 16, rowBytes, planeStride,
                                       keep, byVector);
        for (std::size_t k = 0; k < loads; ++k)
            PackLoad<kRows, 4, GroupEnd::whole>(from + k * loadPixels, pixelStride, to + k * 16, rowBytes, planeStride,
                                                keep, byVector);
    }
    r.pixels = from;
    r.planes = to;
}

// The steps of blocks' rows, by the shape of their last load.
template <std::size_t kRows>
void PackSteps(PackRows& r, std::size_t steps, const Shape& shape, V keep)
{
    const auto shaped = [&]<GroupEnd kEnd>() HWY_ATTR {
        switch (shape.last) {
        case 1: PackShaped<kRows, 1, kEnd>(r, steps, shape.loads, keep); break;
        case 2: PackShaped<kRows, 2, kEnd>(r, steps, shape.loads, keep); break;
        case 3: PackShaped<kRows, 3, kEnd>(r, steps, shape.loads, keep); break;
        default: PackShaped<kRows, 4, kEnd>(r, steps, shape.loads, keep); break;
        }
    };
    switch (shape.end) {
    case GroupEnd::whole: shaped.template operator()<GroupEnd::whole>(); break;
    case GroupEnd::low: shaped.template operator()<GroupEnd::low>(); break;
    case GroupEnd::high: shaped.template operator()<GroupEnd::high>(); break;
    }
}

bool PackBlock(const ImagePlanes& b, const std::uint8_t* pixels, std::size_t readable, std::uint8_t* out)
{
    if (b.count > maxRowPixels) return false;
    const D d;
    // Kept apart from the block, which the planes written might alias.
    const std::size_t rows = b.rows;
    const std::size_t count = b.count;
    const std::size_t rowBytes = b.rowBytes;
    const std::size_t planeStride = b.planeStride;
    const std::size_t pixelStride = b.pixelStride;
    const Shape shape = ShapeOf(count);
    const std::size_t rest = count % 16;
    const V keep = hn::VecFromMask(
        d, hn::Lt(hn::LoadDup128(d, lanesOfBlock), hn::Set(d, static_cast<std::uint8_t>(rest == 0 ? 16 : rest))));
    // The pixels a row's loads read, and the plane bytes its stores write.
    const std::size_t readPixels = (count + 15) / 16 * 16;
    const std::size_t writeBytes = 3 * rowBytes + (count + loadPixels - 1) / loadPixels * 16;
    // The rows whose loads and stores all stay inside the block's pixels
    // and planes.
    const std::size_t inside = std::min({rows, RowsWithin(readable, readPixels, pixelStride),
                                         RowsWithin(rows * planeStride, writeBytes, planeStride)});
    PackRows r{pixels, pixelStride, out, rowBytes, planeStride};
    const std::size_t steps = inside / blockRows;
    if (steps != 0) PackSteps<blockRows>(r, steps, shape, keep);
    // The rows left over go one at a time, through copies of their own where
    // the loads would run past the pixels or the stores past the planes.
    HWY_ALIGN std::uint8_t pixelsCopy[maxRowPixels];
    HWY_ALIGN std::uint8_t planesCopy[4 * (maxRowPixels / 8) + 16];
    for (std::size_t row = steps * blockRows; row < rows;
         ++row, r.pixels += pixelStride, r.planes += planeStride) {
        PackRows one{r.pixels, 0, r.planes, rowBytes, 0};
        if (row * pixelStride + readPixels > readable) {
            std::memcpy(pixelsCopy, r.pixels, count);
            std::memset(pixelsCopy + count, 0, readPixels - count);
            one.pixels = pixelsCopy;
        }
        const bool planesCopied = (row + 1) * planeStride < row * planeStride + writeBytes;
        if (planesCopied) one.planes = planesCopy;
        PackSteps<1>(one, 1, shape, keep);
        if (planesCopied) std::memcpy(r.planes, planesCopy, 4 * rowBytes);
    }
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
