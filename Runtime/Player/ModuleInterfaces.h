#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/AABB.h"

#include <cstddef>

// The optional engine modules, reached by the core through one interface
// pointer each. A module stores its interface when it starts; a null pointer
// means the module is absent and its work is skipped. The interfaces are
// defined by their modules; the core only holds the pointers.
class IAnimationStateNetworkProvider;
class IPhysics;
class IRaycast;
class ITerrainManager;
class IPhysics2D;
class IAnimation;

// Audio and the video textures, in the order the audio module implements them.
class IAudio
{
public:
    virtual ~IAudio() = default;
    // True pauses, false resumes.
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    // At quit: the three shut-down operations of every video texture.
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    // When a level starts loading.
    virtual void PauseVideoTextures() = 0;
    // Whether clips of the file extension can be made (downloads ask).
    virtual bool IsFormatSupported(const char* extension) = 0;
    // The audio manager's AwakeAfterLoad with the mode.
    virtual void AwakeAudioManager(int awakeMode) = 0;
};

// Each setter replaces the earlier value (null allowed). The pointers are set
// at module start on the main thread and read without a lock afterwards.
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
// One pointer for the whole engine, kept beside the mesh physics shapes (the
// lowest layer that calls the module).
IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrain);
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);
// The 2D physics interface has no getter in the core.
void SetIPhysics2D(IPhysics2D* physics2D);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);

// Where the colour-space query gets its answers; the player settings fill it
// when they exist. Null entries answer as gamma rendering.
struct ColorSpaceSource
{
    // The player settings' m_ActiveColorSpace (0 gamma, 1 linear).
    int (*playerSettingsColorSpace)() = nullptr;
    // Whether the graphics capabilities allow linear rendering.
    bool (*linearRenderingSupported)() = nullptr;
};
void SetColorSpaceSource(const ColorSpaceSource& source);

constexpr int kGammaColorSpace = 0;
constexpr int kLinearColorSpace = 1;
constexpr int kColorSpaceUnknown = -1;

// -1 before the player settings exist; their colour space when the device
// allows linear rendering; else gamma (0).
int GetActiveColorSpace();

// 1 / x when x > 1e-5, else 1.
inline float SafeReciprocal(float x)
{
    return x > 1e-5f ? 1.0f / x : 1.0f;
}

// A batch ray-cast record: float 0 is not a coordinate; floats 1 to 3 and 4
// to 6 are two points (of a segment, or a box's minimum and maximum).
struct RaycastSegment
{
    float data[7];
};

// The box around both points of every record; empty (+inf to -inf) for none.
MinMaxAABB BoundsOfSegments(const RaycastSegment* segments, size_t count);
// True at the first box of the array that overlaps the record's box (minimum
// in floats 1 to 3, maximum in 4 to 6); touching counts as overlapping.
bool BoxOverlapsAny(const RaycastSegment& box, const AABB* boxes, size_t count);
