#include "platform/graph/LinkedDriver.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/graph/Graph.h"

namespace kirra {

namespace graph {

namespace {

constexpr std::size_t nameOffset = 4;
constexpr std::size_t versionOffset = 12;
constexpr std::size_t numberOffset = 14;
constexpr std::size_t tableLengthOffset = 16;
constexpr std::size_t tableOffset = 18;
constexpr std::size_t modeEntryBytes = 8;
// No driver of this format describes more than a handful of modes; a longer
// table marks a foreign or corrupt image, and the checker must not read far
// past a wrong pointer's first bytes.
constexpr std::size_t maxTableBytes = 16 * modeEntryBytes;
constexpr std::size_t imageBytes = tableOffset + modeEntryBytes + 2;

constexpr std::array<std::uint8_t, imageBytes> BuildImage()
{
    std::array<std::uint8_t, imageBytes> image{};
    const char head[] = {'p', 'k', 8, 8, 'E', 'G', 'A', 'V', 'G', 'A', 0, 0};
    for (std::size_t i = 0; i < sizeof head; ++i) image[i] = static_cast<std::uint8_t>(head[i]);
    image[versionOffset] = 3;
    image[versionOffset + 1] = 0;
    image[numberOffset] = VGA;
    image[tableLengthOffset] = modeEntryBytes;
    // The one mode this adapter offers: VGAHI, 640 x 480 in 16 colours.
    const std::uint16_t mode[4] = {VGAHI, 639, 479, 15};
    for (std::size_t i = 0; i < 4; ++i) {
        image[tableOffset + 2 * i] = static_cast<std::uint8_t>(mode[i] & 0xFF);
        image[tableOffset + 2 * i + 1] = static_cast<std::uint8_t>(mode[i] >> 8);
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i + 2 < imageBytes; ++i) sum += image[i];
    image[imageBytes - 2] = static_cast<std::uint8_t>(sum & 0xFF);
    image[imageBytes - 1] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
    return image;
}

constexpr std::array<std::uint8_t, imageBytes> egaVgaImage = BuildImage();

unsigned Word(const std::uint8_t* p)
{
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

}  // namespace

const void* EgaVgaDriverImage()
{
    return egaVgaImage.data();
}

std::size_t EgaVgaDriverImageSize()
{
    return egaVgaImage.size();
}

int CheckDriverImage(const void* image)
{
    if (image == nullptr) return grInvalidDriver;
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    // Checked field by field, so that a foreign image is rejected at its
    // first wrong byte, before any length in it is trusted.
    if (bytes[0] != 'p' || bytes[1] != 'k' || bytes[2] != 8 || bytes[3] != 8) return grInvalidDriver;
    const char name[8] = {'E', 'G', 'A', 'V', 'G', 'A', 0, 0};
    if (std::memcmp(bytes + nameOffset, name, sizeof name) != 0) return grInvalidDriver;
    if (bytes[versionOffset] != 3) return grInvalidDriver;
    const unsigned tableBytes = Word(bytes + tableLengthOffset);
    if (tableBytes == 0 || tableBytes > maxTableBytes || tableBytes % modeEntryBytes != 0) {
        return grInvalidDriver;
    }
    const std::size_t end = tableOffset + tableBytes;
    unsigned sum = 0;
    for (std::size_t i = 0; i < end; ++i) sum += bytes[i];
    if ((sum & 0xFFFF) != Word(bytes + end)) return grInvalidDriver;
    const unsigned number = Word(bytes + numberOffset);
    if (number != static_cast<unsigned>(VGA)) return grInvalidDriver;
    return static_cast<int>(number);
}

}  // namespace graph

}  // namespace kirra
