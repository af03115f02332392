/*
 * Decodes a palette PNG through libpng into one byte per pixel, giving nothing if the file cannot
 * be opened, is broken or has another colour type.
 */
#include "tests/demo/PngIndices.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <png.h>

namespace kirra {

namespace demo_tests {

std::optional<PngIndices> PngIndices::Read(const std::string& path)
{
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    // The image and the row list are made before setjmp, so a jump back from libpng does not skip
    // their construction and the early return still destroys them.
    PngIndices image;
    std::vector<png_bytep> rows;
    // libpng reports a broken file by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // One byte per index, whatever the bit depth in the file.
    png_set_packing(png);
    // Puts the unpacking into effect before the rows are read: a 4-bit row of 640 pixels then
    // fills 640 bytes, not 320.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    const auto width = static_cast<std::size_t>(image.width);
    // The rows point into pixels, which must therefore have its full size already and not be
    // resized until the image is read.
    for (int y = 0; y < image.height; ++y) rows.push_back(&image.pixels[static_cast<std::size_t>(y) * width]);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace demo_tests

}  // namespace kirra
