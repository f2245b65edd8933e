/*
 * Resolves the names of the built-in shader values that shadows use into slot indices and keeps
 * them in one struct for the whole process. The first call of GetShadowBuiltinSlots runs the
 * lookups; later calls hand back the same reference.
 */
#include "Runtime/Rendering/Shadows/ShadowBuiltinSlots.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"

#include <string>

namespace
{
int VectorSlot(const std::string& name)
{
    // Stays -1 if the lookup writes no index; the lookup's own return value is not looked at.
    int index = -1;
    IsBuiltinVectorParam(name.c_str(), &index);
    return index;
}

int MatrixSlot(const std::string& name)
{
    int index = -1;
    IsBuiltinMatrixParam(name.c_str(), &index);
    return index;
}

ShadowBuiltinSlots LookUpSlots()
{
    ShadowBuiltinSlots slots;
    slots.lightShadowData = VectorSlot("_LightShadowData");
    slots.lightShadowBias = VectorSlot("nexil_LightShadowBias");
    slots.lightSplitsNear = VectorSlot("_LightSplitsNear");
    slots.lightSplitsFar = VectorSlot("_LightSplitsFar");
    for (int i = 0; i < 4; ++i)
    {
        slots.splitSpheres[i] = VectorSlot("nexil_ShadowSplitSpheres" + std::to_string(i));
        slots.shadowOffsets[i] = VectorSlot("_ShadowOffsets" + std::to_string(i));
        // The first matrix's name carries no number: _World2Shadow, then _World2Shadow1 to
        // _World2Shadow3.
        slots.world2Shadow[i] = MatrixSlot(i == 0 ? std::string("_World2Shadow") : "_World2Shadow" + std::to_string(i));
    }
    slots.splitSqRadii = VectorSlot("nexil_ShadowSplitSqRadii");
    slots.fadeCenterAndType = VectorSlot("nexil_ShadowFadeCenterAndType");
    slots.lightPositionRange = VectorSlot("_LightPositionRange");
    slots.lightmapFade = VectorSlot("nexil_LightmapFade");
    return slots;
}
} // namespace

const ShadowBuiltinSlots& GetShadowBuiltinSlots()
{
    static const ShadowBuiltinSlots s_Slots = LookUpSlots();
    return s_Slots;
}
