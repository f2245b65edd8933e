/*
 * Decides from the current quality level whether a pass's requirement bits let it be drawn.
 */
#include "Runtime/Rendering/RenderQuality.h"

#include "Runtime/Player/QualitySettings.h"

bool IsSoftVegetationOn()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr && settings->GetCurrent().softVegetation;
}

bool IsPassRequirementAllowedByQuality(uint32_t requirementBits, bool softVegetationOn)
{
    // Holds the bits that forbid drawing. With soft vegetation on, 0x1 & 0xFFFE is 0 and passes,
    // while 0x3 leaves 0x2 and fails.
    const uint32_t unmet = softVegetationOn ? 0xFFFEu : 0xFFFFu;
    return (requirementBits & unmet) == 0;
}

bool IsPassRequirementAllowedByQuality(uint32_t requirementBits)
{
    return IsPassRequirementAllowedByQuality(requirementBits, IsSoftVegetationOn());
}
