/*
 * Keeps the size and texel size of an image whose pixels live elsewhere, and gives the screen
 * manager a function that makes such an object, already awake and hidden.
 */
#include "Runtime/graphics/textures/LowerResBlitTexture.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/objects/ClassRegistry.h"

namespace
{
// Hidden in the hierarchy, not saved, not unloaded.
constexpr int kBlitTextureHideFlags = 13;
} // namespace

void LowerResBlitTexture::SetDataSize(int width, int height)
{
    m_DataWidth = width;
    m_DataHeight = height;
    // A zero or negative size is stored, but the old texel size stays, as dividing by zero would
    // give infinity.
    if (width > 0 && height > 0)
    {
        m_TexelSizeX = 1.0f / float(width);
        m_TexelSizeY = 1.0f / float(height);
    }
}

LowerResBlitTexture* LowerResBlitTexture::Create()
{
    Object* object = ProduceObjectOfClass<LowerResBlitTexture>(kMemTexture, ObjectCreationMode::CreateDefault);
    auto* texture = static_cast<LowerResBlitTexture*>(object);
    if (texture == nullptr)
        return nullptr;
    Object::AssignRuntimeInstanceID(texture);
    texture->Reset();
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kBlitTextureHideFlags);
    return texture;
}

void InstallLowerResBlitTextureFactory()
{
    SetLowerResBlitTextureFactory(&LowerResBlitTexture::Create);
}
