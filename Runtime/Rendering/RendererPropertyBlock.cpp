#include "Runtime/Rendering/RendererPropertyBlock.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/graphics/device/GfxDevice.h"

void SetRendererPropertiesOnDevice(GfxDevice& device, const CustomPropertyBlock& block)
{
    dynamic_array<Vector4f> values(kMemTempAlloc);
    dynamic_array<int> names(kMemTempAlloc);
    for (const CustomPropertyBlock::Entry& entry : block.entries)
    {
        const float* v = block.values.data() + entry.offset;
        const int vectors = entry.type == CustomPropertyBlock::kMatrix ? 4 : 1;
        for (int i = 0; i < vectors; ++i)
        {
            values.push_back(entry.columns >= 4 ? Vector4f(v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3])
                                                : Vector4f(v[0], 0.0f, 0.0f, 0.0f));
            names.push_back(entry.nameID);
        }
    }
    device.SetMaterialProperties(values.data(), values.size(), names.data(), names.size());
}
