/*
 * Helpers for C-style graphics calls: a session check that records an error when none runs,
 * conversions of raw C arguments, and the buffer size for starting.
 */
#include "bgi/ClassicCalls.h"

#include <utility>

#include "bgi/ClassicSession.h"

namespace kirra {

namespace bgi {

namespace {

int offlineResult = graph::grOk;
// Graphics start with the classic library's 4096 bytes.
unsigned bufferSize = 4096;

}  // namespace

bool On()
{
    if (ClassicSession::Running()) return true;
    offlineResult = graph::grNoInitGraph;
    return false;
}

void NoteOffline(int result)
{
    offlineResult = result;
}

int TakeOfflineResult()
{
    // Reading resets the result to grOk, so a second read reports no error.
    return std::exchange(offlineResult, graph::grOk);
}

std::string_view Text(const char* text)
{
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

std::vector<graph::PointType> Points(int count, const int* pairs)
{
    std::vector<graph::PointType> points;
    if (pairs == nullptr || count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    // The array must hold 2 * count ints: point 1 is pairs[2], pairs[3].
    for (int i = 0; i < count; ++i) points.push_back({pairs[2 * i], pairs[2 * i + 1]});
    return points;
}

char* Kept(std::string& keeper, std::string text)
{
    keeper = std::move(text);
    // The pointer is good only until keeper is next changed or destroyed.
    return keeper.data();
}

unsigned BufferSizeForStart()
{
    return bufferSize;
}

void SetBufferSizeForStart(unsigned size)
{
    bufferSize = size;
}

}  // namespace bgi

}  // namespace kirra
