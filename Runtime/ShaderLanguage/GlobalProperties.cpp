/*
 * Keeps two process-wide resources: the sheet of global shader values and one default texture
 * environment per dimension. Creation fills in only what is absent, destruction drops both, and a
 * reset swaps the sheet for an empty one while the environments stay.
 */
#include "Runtime/ShaderLanguage/GlobalProperties.h"

#include "Runtime/ShaderLanguage/PropertySheet.h"

#include <array>
#include <memory>

namespace Prismal
{
namespace
{
// Holds the one reference of the global sheet; a process that ends without
// CleanupPrismal still releases it.
struct GlobalSheetHolder
{
    ~GlobalSheetHolder()
    {
        if (sheet)
            sheet->Release();
    }
    PropertySheet* sheet = nullptr;
};

// Main thread only.
GlobalSheetHolder gGlobalProperties;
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
    if (!gGlobalProperties.sheet)
        gGlobalProperties.sheet = new PropertySheet();
    if (!gDefaultTexEnvs)
        CreateDefaultTexEnvs();
}

void DestroyGlobalProperties()
{
    if (gGlobalProperties.sheet)
    {
        gGlobalProperties.sheet->Release();
        // The null keeps the holder's destructor from releasing the same reference again at
        // process exit.
        gGlobalProperties.sheet = nullptr;
    }
    gDefaultTexEnvs.reset();
}

void ResetGlobalProperties()
{
    if (!gGlobalProperties.sheet)
        return;
    gGlobalProperties.sheet->Release();
    gGlobalProperties.sheet = new PropertySheet();
}

PropertySheet* GetGlobalProperties()
{
    return gGlobalProperties.sheet;
}

TexEnv& GetDefaultTexEnv(int dimension)
{
    if (!gDefaultTexEnvs)
        CreateDefaultTexEnvs();
    // An out-of-range value such as -1 or 6 becomes kTexDimAny, so the index below stays inside
    // the array.
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    return (*gDefaultTexEnvs)[dimension];
}
}
