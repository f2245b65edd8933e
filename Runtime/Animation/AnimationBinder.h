#pragma once

#include "Runtime/foundation/math/Quaternionf.h"

#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class MonoScript;
class Object;
class Transform;
class TypeTree;

// A curve's identity as the legacy player names its target: a transform path
// below the animated root, a class, an attribute name and, for script
// fields, the script. The texts belong to the clip (or are constants).
struct LegacyCurveKey
{
    const char* path = "";
    int classID = -1;
    const char* attribute = "";
    MonoScript* script = nullptr;
    // ELF hash of the path XOR 4 XOR ELF hash of the attribute, at least 2.
    uint32_t hash = 0;

    void ComputeHash();
    bool operator==(const LegacyCurveKey& other) const;
};

// The hash over bytes taken as signed, the same on every platform.
uint32_t ElfHash(const char* text);

struct LegacyCurveKeyHasher
{
    size_t operator()(const LegacyCurveKey& key) const { return key.hash; }
};

// Every distinct curve identity of a component, each with a slot numbered in
// first-insertion order (0, 1, 2 ...).
class LegacyCurveKeyMap
{
public:
    LegacyCurveKeyMap();
    // The key's slot: its existing one, or the next number.
    int Insert(const LegacyCurveKey& key);
    size_t size() const { return m_Map.size(); }

    using Map = google::dense_hash_map<LegacyCurveKey, int, LegacyCurveKeyHasher>;
    Map::const_iterator begin() const { return m_Map.begin(); }
    Map::const_iterator end() const { return m_Map.end(); }

private:
    Map m_Map;
};

// The kinds of what one slot drives.
enum LegacyBindKind : int32_t
{
    kLegacyUnbound = 0,
    kLegacyLocalPosition = 1,
    kLegacyLocalRotation = 2,
    kLegacyLocalScale = 3,
    kLegacyFloat = 5,
    kLegacyBool = 6,
    // Bits 4 and up: the blend-shape index.
    kLegacyBlendShape = 7,
    kLegacyActive = 8,
    kLegacyMaterialReference = 9,
    kLegacySpriteReference = 10,
    // Bits 4-27 the property name ID; the target address holds the material index.
    kLegacyMaterialFloat = 11,
    // As above, with the component 0-3 in bits 28-31.
    kLegacyMaterialColor = 12,
    kLegacyMaterialScaleOffset = 13,
};

// One bound slot. The owner keeps the instance ID to notice when the object
// behind the raw address is gone, and rebinds then.
struct LegacyCurveTarget
{
    int32_t targetInstanceID = 0;
    void* targetPtr = nullptr;
    int32_t bindType = kLegacyUnbound;
    // The blending's own mask of the states that drive the slot; binding leaves it alone.
    uint32_t stateMask = 0;
    Object* targetObject = nullptr;

    int Kind() const { return bindType & 0xF; }
};

// The legacy animation player's binding by names: the process's one cache of
// class layouts (a script's layout is generated each time: scripts differ).
class AnimationBinder
{
public:
    AnimationBinder();
    ~AnimationBinder();
    AnimationBinder(const AnimationBinder&) = delete;
    AnimationBinder& operator=(const AnimationBinder&) = delete;

    // True when the attribute names a value of the object that can be animated.
    bool ResolveAttribute(int classID, Object& object, const char* attribute, void*& address, int32_t& bindType);
    // One target per slot of the map (a key whose target is missing keeps its
    // slot unbound); the topmost animated transforms, none below another; and
    // which of position (1), rotation (2) and scale (8) the transforms take.
    void BindCurves(const LegacyCurveKeyMap& keys, Transform& root, std::vector<LegacyCurveTarget>& targets,
                    std::vector<Transform*>& affected, int& changeMask);
    bool BindSingleCurve(const LegacyCurveKey& key, Transform& root, LegacyCurveTarget& target);

private:
    const TypeTree& ClassLayout(Object& object);

    std::map<int, std::unique_ptr<TypeTree>> m_Layouts;
};

// Null before the run-time start and after shut-down.
AnimationBinder* GetAnimationBinder();
void CreateAnimationBinder();
void DestroyAnimationBinder();

// Writes a float through a slot of kind 5 to 8 or 11 to 13; false when
// nothing was written (transform and reference kinds are their users' own).
bool SetLegacyCurveValue(const LegacyCurveTarget& target, float value);
// After a field write (kinds 5 and 6): the object's after-load step with mode 16.
void NotifyLegacyTargetWritten(const LegacyCurveTarget& target);

// A sampled or blended rotation as it is written to a transform: normalised,
// and the identity when it is too short to have a direction.
inline Quaternionf NormalizeSampledRotation(const Quaternionf& rotation)
{
    constexpr float kShortestRotation = 0.00001f;
    const float length = Magnitude(rotation);
    return length < kShortestRotation ? Quaternionf(0, 0, 0, 1) : rotation / length;
}
