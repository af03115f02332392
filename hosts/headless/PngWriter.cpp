#include "hosts/headless/PngWriter.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "hosts/headless/OutputFile.h"
#include "platform/Machine.h"
#include "platform/Palette.h"

namespace kirra {

namespace hosts {

std::string PngWriter::Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                             int height)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return "the image has the wrong size";
    }
    std::vector<png_byte> colormap;
    colormap.reserve(pc::vgaPalette.size() * 3);
    for (const auto& colour : pc::vgaPalette) {
        colormap.push_back(colour.r);
        colormap.push_back(colour.g);
        colormap.push_back(colour.b);
    }

    // libpng's simplified interface reports errors through the image record
    // instead of a long jump and writes a 16-entry colour map at 4 bits per
    // pixel. It makes the file in memory, first to learn its size: the
    // file itself is written as OutputFile writes, so a failure never costs
    // what the path named before.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(pc::vgaPalette.size());
    png_alloc_size_t size = 0;
    std::vector<png_byte> file;
    int ok = png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width, colormap.data());
    if (ok != 0) {
        file.resize(size);
        ok = png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), width, colormap.data());
    }
    std::string error;
    if (ok == 0) error = image.message[0] != '\0' ? image.message : "libpng could not make the image";
    png_image_free(&image);
    if (!error.empty()) return error;
    return OutputFile::WriteWhole(path, std::string_view(reinterpret_cast<const char*>(file.data()), size));
}

std::string PngWriter::WriteScreen(const std::string& path, pc::Machine& machine, bool withCursor)
{
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
    machine.ComposeScreen(screen, withCursor);
    return Write(path, screen, pc::screenWidth, pc::screenHeight);
}

}  // namespace hosts

}  // namespace kirra
