#pragma once

#include <cstdint>

// Whether the current quality level turns soft vegetation on; off while no
// quality settings are loaded.
bool IsSoftVegetationOn();

// Whether a pass with these requirement bits (the low 16 bits of its options)
// may be drawn at the current quality: no requirement always draws, soft
// vegetation (bit 0) only while it is on, any other requirement never.
bool IsPassRequirementAllowedByQuality(uint32_t requirementBits, bool softVegetationOn);
bool IsPassRequirementAllowedByQuality(uint32_t requirementBits);
