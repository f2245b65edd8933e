#include "Runtime/Rendering/RendererPropertyBlock.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/graphics/device/GfxDevice.h"

void SetRendererPropertiesOnDevice(GfxDevice& device, const MaterialPropertyBlock& block)
{
    // One vector per value row: a float fills x, a vector all four, a matrix
    // four vectors (its columns) under the same name. Texture rows carry a
    // device ID the device's values do not hold.
    dynamic_array<Vector4f> values(kMemTempAlloc);
    dynamic_array<int> names(kMemTempAlloc);
    for (const MaterialPropertyBlock::Property& row : block.GetProperties())
    {
        if (row.texDim != 0)
            continue;
        const float* v = block.GetValues().data() + row.offset;
        const int vectors = row.rows * row.arraySize;
        for (int i = 0; i < vectors; ++i)
        {
            values.push_back(row.cols >= 4 ? Vector4f(v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3])
                                           : Vector4f(v[row.cols * i], 0.0f, 0.0f, 0.0f));
            names.push_back(row.nameIndex);
        }
    }
    device.SetMaterialProperties(values.data(), values.size(), names.data(), names.size());
}
