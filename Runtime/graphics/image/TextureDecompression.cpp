/*
 * Chooses a block decoder by texture format and hands it the buffers, both pairs of dimensions and
 * the computed source size. PVRTC passes on the decoder's own result, while the ETC2 branches
 * answer true once their decoder returns.
 */
#include "Runtime/graphics/image/TextureDecompression.h"

#include "Runtime/graphics/image/ETC2Decoder.h"
#include "Runtime/graphics/image/PVRTCDecoder.h"

bool DecompressNativeTextureFormat(TextureFormat format, int width, int height, const std::uint8_t* source,
                                   int destinationWidth, int destinationHeight, std::uint8_t* destination)
{
    if (source == nullptr || destination == nullptr)
        return false;
    // The size follows from format and dimensions, and source must hold that many bytes: a 4x4
    // ETC2_RGBA8 level counts as 4 × 8 × 4 / 8 = 16 bytes.
    const std::int64_t sourceBytes = CalculateImageSize(width, height, format);
    switch (format)
    {
    case PVRTC_RGB_2BPP:
    case PVRTC_RGBA_2BPP:
        return DecompressPVRTC(destination, source, sourceBytes, width, height, destinationWidth, destinationHeight,
                               true);
    case PVRTC_RGB_4BPP:
    case PVRTC_RGBA_4BPP:
        return DecompressPVRTC(destination, source, sourceBytes, width, height, destinationWidth, destinationHeight,
                               false);
    case ETC2_RGB8:
        DecompressETC2RGB(destination, source, sourceBytes, width, height, destinationWidth, destinationHeight);
        return true;
    case ETC2_RGB8_PUNCHTHROUGH_ALPHA1:
        DecompressETC2RGBA1(destination, source, sourceBytes, width, height, destinationWidth, destinationHeight);
        return true;
    case ETC2_RGBA8:
        DecompressETC2RGBA8(destination, source, sourceBytes, width, height, destinationWidth, destinationHeight);
        return true;
    default:
        return false;
    }
}
