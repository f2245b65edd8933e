/*
 * Decodes a PNG with libpng's simplified API and fills the result after the whole read has
 * succeeded, so a failure at either step returns the empty image.
 */
#include "tests/Classes/support/RgbaPng.h"

#include <png.h>

RgbaImage ReadRgbaPng(const std::string& path)
{
    RgbaImage image;
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&reader, path.c_str()) == 0)
        return image;
    reader.format = PNG_FORMAT_RGBA;
    // The format must be set before this, since the size follows from it: 2 by 3 pixels at four
    // bytes each need 24 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(reader));
    if (png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        png_image_free(&reader);
        return image;
    }
    image.width = int(reader.width);
    image.height = int(reader.height);
    image.pixels = std::move(pixels);
    return image;
}
