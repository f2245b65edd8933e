// Decodes arbitrary bytes as a JPEG and as a PNG held in memory. Neither
// decoder may read past the bytes, write past the view it asked for, or leak
// what the libraries allocated when they give up half way; whatever decodes
// is encoded back to PNG.
#include "Runtime/graphics/image/Image.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Larger images are refused, so one input cannot exhaust the run's memory.
constexpr std::int64_t kMaxPixels = 1 << 22;

class ImageTarget final : public DecodedImageTarget
{
public:
    bool Prepare(int width, int height, int format, ImageRef& out) override
    {
        if (std::int64_t(width) * height > kMaxPixels)
            return false;
        image.SetImage(width, height, TextureFormat(format), true);
        out = image;
        return image.GetImageData() != nullptr;
    }
    Image image;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const bool png : {false, true})
    {
        ImageTarget target;
        const bool decoded = png ? DecodePNG(data, size, target) : DecodeJPEG(data, size, target);
        if (decoded)
        {
            std::vector<std::uint8_t> encoded;
            EncodeToPNG(target.image, encoded);
        }
    }
    return 0;
}
