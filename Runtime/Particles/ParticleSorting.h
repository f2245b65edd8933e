#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstdint>

class ParticleArrays;
struct ParticleRenderData;

// The order a particle renderer draws its particles in.
enum ParticleSystemSortMode : std::int32_t
{
    kParticleSortNone = 0,
    // Farthest first.
    kParticleSortByDistance = 1,
    // Youngest first, oldest last.
    kParticleSortOldestInFront = 2,
    // Oldest first, youngest last.
    kParticleSortYoungestInFront = 3,
};

// One particle's place in a sort: its index and its integer key.
struct ParticleSortItem
{
    std::int32_t index;
    std::int32_t key;
};

// Reorders the store (every array) by the mode's key, smallest first, and the
// render data with it when given; matrix takes the positions into view space
// for the distance keys. Equal keys end in no particular order; a mode other
// than the three sorting ones leaves the order as it is.
void SortParticles(const Matrix4x4f& matrix, ParticleArrays& particles, int sortMode, ParticleRenderData* renderData);
