/*
 * Turns a pass's texture stages into plain binding blocks and colours, then hands them to an
 * overridable operation that applies them. All property lookups happen before that hand-over, so
 * the applying side needs no property sheet. The base versions of the applying operations do
 * nothing.
 */
#include "Runtime/graphics/device/GfxThreadableDevice.h"

#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

#include <algorithm>
#include <cstring>
#include <vector>

void GfxThreadableDevice::SetShadersMainThread(GpuProgram* const[kShaderTypeCount], const Prismal::PropertySheet*)
{
    LogString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead", 0, "", 0,
              kLogModeError);
}

void GfxThreadableDevice::SetShadersThreadable(GpuProgram* const*, GpuProgramParameters* const*, const uint8_t* const*,
                                               const size_t*)
{
}

namespace
{
// Stage arrays up to this size live on the stack; handles are refused long
// before a real device gets near it.
constexpr int kStackStages = 24;
} // namespace

Vector4f ResolveColorProperty(const ColorProperty& color, const Prismal::PropertySheet* sheet)
{
    const Prismal::PropertySheet* searched = sheet ? sheet : Prismal::GetGlobalProperties();
    // A whole-colour property wins over the channels: once its ID is set, the channel entries are
    // ignored, and a value that is not found gives four zeros.
    if (color.colorPropertyID != -1)
    {
        const Vector4f* value = searched ? searched->FindVectorValue(color.colorPropertyID, nullptr) : nullptr;
        return value ? *value : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Channels resolve independently. With red a literal 0.5 and green naming a property that is
    // not found, the result starts 0.5, 0.
    auto channel = [searched](const ColorProperty::Channel& c)
    {
        if (c.propertyID == -1)
            return c.value;
        const float* value = searched ? searched->FindFloatValue(c.propertyID, nullptr) : nullptr;
        return value ? *value : 0.0f;
    };
    return Vector4f(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

void GfxThreadableDevice::SetTextureCombiners(TextureCombiners* combiners, const Prismal::PropertySheet* sheet)
{
    if (combiners == nullptr)
        return;
    const int stageCount = std::max(combiners->stageCount, 0);
    const int bound = std::min(stageCount, GetGraphicsCaps().maxTexImageUnits);

    alignas(16) Prismal::TexEnvBinding stackBindings[kStackStages];
    Vector4f stackColors[kStackStages];
    std::vector<Prismal::TexEnvBinding> heapBindings;
    std::vector<Vector4f> heapColors;
    Prismal::TexEnvBinding* bindings = stackBindings;
    Vector4f* colors = stackColors;
    // With 24 stages the stack arrays suffice; 25 switch both pointers to the vectors, which are
    // declared outside this block so their storage lasts through the final call.
    if (stageCount > kStackStages)
    {
        heapBindings.resize(static_cast<size_t>(stageCount));
        heapColors.resize(static_cast<size_t>(stageCount));
        bindings = heapBindings.data();
        colors = heapColors.data();
    }

    for (int i = 0; i < bound; ++i)
    {
        const TextureCombinerStage& stage = combiners->stages[i];
        // The block is cleared first, so a stage without a texture environment passes zeros and
        // not leftover stack bytes.
        std::memset(&bindings[i], 0, sizeof(bindings[i]));
        Prismal::TexEnv* env = Prismal::FindStageTexEnv(stage.textureName.index, sheet);
        if (env != nullptr)
            env->PrepareBinding(stage.textureName.index, static_cast<int>(stage.textureFlags), sheet, bindings[i]);
    }
    for (int i = 0; i < stageCount; ++i)
        colors[i] = ResolveColorProperty(combiners->stages[i].constantColor, sheet);

    // Both arrays end with this function, so an override must use or copy them before it returns.
    SetTextureCombinersThreadable(combiners, bindings, colors);
}

void GfxThreadableDevice::SetTextureCombinersThreadable(TextureCombiners*, const Prismal::TexEnvBinding*,
                                                        const Vector4f*)
{
}
