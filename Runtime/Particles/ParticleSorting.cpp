/*
 * Sorts particles for drawing by giving each an integer key, sorting small index and key pairs,
 * and then moving the particle data once to its final place. SortParticles checks the mode and
 * picks stack or temporary memory for the pairs; FillKeys and Sort do the rest. Render data, when
 * given, goes through the same swaps and so stays matched to its particles.
 */
#include "Runtime/Particles/ParticleSorting.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/foundation/math/SaturatingInt.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <algorithm>

namespace
{
// Items of up to this many particles stay on the stack.
constexpr std::size_t kStackItems = 248;
// Keys step by 1/40000, so 1.5 becomes 60000, and values closer than 0.000025 can tie.
constexpr float kKeyScale = 40000.0f;

// NaN keys (a particle without a start lifetime, a broken position) sort as 0.
std::int32_t Key(float value)
{
    return SaturatingInt(double(value) * double(kKeyScale));
}

void FillKeys(const Matrix4x4f& m, const ParticleArrays& particles, int sortMode, ParticleSortItem* items,
              std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        items[i].index = std::int32_t(i);
        if (sortMode == kParticleSortByDistance)
        {
            const Vector3f& p = particles.position[i];
            // This is the view-space z without the matrix's translation, which would add the same
            // amount to every particle and not change the order.
            items[i].key = Key(m[2] * p.x + m[6] * p.y + m[10] * p.z);
        }
        else
        {
            const float age = particles.startLifetime[i] - particles.lifetime[i];
            items[i].key = Key(sortMode == kParticleSortOldestInFront ? age : -age);
        }
    }
}

void Sort(const Matrix4x4f& m, ParticleArrays& particles, int sortMode, ParticleRenderData* renderData,
          ParticleSortItem* items, std::size_t n)
{
    FillKeys(m, particles, sortMode, items, n);
    // Integer keys give std::sort the strict ordering it requires, which NaN floats would break.
    std::sort(items, items + n, [](const ParticleSortItem& a, const ParticleSortItem& b) { return a.key < b.key; });
    // Key of the item for particle i becomes the position particle i goes to.
    for (std::size_t j = 0; j < n; ++j)
        items[items[j].index].key = std::int32_t(j);
    // The permutation applied in place, cycle by cycle.
    for (std::size_t i = 0; i < n; ++i)
    {
        // Each swap brings one particle to its final slot, and slot i repeats until its own
        // particle arrives. The items must be swapped along, or the targets would no longer belong
        // to the particles.
        while (std::size_t(items[i].key) != i)
        {
            const std::size_t to = std::size_t(items[i].key);
            particles.Swap(i, to);
            if (renderData != nullptr)
                renderData->Swap(i, to);
            std::swap(items[i], items[to]);
        }
    }
}
} // namespace

void SortParticles(const Matrix4x4f& matrix, ParticleArrays& particles, int sortMode, ParticleRenderData* renderData)
{
    if (sortMode != kParticleSortByDistance && sortMode != kParticleSortOldestInFront &&
        sortMode != kParticleSortYoungestInFront)
        return;
    const std::size_t n = particles.GetParticleCount();
    if (n < 2)
        return;
    if (n <= kStackItems)
    {
        ParticleSortItem items[kStackItems];
        Sort(matrix, particles, sortMode, renderData, items, n);
        return;
    }
    dynamic_array<ParticleSortItem> items(kMemTempAlloc);
    // Without memory for the items the particles keep their present order.
    if (!items.reserve(n))
        return;
    items.resize_uninitialized(n);
    Sort(matrix, particles, sortMode, renderData, items.data(), n);
}
