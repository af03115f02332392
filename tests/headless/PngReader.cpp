/*
 * Loads a PNG through libpng's row-by-row calls into a plain struct of header fields, palette,
 * text pairs and pixel indices. PngImage::Read opens and closes the file and turns the outcome
 * into ok and error, while ReadInto decodes in the order libpng needs: header, transforms, rows,
 * end. The image belongs to the caller, so its vectors outlive a long jump out of the decoding.
 */
#include "tests/headless/PngReader.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace kirra {

namespace headless_tests {

namespace {

// libpng leaves by a long jump on a bad file; nothing with a destructor may
// be created between the jump buffer and the calls that can jump.
bool ReadInto(std::FILE* file, PngImage& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // A failing libpng call below lands here again with a nonzero value, so a bad file and a
    // failed info allocation share one cleanup.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    image.bitDepth = png_get_bit_depth(png, info);
    image.colorType = png_get_color_type(png, info);
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) != 0) {
        image.palette.resize(static_cast<std::size_t>(count) * 3);
        for (int i = 0; i < count; ++i) {
            image.palette[static_cast<std::size_t>(i) * 3] = entries[i].red;
            image.palette[static_cast<std::size_t>(i) * 3 + 1] = entries[i].green;
            image.palette[static_cast<std::size_t>(i) * 3 + 2] = entries[i].blue;
        }
    }
    png_textp texts = nullptr;
    const int textCount = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < textCount; ++i) image.texts.emplace_back(texts[i].key, texts[i].text);
    // Spreads 1-, 2- and 4-bit samples to a byte each, so a 4-bit file gives the same indices as
    // an 8-bit one. It must be set before png_read_update_info, which applies it to the row
    // layout.
    if (image.bitDepth < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (unsigned y = 0; y < image.height; ++y) {
        png_read_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

PngImage PngImage::Read(const std::string& path)
{
    PngImage image;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        image.error = "cannot open " + path;
        return image;
    }
    // A failed read may leave some fields already filled, so callers check ok first.
    image.ok = ReadInto(file, image);
    if (!image.ok) image.error = "libpng could not read " + path;
    std::fclose(file);
    return image;
}

}  // namespace headless_tests

}  // namespace kirra
