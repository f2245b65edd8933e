#pragma once

namespace Prismal
{
struct TexEnvBinding;
}

// Applies one texture binding block to a unit of the active device: binds
// its texture for the fragment stage and, on units 0 to 7 (the ones with
// texture matrices), sets the unit's matrix and coordinate generation.
void ApplyTexEnvToUnit(int unit, int samplerUnit, const Prismal::TexEnvBinding& binding);
