/*
 * Reads a launch image with libpng's simplified API, giving null on failure.
 */
#include "Classes/UI/LaunchImage.h"

#include "Runtime/foundation/files/ApplicationFolders.h"

#include <png.h>

#include <cstring>

namespace
{
// Larger images are refused: a launch image fills one screen.
constexpr uint32_t kMaxLaunchImageSide = 8192;
} // namespace

std::shared_ptr<LaunchImage> LaunchImage::LoadFromBundle(const std::string& name)
{
    return LoadFromFile(LaunchImageFolder() + "/" + name + ".png", name);
}

std::shared_ptr<LaunchImage> LaunchImage::LoadFromFile(const std::string& path, const std::string& name)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    // The API requires a zeroed structure with its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return nullptr;
    // Checked before the pixel buffer is sized from the header: at the limit, 8192 x 8192 x 4
    // bytes is already 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxLaunchImageSide ||
        image.height > kMaxLaunchImageSide)
    {
        png_image_free(&image);
        return nullptr;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it; RGBA takes 4 bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    auto result = std::make_shared<LaunchImage>();
    result->m_Name = name;
    result->m_Width = image.width;
    result->m_Height = image.height;
    result->m_Pixels.resize(size_t(PNG_IMAGE_SIZE(image)));
    if (!png_image_finish_read(&image, nullptr, result->m_Pixels.data(), 0, nullptr))
    {
        png_image_free(&image);
        return nullptr;
    }
    return result;
}

std::string LaunchImageFolder()
{
    const std::string data = GetAppDataPath();
    const size_t slash = data.find_last_of('/');
    // "/app/Data" gives "/app"; a path without a slash gives the current folder.
    return slash == std::string::npos ? std::string(".") : data.substr(0, slash);
}
