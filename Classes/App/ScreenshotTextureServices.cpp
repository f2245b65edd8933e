#include "Classes/App/ScreenshotTextureServices.h"

#include "Classes/Nexil/ScreenshotImage.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/Texture.h"

namespace
{
Texture* FindTexture(int instanceID)
{
    // Other classes may stand in under the texture class IDs; only real
    // textures answer.
    return dynamic_cast<Texture*>(Object::FindLoadedObject(instanceID));
}

// The read-back holds the frame's bottom row first, as OpenGL reads it; the
// engine's encoder writes an image view's last row first, so handed the
// read-back as it is, the file starts with the window's top row and shows the
// frame the way up the window does.
bool EncodeScreenshotThroughEngine(const uint8_t* pixels, int width, int height, int rowBytes,
                                   ScreenshotImageFormat format, std::vector<uint8_t>& png)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || rowBytes <= 0)
        return false;
    const TextureFormat engineFormat = format == kScreenshotImageRGB24 ? RGB24 : RGBA32;
    // The encoder only reads the view.
    const ImageRef image(width, height, rowBytes, engineFormat, const_cast<uint8_t*>(pixels));
    if (image.GetImageData() == nullptr)
        return false;
    return EncodeToPNG(image, png);
}
} // namespace

std::vector<int> ScreenshotTextureServices::liveTextures()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Texture::kClassID, &objects, false);
    std::vector<int> ids;
    ids.reserve(objects.size());
    for (Object* object : objects)
        if (dynamic_cast<Texture*>(object) != nullptr)
            ids.push_back(object->GetInstanceID());
    return ids;
}

bool ScreenshotTextureServices::textureExists(int instanceID)
{
    return FindTexture(instanceID) != nullptr;
}

float ScreenshotTextureServices::textureMipBias(int instanceID)
{
    const Texture* texture = FindTexture(instanceID);
    return texture != nullptr ? texture->GetMipBias() : 0.0f;
}

void ScreenshotTextureServices::setTextureMipBias(int instanceID, float bias)
{
    if (Texture* texture = FindTexture(instanceID))
        texture->GetSettings().m_MipBias = bias;
}

bool ScreenshotTextureServices::textureHasMipMap(int instanceID)
{
    const Texture* texture = FindTexture(instanceID);
    return texture != nullptr && texture->HasMipLevels();
}

void ScreenshotTextureServices::applyTextureSettings(int instanceID)
{
    if (Texture* texture = FindTexture(instanceID))
        texture->ApplySamplerSettings();
}

void ScreenshotTextureServices::getAnisoLimits(int* minimum, int* maximum)
{
    Texture::GetGlobalAnisoLimits(*minimum, *maximum);
}

void ScreenshotTextureServices::setAnisoLimits(int minimum, int maximum)
{
    Texture::SetGlobalAnisoLimits(minimum, maximum);
}

void InstallScreenshotPNGEncoder()
{
    SetScreenshotPNGEncoder(&EncodeScreenshotThroughEngine);
}

void UninstallScreenshotPNGEncoder()
{
    SetScreenshotPNGEncoder(nullptr);
}
