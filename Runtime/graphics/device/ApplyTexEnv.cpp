#include "Runtime/graphics/device/ApplyTexEnv.h"

#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/GfxDevice.h"

namespace
{
constexpr int kUnitsWithMatrices = 8;
} // namespace

void ApplyTexEnvToUnit(int unit, int samplerUnit, const Prismal::TexEnvBinding& binding)
{
    GfxDevice& device = GetActiveGfxDevice();
    const int dimension = binding.flags & Prismal::TexEnvBinding::kDimensionMask;
    device.SetTexture(kShaderFragment, unit, samplerUnit, binding.textureID, dimension, binding.mipBias);
    if (unit < 0 || unit >= kUnitsWithMatrices)
        return;
    const int texGen = (binding.flags >> Prismal::TexEnvBinding::kTexGenShift) & 0xF;
    const bool identity = (binding.flags & Prismal::TexEnvBinding::kIdentityMatrixBit) != 0;
    device.SetTextureTransform(unit, dimension, texGen, identity, binding.matrix);
}
