/*
 * Both lookups answer for every input: a colour format outside the table's 0 to 19 counts as 4
 * bytes, an unlisted depth format as 0.
 */
#include "Runtime/graphics/device/RenderSurface.h"

int GetRenderTextureFormatBytesPerPixel(int format)
{
    static const int kBytes[] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4};
    if (format < 0 || format >= static_cast<int>(sizeof(kBytes) / sizeof(kBytes[0])))
        return 4;
    return kBytes[format];
}

int GetDepthFormatBytesPerPixel(int depthFormat)
{
    switch (depthFormat)
    {
    case kDepthFormat16:
        return 2;
    case kDepthFormat24:
        return 4;
    default:
        return 0;
    }
}
