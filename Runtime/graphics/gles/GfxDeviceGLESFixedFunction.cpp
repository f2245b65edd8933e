/*
 * Records lighting, material, fog and light settings in the device state and the built-in shader
 * values, to be picked up when a later draw selects and fills its program. It also creates and
 * destroys texture combiner objects, which have to be freed through the method paired with their
 * creation.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"

#include <algorithm>
#include <new>

namespace
{
// The fixed-function program has room for this many lights.
constexpr int kMaxFixedFunctionLights = 4;
// Position, normal and colour come before the stages' texture coordinates.
constexpr int kNonTextureAttributes = 3;

// Drops the source alpha and puts 1 in its place; of the material colours, only diffuse keeps its
// own alpha.
Vector4f OpaqueRGB(const float c[4])
{
    return Vector4f(c[0], c[1], c[2], 1.0f);
}
} // namespace

void GfxDeviceGLES::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_State.lightingEnabled = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = static_cast<int8_t>(colorMaterial);
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emissive[4], float shininess)
{
    m_State.materialAmbient = OpaqueRGB(ambient);
    m_State.materialDiffuse = Vector4f(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    m_State.materialSpecular = OpaqueRGB(specular);
    m_State.materialEmission = OpaqueRGB(emissive);
    // The input is a 0 to 1 fraction: 0.5 becomes an exponent of 64, and anything above 1 stays at
    // 128.
    m_State.materialShininess = std::clamp(shininess, 0.0f, 1.0f) * 128.0f;
}

void GfxDeviceGLES::SetColor(const float color[4])
{
    m_State.constantColor = Vector4f(color[0], color[1], color[2], color[3]);
    // The colour also becomes the current immediate-mode colour, so vertices added after this call
    // carry it.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::SetAmbient(const float color[4])
{
    m_State.ambientLight = Vector4f(color[0], color[1], color[2], color[3]);
    m_BuiltinValues.vectors[kShaderVecLightModelAmbient] = m_State.ambientLight;
}

void GfxDeviceGLES::DisableLights(int firstIndex)
{
    m_State.activeLights = std::min(GetGraphicsCaps().maxLights, firstIndex);
    Vector4f* vectors = m_BuiltinValues.vectors;
    // Unused slots get a black light with a direction (w is 0) as position. With firstIndex 2 and
    // a limit of 8, slots 2 and 3 are reset; a negative firstIndex resets all four.
    for (int i = std::max(m_State.activeLights, 0); i < kMaxFixedFunctionLights; ++i)
    {
        vectors[kShaderVecLightColor0 + i] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        vectors[kShaderVecLightPosition0 + i] = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    }
}

void GfxDeviceGLES::SetLight(int index, const GfxVertexLight& light)
{
    if (index < 0 || index >= kMaxFixedFunctionLights)
        return;
    m_State.lightTypes[index] = light.type;
    SetupVertexLightParams(*this, index, light);
}

void GfxDeviceGLES::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLES::DisableFog()
{
    if (m_FogParams.fogMode == kFogDisabled)
        return;
    // Colour, start and end survive; only the mode and the density are reset.
    m_FogParams.fogMode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

TextureCombiners* GfxDeviceGLES::CreateTextureCombiners(int stageCount, const TextureCombinerStage* stages)
{
    if (stageCount < 0 || stageCount + kNonTextureAttributes >= GetGraphicsCaps().maxVertexAttribs)
        return nullptr;
    void* block = MemAlloc(sizeof(TextureCombiners), kMemGfxDevice, alignof(TextureCombiners));
    TextureCombiners* combiners = new (block) TextureCombiners;
    combiners->stageCount = stageCount;
    // Only the pointer is stored, so the stage array has to outlive the combiners.
    combiners->stages = stages;
    return combiners;
}

void GfxDeviceGLES::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    if (combiners != nullptr)
    {
        // The object was built by placement new in a MemAlloc block, so it is destroyed by hand
        // and freed under the same label. The caller's pointer is then nulled, which makes a
        // second call harmless.
        combiners->~TextureCombiners();
        MemFree(combiners, kMemGfxDevice);
    }
    combiners = nullptr;
}
