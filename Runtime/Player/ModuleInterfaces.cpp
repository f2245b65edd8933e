/*
 * Holds the pointers through which the core reaches optional modules, answers which colour space
 * is active, and tests boxes against batch ray-cast records. A getter returns what its setter
 * stored last, or null before that, so callers check for null before use. The pointers are not
 * owned: nothing here deletes a module. The box functions keep no state and work only on the
 * arrays passed in.
 */
#include "Runtime/Player/ModuleInterfaces.h"

#include "Runtime/objects/ManagerContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// Main thread: set at module start, read every frame.
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
IRaycast* s_Raycast = nullptr;
ITerrainManager* s_TerrainManager = nullptr;
IAudio* s_Audio = nullptr;
IPhysics2D* s_Physics2D = nullptr;
IAnimation* s_Animation = nullptr;
ColorSpaceSource s_ColorSpaceSource;

// first is the index of x: 1 for the first point, 4 for the second. Starting at 4 reads up to
// data[6], the last element.
Vector3f PointOf(const RaycastSegment& record, int first)
{
    return Vector3f(record.data[first], record.data[first + 1], record.data[first + 2]);
}

Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

bool Overlaps(const AABB& a, const AABB& b)
{
    // Boxes meet when, on all three axes, the centres are no farther apart than the sum of the
    // half sizes. Centres 0 and 3 with extents 1 and 2 give 3 <= 3, so touching boxes overlap.
    return std::fabs(a.m_Center.x - b.m_Center.x) <= a.m_Extent.x + b.m_Extent.x &&
           std::fabs(a.m_Center.y - b.m_Center.y) <= a.m_Extent.y + b.m_Extent.y &&
           std::fabs(a.m_Center.z - b.m_Center.z) <= a.m_Extent.z + b.m_Extent.z;
}
} // namespace

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProvider;
}
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    s_AnimationStateNetworkProvider = provider;
}
IRaycast* GetIRaycast()
{
    return s_Raycast;
}
void SetIRaycast(IRaycast* raycast)
{
    s_Raycast = raycast;
}
ITerrainManager* GetITerrainManager()
{
    return s_TerrainManager;
}
void SetITerrainManager(ITerrainManager* terrain)
{
    s_TerrainManager = terrain;
}
IAudio* GetIAudio()
{
    return s_Audio;
}
void SetIAudio(IAudio* audio)
{
    s_Audio = audio;
}
void SetIPhysics2D(IPhysics2D* physics2D)
{
    s_Physics2D = physics2D;
}
IAnimation* GetIAnimation()
{
    return s_Animation;
}
void SetIAnimation(IAnimation* animation)
{
    s_Animation = animation;
}

void SetColorSpaceSource(const ColorSpaceSource& source)
{
    // The whole struct is replaced: an entry left null in the new source clears the earlier
    // function.
    s_ColorSpaceSource = source;
}

int GetActiveColorSpace()
{
    // Checked before the source is asked, so functions that read the player settings are not
    // called while there are none.
    if (GetManagerFromSlotIfExists(ManagerContext::kPlayerSettings) == nullptr)
        return kColorSpaceUnknown;
    // A missing support function counts as no support, so linear rendering needs a definite yes
    // from the device.
    const bool linearAllowed =
        s_ColorSpaceSource.linearRenderingSupported != nullptr && s_ColorSpaceSource.linearRenderingSupported();
    if (!linearAllowed || s_ColorSpaceSource.playerSettingsColorSpace == nullptr)
        return kGammaColorSpace;
    return s_ColorSpaceSource.playerSettingsColorSpace();
}

MinMaxAABB BoundsOfSegments(const RaycastSegment* segments, size_t count)
{
    // Starts inverted, from +inf to -inf, so the first record's points replace both corners.
    MinMaxAABB bounds;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f a = PointOf(segments[i], 1);
        const Vector3f b = PointOf(segments[i], 4);
        // The two points are sorted per axis first, so a segment may run in either direction.
        bounds.m_Min = Min(bounds.m_Min, Min(a, b));
        bounds.m_Max = Max(bounds.m_Max, Max(a, b));
    }
    return bounds;
}

bool BoxOverlapsAny(const RaycastSegment& box, const AABB* boxes, size_t count)
{
    const Vector3f minimum = PointOf(box, 1);
    const Vector3f maximum = PointOf(box, 4);
    const Vector3f center((minimum.x + maximum.x) * 0.5f, (minimum.y + maximum.y) * 0.5f,
                          (minimum.z + maximum.z) * 0.5f);
    // The absolute value keeps the half size positive if the corners are swapped: 2 and 6, or 6
    // and 2, both give centre 4 and extent 2.
    const Vector3f extent(std::fabs(maximum.x - minimum.x) * 0.5f, std::fabs(maximum.y - minimum.y) * 0.5f,
                          std::fabs(maximum.z - minimum.z) * 0.5f);
    const AABB record(center, extent);
    for (size_t i = 0; i < count; ++i)
    {
        if (Overlaps(record, boxes[i]))
            return true;
    }
    return false;
}
