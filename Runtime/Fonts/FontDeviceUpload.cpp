/*
 * Sends one glyph rectangle to the device texture, directly when its rows are already tight and
 * through a temporary packed copy otherwise.
 */
#include "Runtime/Fonts/FontDeviceUpload.h"

#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <cstdint>
#include <cstring>
#include <vector>

void UploadFontTextureSubData2D(int textureID, const unsigned char* pixels, int byteCount, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace)
{
    if (!IsGfxDevice() || pixels == nullptr || width <= 0 || height <= 0 || byteCount <= 0)
        return;
    // Computed in 64 bits, so a large width times the pixel size cannot overflow.
    const std::int64_t rowBytes = std::int64_t(width) * GetBytesFromTextureFormat(TextureFormat(format));
    // An Alpha8 glyph 5 wide and 3 high in 24 bytes has a pitch of 8 against 5 row bytes, so it is
    // packed into 15.
    const std::int64_t pitch = byteCount / height;
    if (rowBytes <= 0 || pitch < rowBytes)
        return;
    GfxDevice& device = GetGfxDevice();
    if (pitch == rowBytes)
    {
        device.UploadTextureSubData2D(textureID, pixels, mipLevel, x, y, width, height, format, colorSpace);
        return;
    }
    std::vector<std::uint8_t> packed(static_cast<size_t>(rowBytes * height));
    for (int row = 0; row < height; ++row)
        std::memcpy(packed.data() + row * rowBytes, pixels + row * pitch, static_cast<size_t>(rowBytes));
    device.UploadTextureSubData2D(textureID, packed.data(), mipLevel, x, y, width, height, format, colorSpace);
}
