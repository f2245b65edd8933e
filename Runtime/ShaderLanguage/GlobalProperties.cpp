#include "Runtime/ShaderLanguage/GlobalProperties.h"

#include "Runtime/ShaderLanguage/PropertySheet.h"

#include <array>
#include <memory>

namespace Prismal
{
namespace
{
// Main thread only.
PropertySheet* gGlobalProperties = nullptr;
std::unique_ptr<std::array<TexEnv, kTexDimCount>> gDefaultTexEnvs;

void CreateDefaultTexEnvs()
{
    gDefaultTexEnvs = std::make_unique<std::array<TexEnv, kTexDimCount>>();
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
        (*gDefaultTexEnvs)[dimension].SetDimensions(dimension, dimension);
}
}

void CreateGlobalProperties()
{
    if (!gGlobalProperties)
        gGlobalProperties = new PropertySheet();
    if (!gDefaultTexEnvs)
        CreateDefaultTexEnvs();
}

void DestroyGlobalProperties()
{
    if (gGlobalProperties)
    {
        gGlobalProperties->Release();
        gGlobalProperties = nullptr;
    }
    gDefaultTexEnvs.reset();
}

PropertySheet* GetGlobalProperties()
{
    return gGlobalProperties;
}

TexEnv& GetDefaultTexEnv(int dimension)
{
    if (!gDefaultTexEnvs)
        CreateDefaultTexEnvs();
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    return (*gDefaultTexEnvs)[dimension];
}
}
