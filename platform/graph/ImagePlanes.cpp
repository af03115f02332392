// Compiled once for every vector instruction set Highway targets; the
// processor's best one is chosen when the program runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graph/ImagePlanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <array>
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
// Rows of a block of this many pixels at most (more than a screen's width)
// are taken, so that their last rows fit buffers of a fixed size.
constexpr std::size_t maxRowPixels = 1024;
// Pixels of a row one load of sixteen bytes of each plane holds.
constexpr std::size_t loadPixels = 128;
// The rows a vector holds, one a 128-bit block.
constexpr std::size_t blockRows = hn::MaxLanes(D()) / 16;
// On AVX2 a run's steps go two at a time, which spares half their loop's
// own instructions; elsewhere the code's size weighs more (a page's most).
#undef KIRRA_STEPS_IN_PAIRS
#if HWY_TARGET == HWY_AVX2
#define KIRRA_STEPS_IN_PAIRS _Pragma("GCC unroll 2")
#else
#define KIRRA_STEPS_IN_PAIRS
#endif

// How many rows, from the first, reach no further than `limit` bytes from
// the first row's start, each reaching `reach` bytes from its own start
// and `stride` bytes after the row before.
std::size_t RowsWithin(std::size_t limit, std::size_t reach, std::size_t stride)
{
    if (limit < reach) return 0;
    return stride == 0 ? SIZE_MAX : (limit - reach) / stride + 1;
}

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

// How the rows' last group of 32 pixels ends: all of it is theirs, or its
// first sixteen pixels as far as `keep` says, or those whole and the next
// sixteen as far as `keep` says.
enum class GroupEnd { whole, low, high };

// The shape of rows of `count` pixels: the loads of sixteen bytes of each
// plane before their last, the groups of 32 pixels of the last (1 to 4)
// and how its last group ends. Each shape has a run of its own, with all
// of this known where the rows are done.
struct Shape {
    std::size_t loads;
    std::size_t last;
    GroupEnd end;

    // The run of the shape in a table of them.
    std::size_t Index() const { return (loads != 0 ? 12 : 0) + (last - 1) * 3 + static_cast<std::size_t>(end); }
};

constexpr Shape ShapeOf(std::size_t count)
{
    const std::size_t groups = (count + 31) / 32;
    const std::size_t last = (groups - 1) % 4 + 1;
    const std::size_t rest = count % 32;
    return {(groups - last) / 4, last, rest == 0 ? GroupEnd::whole : rest <= 16 ? GroupEnd::low : GroupEnd::high};
}

// Sixteen lanes of "none" (the top bit, which a byte shuffle reads as 0),
// the lanes of a block in order, and sixteen more of none: the sixteen
// bytes from 16 + k on take each lane's byte from k lanes on, or none where
// that is outside the block.
alignas(16) constexpr std::uint8_t lanesWindow[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
// Thirty-two lanes all ones and 32 of 0: the bytes from 32 - n on mark the
// first n lanes, of a block (n up to 16) or of a row of 32.
alignas(32) constexpr std::uint8_t onesWindow[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The lanes of a block before the `n`th (0 to 16).
HWY_INLINE V LanesBefore(std::size_t n)
{
    return hn::LoadDup128(D(), onesWindow + 32 - n);
}

// Lanes that take the bytes `from` lanes on (-16 to 16), each lane whose
// byte would come from outside the block marked to come out as 0.
HWY_INLINE V MovedBy(std::ptrdiff_t from)
{
    return hn::LoadDup128(D(), lanesWindow + 16 + from);
}

// Where rows of one load have runs of their own, which ask nothing about
// further loads. Elsewhere every run can take rows of any width, so that
// the code is half the size (a page's weighs most).
constexpr bool narrowRuns = HWY_TARGET == HWY_AVX2;

// Runs of rows as a table of functions, one a shape, so that a call finds
// its run in one step.
template <class Fn, template <std::size_t, GroupEnd, bool> class Run>
struct RunTable {
    template <std::size_t... kIndex>
    static constexpr std::array<Fn, sizeof...(kIndex)> Make(std::index_sequence<kIndex...>)
    {
        return {Run<kIndex % 12 / 3 + 1, static_cast<GroupEnd>(kIndex % 3), (kIndex >= 12 || !narrowRuns)>::Do...};
    }
    static constexpr std::array<Fn, 24> runs = Make(std::make_index_sequence<24>());
};

// ---- Unpacking: each 128-bit block of the vectors holds a row of its own
// (as many rows at once as the vector has blocks), and the four planes'
// sixteen bytes of each row are turned into colours together.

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

// The same for a whole vector of pixels.
HWY_INLINE V CombinedRow(V screen, V image, int op)
{
    switch (op) {
    case XOR_PUT: return hn::Xor(screen, image);
    case OR_PUT: return hn::Or(screen, image);
    case AND_PUT: return hn::And(screen, image);
    case NOT_PUT: return hn::Xor(image, hn::Set(D(), 15));
    default: return image;
    }
}

// Sixteen pixels of `image` onto the screen at `dst`: all of them when
// `whole`, else the first ones `keep` marks, the screen past them kept.
template <bool kCopy>
HWY_INLINE void PutPixels(VB image, std::uint8_t* dst, bool whole, VB keep, int op)
{
    const DB db;
    if (kCopy && whole) {
        hn::StoreU(image, db, dst);
        return;
    }
    const VB screen = hn::LoadU(db, dst);
    const VB put = kCopy ? image : Combined(db, screen, image, op);
    hn::StoreU(whole ? put : hn::IfThenElse(hn::MaskFromVec(keep), put, screen), db, dst);
}

// The block of `v` for each row, up to `kRows`, onto the screen.
template <bool kCopy, std::size_t kRows, std::size_t kBlock = 0>
HWY_INLINE void PutBlocks(V v, std::uint8_t* dst, std::size_t pixelStride, bool whole, VB keep, int op)
{
    if constexpr (kBlock < kRows) {
        PutPixels<kCopy>(BlockOf<kBlock>(D(), v), dst + kBlock * pixelStride, whole, keep, op);
        PutBlocks<kCopy, kRows, kBlock + 1>(v, dst, pixelStride, whole, keep, op);
    }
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

// What a call's rows share, worked out once for it.
struct UnpackCall {
    VB keep;  // the lanes of the rows' last sixteen pixels that are theirs
    // A copy whose rows end past a group's sixteenth pixel, at its pixel
    // `at` + 16, stores the rows' last sixteen pixels whole, at `at`, the
    // lanes of them `fromLow` marks taken from the group's first sixteen,
    // those `fromHigh` marks from the next sixteen.
    V fromLow;
    V fromHigh;
    std::size_t at;
    // The block's last row, where its plane 0 would be read past the
    // block's end, takes it from the block's last sixteen bytes instead, at
    // `lastPlane` (the lanes `fromLast` marks).
    const std::uint8_t* lastPlane;
    V fromLast;
};

// Where the rows of a block to unpack are.
struct UnpackRows {
    const std::uint8_t* planes;  // the first row's plane 3 byte of its first pixel
    std::size_t rowBytes;        // from one plane to the next
    std::size_t planeStride;     // from a row's planes to the next row's
    std::uint8_t* frame;         // the first row's first pixel
    std::size_t pixelStride;     // from a row's pixels to the next row's
};

// The group's pixels put as its end `kEnd` says.
template <bool kCopy, std::size_t kRows, GroupEnd kEnd>
HWY_INLINE void PutGroup(V groups, std::uint8_t* dst, std::size_t pixelStride, const UnpackCall& c, int op)
{
    V low;
    V high;
#if HWY_TARGET == HWY_AVX2
    if constexpr (kRows == 2 && kEnd == GroupEnd::whole) {
        // One move of 64-bit lanes first puts the rows side by side in each
        // block, so that the split leaves each row's 32 pixels in a vector
        // of its own, stored whole.
        const D d;
        GroupPixels(V{_mm256_permute4x64_epi64(groups.raw, _MM_SHUFFLE(3, 1, 2, 0))}, low, high);
        std::uint8_t* next = dst + pixelStride;
        if constexpr (kCopy) {
            hn::StoreU(low, d, dst);
            hn::StoreU(high, d, next);
        } else {
            hn::StoreU(CombinedRow(hn::LoadU(d, dst), low, op), d, dst);
            hn::StoreU(CombinedRow(hn::LoadU(d, next), high, op), d, next);
        }
        return;
    }
#endif
    GroupPixels(groups, low, high);
    PutBlocks<kCopy, kRows>(low, dst, pixelStride, kEnd != GroupEnd::low, c.keep, op);
    if constexpr (kCopy && kEnd == GroupEnd::high) {
        // Over some of the pixels just put, with the same: no pixel of the
        // screen past the rows is read or written.
        const V last = hn::Or(hn::TableLookupBytesOr0(low, c.fromLow), hn::TableLookupBytesOr0(high, c.fromHigh));
        PutBlocks<kCopy, kRows>(last, dst + c.at, pixelStride, true, c.keep, op);
    } else if constexpr (kEnd != GroupEnd::low) {
        PutBlocks<kCopy, kRows>(high, dst + 16, pixelStride, kEnd == GroupEnd::whole, c.keep, op);
    }
}

// One load of sixteen bytes of each plane (plane 0's from `at0`, moved by
// `take`), for each block's row, onto the screen at `dst`: `kGroups`
// groups of 32 pixels, the last of them ending as `kEnd` says.
template <bool kCopy, std::size_t kRows, std::size_t kGroups, GroupEnd kEnd, bool kMoved = false>
HWY_INLINE void UnpackLoad(const std::uint8_t* at, std::size_t rowBytes, std::size_t planeStride, std::uint8_t* dst,
                           std::size_t pixelStride, const UnpackCall& c, int op, const std::uint8_t* at0 = nullptr,
                           V take = V())
{
    const D d;
    const hn::Repartition<std::uint16_t, D> d16;
    V p3 = LoadBlocks(d, at, planeStride);
    V p2 = LoadBlocks(d, at + rowBytes, planeStride);
    V p1 = LoadBlocks(d, at + 2 * rowBytes, planeStride);
    V p0 = kMoved ? hn::TableLookupBytesOr0(LoadBlocks(d, at0, planeStride), take)
                  : LoadBlocks(d, at + 3 * rowBytes, planeStride);
    TurnPlanes(p3, p2, p1, p0);
    const auto low32 = hn::BitCast(d16, hn::InterleaveLower(d, p3, p2));
    const auto low10 = hn::BitCast(d16, hn::InterleaveLower(d, p1, p0));
    constexpr auto endOf = [](std::size_t m) { return m + 1 == kGroups ? kEnd : GroupEnd::whole; };
    PutGroup<kCopy, kRows, endOf(0)>(hn::BitCast(d, hn::InterleaveLower(d16, low32, low10)), dst, pixelStride, c, op);
    if constexpr (kGroups >= 2)
        PutGroup<kCopy, kRows, endOf(1)>(hn::BitCast(d, hn::InterleaveUpper(d16, low32, low10)), dst + 32, pixelStride,
                                         c, op);
    if constexpr (kGroups >= 3) {
        const auto high32 = hn::BitCast(d16, hn::InterleaveUpper(d, p3, p2));
        const auto high10 = hn::BitCast(d16, hn::InterleaveUpper(d, p1, p0));
        PutGroup<kCopy, kRows, endOf(2)>(hn::BitCast(d, hn::InterleaveLower(d16, high32, high10)), dst + 64,
                                         pixelStride, c, op);
        if constexpr (kGroups == 4)
            PutGroup<kCopy, kRows, endOf(3)>(hn::BitCast(d, hn::InterleaveUpper(d16, high32, high10)), dst + 96,
                                             pixelStride, c, op);
    }
}

// A run of rows of one shape: `steps` steps of a vector's blocks of rows,
// then `singles` rows one at a time, the last of them taking its plane 0
// from the call's `lastPlane` where that is set (rows of one load only).
// Each row's sixteen plane bytes `loads` times over (none unless `kWide`)
// are followed by `kGroups` groups of the last load.
template <bool kCopy, std::size_t kRows>
struct UnpackRun {
    using Fn = void (*)(UnpackRows&, std::size_t, std::size_t, std::size_t, const UnpackCall&, int);

    template <std::size_t kGroups, GroupEnd kEnd, bool kWide>
    struct Of {
        static void Do(UnpackRows& r, std::size_t steps, std::size_t singles, std::size_t loads,
                       const UnpackCall& call, int op)
        {
            // A copy of its own, which no store to the screen could change,
            // so that it stays in registers.
            const UnpackCall c = call;
            const std::size_t rowBytes = r.rowBytes;
            const std::size_t planeStride = r.planeStride;
            const std::size_t pixelStride = r.pixelStride;
            const std::uint8_t* planes = r.planes;
            std::uint8_t* frame = r.frame;
            if constexpr (kRows == 1) {
                // A row a step: the single rows' loop does them all.
                singles += steps;
            } else {
                KIRRA_STEPS_IN_PAIRS
                for (; steps != 0; --steps, planes += kRows * planeStride, frame += kRows * pixelStride) {
                    const std::uint8_t* at = planes;
                    std::uint8_t* dst = frame;
                    if constexpr (kWide) {
                        for (std::size_t k = loads; k != 0; --k, at += 16, dst += loadPixels)
                            UnpackLoad<kCopy, kRows, 4, GroupEnd::whole>(at, rowBytes, planeStride, dst, pixelStride,
                                                                         c, op);
                    }
                    UnpackLoad<kCopy, kRows, kGroups, kEnd>(at, rowBytes, planeStride, dst, pixelStride, c, op);
                }
            }
            for (; singles != 0; --singles, planes += planeStride, frame += pixelStride) {
                const std::uint8_t* at = planes;
                std::uint8_t* dst = frame;
                if constexpr (kWide) {
                    for (std::size_t k = loads; k != 0; --k, at += 16, dst += loadPixels)
                        UnpackLoad<kCopy, 1, 4, GroupEnd::whole>(at, rowBytes, 0, dst, 0, c, op);
                }
                // Only a row of one load is ever the last with its plane 0
                // moved.
                const bool moved = singles == 1 && c.lastPlane != nullptr;
                UnpackLoad<kCopy, 1, kGroups, kEnd, true>(at, rowBytes, 0, dst, 0, c, op,
                                                          moved ? c.lastPlane : at + 3 * rowBytes,
                                                          moved ? c.fromLast : hn::LoadDup128(D(), lanesOfBlock));
            }
            r.planes = planes;
            r.frame = frame;
        }
    };
    static constexpr auto& runs = RunTable<Fn, Of>::runs;
};

template <bool kCopy>
void UnpackAll(const ImagePlanes& b, const std::uint8_t* planes, std::size_t readable, std::uint8_t* frame,
               std::size_t writable, int op)
{
    const D d;
    const std::size_t rows = b.rows;
    const std::size_t count = b.count;
    const std::size_t rowBytes = b.rowBytes;
    const std::size_t planeStride = b.planeStride;
    const std::size_t pixelStride = b.pixelStride;
    const Shape shape = ShapeOf(count);
    // The bytes of each plane a row's loads read, and the pixels its
    // stores may touch.
    const std::size_t readBytes = (shape.loads + 1) * 16;
    const std::size_t storeBytes = (count + 15) / 16 * 16;
    // The rows whose loads and stores all stay inside what may be touched.
    const std::size_t inside = std::min({rows, RowsWithin(readable, 3 * rowBytes + readBytes, planeStride),
                                         RowsWithin(writable, storeBytes, pixelStride)});
    UnpackCall c;
    const std::size_t rest = count % 16;
    c.keep = BlockOf<0>(d, LanesBefore(rest == 0 ? 16 : rest));
    c.at = 0;
    if (shape.end == GroupEnd::high) {
        c.at = count % 32 - 16;
        c.fromLow = MovedBy(static_cast<std::ptrdiff_t>(c.at));
        c.fromHigh = MovedBy(static_cast<std::ptrdiff_t>(c.at) - 16);
    }
    c.lastPlane = nullptr;
    const std::size_t steps = inside / blockRows;
    std::size_t singles = inside - steps * blockRows;
    // The block's last row joins the run where only its plane 0 would be
    // read past the planes: it takes the last sixteen bytes, moved.
    if (inside + 1 == rows && shape.loads == 0) {
        const std::size_t at = inside * planeStride;
        if (at + 2 * rowBytes + 16 <= readable && inside * pixelStride + storeBytes <= writable) {
            c.lastPlane = planes + readable - 16;
            c.fromLast = MovedBy(static_cast<std::ptrdiff_t>(at + 3 * rowBytes + 16 - readable));
            ++singles;
        }
    }
    UnpackRows r{planes, rowBytes, planeStride, frame, pixelStride};
    UnpackRun<kCopy, blockRows>::runs[shape.Index()](r, steps, singles, shape.loads, c, op);
    std::size_t row = steps * blockRows + singles;
    if (row == rows) return;
    // The rows left over go one at a time through copies of their own: of
    // the planes where the loads would run past the image, of the pixels
    // where the stores would run past the screen.
    c.lastPlane = nullptr;
    constexpr std::size_t copyRowBytes = maxRowPixels / 8;
    HWY_ALIGN std::uint8_t planesCopy[4 * copyRowBytes];
    HWY_ALIGN std::uint8_t pixelsCopy[maxRowPixels];
    const std::size_t bytes = (count + 7) / 8;
    for (; row < rows; ++row, r.planes += planeStride, r.frame += pixelStride) {
        UnpackRows one{r.planes, rowBytes, 0, r.frame, 0};
        const bool pixelsCopied = row * pixelStride + storeBytes > writable;
        if (pixelsCopied) {
            std::memcpy(pixelsCopy, r.frame, count);
            std::memset(pixelsCopy + count, 0, storeBytes - count);
            one.frame = pixelsCopy;
        }
        if (row * planeStride + 3 * rowBytes + readBytes > readable) {
            std::memset(planesCopy, 0, sizeof planesCopy);
            for (std::size_t k = 0; k < 4; ++k) std::memcpy(planesCopy + k * copyRowBytes, r.planes + k * rowBytes, bytes);
            one.planes = planesCopy;
            one.rowBytes = copyRowBytes;
        }
        // A run of no steps and one single row: the same runs serve, so
        // that no runs of their own are made for single rows.
        UnpackRun<kCopy, blockRows>::runs[shape.Index()](one, 0, 1, shape.loads, c, op);
        if (pixelsCopied) std::memcpy(r.frame, pixelsCopy, count);
    }
}

// ---- Packing: the unpacking's steps backwards, each 128-bit block of the
// vectors again a row of its own.

// The first and the second four pixels of each block's four groups of
// eight, `first` holding groups 0 and 1 and `next` 2 and 3: the 32-bit
// lanes of each block taken two at a time, as x86's float shuffle takes
// them from two vectors in one step; elsewhere vectors of one block
// concatenate their even and odd lanes, and wider ones blend them in the
// group order 0, 2, 1, 3.
HWY_INLINE void SplitGroups(V first, V next, V& starts, V& ends)
{
    const D d;
    const hn::Repartition<std::uint32_t, D> d32;
    const auto a = hn::BitCast(d32, first);
    const auto b = hn::BitCast(d32, next);
#if HWY_ARCH_X86 && HWY_TARGET != HWY_EMU128 && HWY_TARGET != HWY_SCALAR
    const hn::Repartition<float, D> df;
    const auto fa = hn::BitCast(df, a).raw;
    const auto fb = hn::BitCast(df, b).raw;
#if HWY_TARGET <= HWY_AVX3
    starts = hn::BitCast(d, hn::Vec<decltype(df)>{_mm512_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))});
    ends = hn::BitCast(d, hn::Vec<decltype(df)>{_mm512_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1))});
#elif HWY_TARGET == HWY_AVX2
    starts = hn::BitCast(d, hn::Vec<decltype(df)>{_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))});
    ends = hn::BitCast(d, hn::Vec<decltype(df)>{_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1))});
#else
    starts = hn::BitCast(d, hn::Vec<decltype(df)>{_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))});
    ends = hn::BitCast(d, hn::Vec<decltype(df)>{_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1))});
#endif
#else
    if constexpr (hn::MaxLanes(D()) == 16) {
        starts = hn::BitCast(d, hn::ConcatEven(d32, b, a));
        ends = hn::BitCast(d, hn::ConcatOdd(d32, b, a));
    } else {
        const hn::Repartition<std::uint64_t, D> d64;
        starts = hn::BitCast(d, hn::OddEven(hn::BitCast(d32, hn::ShiftLeft<32>(hn::BitCast(d64, b))), a));
        ends = hn::BitCast(d, hn::OddEven(b, hn::BitCast(d32, hn::ShiftRight<32>(hn::BitCast(d64, a)))));
    }
#endif
}

// Where SplitGroups leaves the groups: in order, or as blended.
#if HWY_ARCH_X86 && HWY_TARGET != HWY_EMU128 && HWY_TARGET != HWY_SCALAR
constexpr bool groupsInOrder = true;
#else
constexpr bool groupsInOrder = hn::MaxLanes(D()) == 16;
#endif
// The bytes of each colour vector of the four groups together, vector 3's
// first, each in the order of its groups, from where SplitGroups left them.
constexpr std::uint8_t groupsByVector[2][16] = {{4, 12, 0, 8, 5, 13, 1, 9, 6, 14, 2, 10, 7, 15, 3, 11},
                                                {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}};

// The turned plane bytes of a block's four groups of 32 pixels (`first`
// the first sixteen, `next` the rest), each colour vector's together as
// TurnPlanes takes them: byte i of a group's lane holds its pixel i's
// colour in the high half and pixel 4 + i's in the low half. The pixels
// are colours below 16, so the shift carries nothing across a byte.
HWY_INLINE V GroupColours(V first, V next, V byVector)
{
    const D d;
    const hn::Repartition<std::uint16_t, D> d16;
    V starts;
    V ends;
    SplitGroups(first, next, starts, ends);
    const V colours = hn::Or(hn::BitCast(d, hn::ShiftLeft<4>(hn::BitCast(d16, starts))), ends);
    return hn::TableLookupBytes(colours, byVector);
}

// What a call's rows share, worked out once for it.
struct PackCall {
    V keep;  // the lanes of the rows' last sixteen pixels that are theirs
    // Where a vector holds a row's 32 pixels: the lanes of the rows' last
    // 32 that are theirs.
    V keepRow;
    // The block's last row, where its plane 0 would be written past the
    // block's end, ends with a store of its last sixteen bytes instead:
    // plane 1's end (the lanes `fromP1` marks) and plane 0 (`fromP0`).
    bool lastInside;
    V fromP1;
    V fromP0;
};

// The planes of each block's row to `to`, row by row, plane 3 first: each
// sixteen bytes that run past a plane's own are written over by the next
// plane's (or the next row's) afterwards. Where `inside`, a single row's
// plane 0 goes out as the row's last sixteen bytes, with the end of plane
// 1 before it, so that nothing past the row is written.
template <std::size_t kRows, std::size_t kBlock = 0>
HWY_INLINE void StorePlanes(V p3, V p2, V p1, V p0, std::uint8_t* to, std::size_t rowBytes, std::size_t planeStride,
                            const PackCall& c, bool inside)
{
    if constexpr (kBlock < kRows) {
        const DB db;
        std::uint8_t* row = to + kBlock * planeStride;
        hn::StoreU(BlockOf<kBlock>(D(), p3), db, row);
        hn::StoreU(BlockOf<kBlock>(D(), p2), db, row + rowBytes);
        hn::StoreU(BlockOf<kBlock>(D(), p1), db, row + 2 * rowBytes);
        if (kRows == 1 && inside) {
            const V end = hn::Or(hn::TableLookupBytesOr0(p1, c.fromP1), hn::TableLookupBytesOr0(p0, c.fromP0));
            hn::StoreU(BlockOf<kBlock>(D(), end), db, row + 4 * rowBytes - 16);
        } else {
            hn::StoreU(BlockOf<kBlock>(D(), p0), db, row + 3 * rowBytes);
        }
        StorePlanes<kRows, kBlock + 1>(p3, p2, p1, p0, to, rowBytes, planeStride, c, inside);
    }
}

// One load's pixels (`kGroups` groups of 32, the last ending as `kEnd`
// says, the lanes of the rows' last sixteen past their end cleared) into
// sixteen bytes of each plane.
template <std::size_t kRows, std::size_t kGroups, GroupEnd kEnd>
HWY_INLINE void PackLoad(const std::uint8_t* from, std::size_t pixelStride, std::uint8_t* to, std::size_t rowBytes,
                         std::size_t planeStride, const PackCall& c, V byVector, bool inside = false)
{
    const D d;
    const hn::Repartition<std::uint32_t, D> d32;
    const hn::Repartition<std::uint64_t, D> d64;
    const auto group = [&](std::size_t m, GroupEnd end) HWY_ATTR {
        const std::uint8_t* at = from + 32 * m;
#if HWY_TARGET == HWY_AVX2
        if constexpr (kRows == 2) {
            // Each row's 32 pixels in one load, the rows side by side in
            // each block after the split, then each row's back in a block
            // of its own by one move of 64-bit lanes.
            V a = hn::LoadU(d, at);
            V b = hn::LoadU(d, at + pixelStride);
            if (end != GroupEnd::whole) {
                a = hn::And(a, c.keepRow);
                b = hn::And(b, c.keepRow);
            }
            V starts;
            V ends;
            SplitGroups(a, b, starts, ends);
            const hn::Repartition<std::uint16_t, D> d16;
            const V colours = hn::Or(hn::BitCast(d, hn::ShiftLeft<4>(hn::BitCast(d16, starts))), ends);
            const V rows = V{_mm256_permute4x64_epi64(colours.raw, _MM_SHUFFLE(3, 1, 2, 0))};
            return hn::BitCast(d32, hn::TableLookupBytes(rows, byVector));
        }
#endif
        if (end == GroupEnd::low) {
            return hn::BitCast(d32, GroupColours(hn::And(LoadBlocks(d, at, pixelStride), c.keep), hn::Zero(d), byVector));
        }
        const V next = LoadBlocks(d, at + 16, pixelStride);
        return hn::BitCast(d32, GroupColours(LoadBlocks(d, at, pixelStride),
                                             end == GroupEnd::high ? hn::And(next, c.keep) : next, byVector));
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
    StorePlanes<kRows>(p3, p2, p1, p0, to, rowBytes, planeStride, c, inside);
}

// Where the rows of a block to pack are.
struct PackRows {
    const std::uint8_t* pixels;  // the first row's first pixel
    std::size_t pixelStride;     // from a row's pixels to the next row's
    std::uint8_t* planes;        // the first row's plane 3
    std::size_t rowBytes;        // from one plane to the next
    std::size_t planeStride;     // from a row's planes to the next row's
};

// A run of rows of one shape: `steps` steps of a vector's blocks of rows,
// then `singles` rows one at a time, the last of them written inside the
// block where the call's `lastInside` says (rows of one load only). Each
// row has `loads` whole loads (none unless `kWide`) and a last one of
// `kGroups` groups, which goes first, so that its bytes past each plane's
// run into the start of the next, which the whole loads write afterwards.
template <std::size_t kRows>
struct PackRun {
    using Fn = void (*)(PackRows&, std::size_t, std::size_t, std::size_t, const PackCall&);

    template <std::size_t kGroups, GroupEnd kEnd, bool kWide>
    struct Of {
        static void Do(PackRows& r, std::size_t steps, std::size_t singles, std::size_t loads, const PackCall& call)
        {
            const D d;
            const PackCall c = call;
            const V byVector = hn::LoadDup128(d, groupsByVector[groupsInOrder]);
            const std::size_t pixelStride = r.pixelStride;
            const std::size_t rowBytes = r.rowBytes;
            const std::size_t planeStride = r.planeStride;
            const std::uint8_t* from = r.pixels;
            std::uint8_t* to = r.planes;
            if constexpr (kRows == 1) {
                // A row a step: the single rows' loop does them all.
                singles += steps;
            } else {
                KIRRA_STEPS_IN_PAIRS
                for (; steps != 0; --steps, from += kRows * pixelStride, to += kRows * planeStride) {
                    PackLoad<kRows, kGroups, kEnd>(from + loads * loadPixels, pixelStride, to + loads * 16, rowBytes,
                                                   planeStride, c, byVector);
                    if constexpr (kWide) {
                        for (std::size_t k = 0; k < loads; ++k)
                            PackLoad<kRows, 4, GroupEnd::whole>(from + k * loadPixels, pixelStride, to + k * 16,
                                                                rowBytes, planeStride, c, byVector);
                    }
                }
            }
            for (; singles != 0; --singles, from += pixelStride, to += planeStride) {
                // Only a row of one load is ever the last inside.
                PackLoad<1, kGroups, kEnd>(from + loads * loadPixels, 0, to + loads * 16, rowBytes, 0, c, byVector,
                                           singles == 1 && c.lastInside);
                if constexpr (kWide) {
                    for (std::size_t k = 0; k < loads; ++k)
                        PackLoad<1, 4, GroupEnd::whole>(from + k * loadPixels, 0, to + k * 16, rowBytes, 0, c,
                                                        byVector);
                }
            }
            r.pixels = from;
            r.planes = to;
        }
    };
    static constexpr auto& runs = RunTable<Fn, Of>::runs;
};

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
    PackCall c;
    c.keep = LanesBefore(rest == 0 ? 16 : rest);
#if HWY_TARGET == HWY_AVX2
    c.keepRow = hn::LoadU(d, onesWindow + 32 - count % 32);
    // Rows taken two at a time are loaded 32 pixels at a time.
    constexpr std::size_t loadRound = 32;
#else
    c.keepRow = c.keep;
    constexpr std::size_t loadRound = 16;
#endif
    c.lastInside = false;
    // The pixels a row's loads read, and the plane bytes its stores write.
    const std::size_t readPixels = (count + loadRound - 1) / loadRound * loadRound;
    const std::size_t writeBytes = 3 * rowBytes + (shape.loads + 1) * 16;
    const std::size_t planesEnd = rows * planeStride;
    // The rows whose loads and stores all stay inside the block's pixels
    // and planes.
    const std::size_t inside = std::min(
        {rows, RowsWithin(readable, readPixels, pixelStride), RowsWithin(planesEnd, writeBytes, planeStride)});
    const std::size_t steps = inside / blockRows;
    std::size_t singles = inside - steps * blockRows;
    // The block's last row joins the run where only its plane 0 would be
    // written past the planes: it ends with a store of its last sixteen
    // bytes.
    if (inside + 1 == rows && shape.loads == 0 && rowBytes >= 8 && inside * pixelStride + readPixels <= readable) {
        // Lanes before 16 - rowBytes hold plane 1's end, the others plane 0.
        const auto before = static_cast<std::ptrdiff_t>(16 - rowBytes);
        c.lastInside = true;
        c.fromP1 = hn::OrAnd(MovedBy(2 * static_cast<std::ptrdiff_t>(rowBytes) - 16), hn::Set(d, 0x80),
                             hn::Not(LanesBefore(16 - rowBytes)));
        c.fromP0 = MovedBy(-before);
        ++singles;
    }
    PackRows r{pixels, pixelStride, out, rowBytes, planeStride};
    PackRun<blockRows>::runs[shape.Index()](r, steps, singles, shape.loads, c);
    std::size_t row = steps * blockRows + singles;
    if (row == rows) return true;
    // The rows left over go one at a time, through copies of their own where
    // the loads would run past the pixels or the stores past the planes.
    c.lastInside = false;
    HWY_ALIGN std::uint8_t pixelsCopy[maxRowPixels];
    HWY_ALIGN std::uint8_t planesCopy[4 * (maxRowPixels / 8) + 16];
    for (; row < rows; ++row, r.pixels += pixelStride, r.planes += planeStride) {
        PackRows one{r.pixels, 0, r.planes, rowBytes, 0};
        if (row * pixelStride + readPixels > readable) {
            std::memcpy(pixelsCopy, r.pixels, count);
            std::memset(pixelsCopy + count, 0, readPixels - count);
            one.pixels = pixelsCopy;
        }
        const bool planesCopied = row * planeStride + writeBytes > planesEnd;
        if (planesCopied) one.planes = planesCopy;
        PackRun<blockRows>::runs[shape.Index()](one, 0, 1, shape.loads, c);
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
