/*
 * Carries a grab pass through opaque pointers: one function takes a pooled texture, others fill it
 * from the current camera's rectangle, bind it globally and return it to the pool.
 */
#include "Runtime/graphics/textures/RenderTextureGrab.h"

#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

bool GrabPassHasCurrentCamera()
{
    int rect[4];
    return GetCurrentCameraPixelRect(rect);
}

void* TakeGrabPassTexture()
{
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (pool == nullptr)
        return nullptr;
    // Both sides of -1 ask for the camera's full size, so a 960 by 640 camera gives a 960 by 640
    // texture.
    return pool->GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteDefault, 1);
}

// The pointer must have started as a RenderTexture pointer, since the cast back from void checks
// nothing.
void GiveBackGrabPassTexture(void* texture)
{
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        pool->ReleaseTempBuffer(static_cast<RenderTexture*>(texture));
}

void GrabPassPixels(void* texture)
{
    int rect[4];
    if (texture == nullptr || !GetCurrentCameraPixelRect(rect))
        return;
    static_cast<RenderTexture*>(texture)->GrabPixels(rect[0], rect[1], rect[2], rect[3]);
}

void BindGrabPassTexture(void* texture, int nameID)
{
    Prismal::PropertySheet* sheet = Prismal::GetGlobalProperties();
    if (texture == nullptr || sheet == nullptr)
        return;
    auto* renderTexture = static_cast<RenderTexture*>(texture);
    renderTexture->SetFilterMode(kFilterBilinear);
    sheet->SetTextureWithScaleOffset(nameID, renderTexture, 1.0f, 1.0f, 0.0f, 0.0f);
}
