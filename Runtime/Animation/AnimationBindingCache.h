#pragma once

#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/IAnimationBinding.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Transform;

// One field the animator can write straight into an object: its dotted path's
// hash, its byte offset in the object (or in the script's managed instance),
// and 5 for a float, 6 for a bool byte.
struct AnimatableProperty
{
    uint32_t attributeHash;
    int32_t offset;
    int32_t bindType;
};

// The animatable fields of one class (or one script class), sorted by hash.
struct AnimatablePropertyTable
{
    const void* scriptClass; // null for a native class
    int classID;
    std::vector<AnimatableProperty> properties;
};

// The process-wide translation of compiled clips' bindings into writable
// targets: the registry of custom bindings and, per class and per script
// class, the table of animatable fields found in the class's stored layout,
// so that each layout is analysed once. Main thread only.
class AnimationBindingCache
{
public:
    static constexpr int kCustomBindingSlots = 25;
    static constexpr int kClassTableSlots = 236;

    AnimationBindingCache();
    ~AnimationBindingCache();
    AnimationBindingCache(const AnimationBindingCache&) = delete;
    AnimationBindingCache& operator=(const AnimationBindingCache&) = delete;

    // A later registration of the same type replaces the binding; a type
    // beyond the table is refused with an error.
    void RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding);
    IAnimationBinding* GetCustomBinding(int customType) const;
    const std::vector<std::pair<int, int>>& GetRegistrations() const { return m_Registrations; }

    // 100002 or 100001 with the target filled, -1 when the value is not
    // found. Animator values answer 100002 and bind nothing: they feed the
    // animator itself.
    int BindGenericBinding(const GenericBinding& binding, Transform& transform, CurveTarget& target);
    // Object-reference curves bind through custom bindings only.
    int BindObjectReference(const GenericBinding& binding, Transform& transform, CurveTarget& target);

    // Drops every script table (script layouts change when scripts reload).
    void ClearScriptTables();
    const AnimatablePropertyTable* GetClassTable(int classID) const;
    size_t GetScriptTableCount() const { return m_ScriptTables.size(); }

private:
    int BindCustom(const GenericBinding& binding, GameObject& gameObject, CurveTarget& target);
    int BindScriptField(const GenericBinding& binding, GameObject& gameObject, CurveTarget& target);
    int BindNativeField(const GenericBinding& binding, GameObject& gameObject, CurveTarget& target);

    std::vector<std::pair<int, int>> m_Registrations;
    IAnimationBinding* m_CustomBindings[kCustomBindingSlots] = {};
    AnimatablePropertyTable* m_ClassTables[kClassTableSlots] = {};
    std::vector<AnimatablePropertyTable*> m_ScriptTables;
    uint32_t m_ActiveFlagHash;
};

// Null before the run-time start and after shut-down.
AnimationBindingCache* GetAnimationBindingCache();
// The run-time start's and shut-down's steps; the start also installs the
// cache as the receiver of the classes' custom binding registrations.
void CreateAnimationBindingCache();
void DestroyAnimationBindingCache();

// The component a binding names on a game object: for a script (class 114)
// the script component running that script, else the first component derived
// from the class. Null when there is none.
Component* FindBindingComponent(GameObject& gameObject, int classID, int32_t scriptInstanceID);

// How a curve's float drives an on-off value: on beyond 0.001 either way.
inline bool IsCurveValueOn(float value)
{
    return value > 0.001f || value < -0.001f;
}

// Reading and writing through a bound target; unbound targets read 0 and
// take nothing. Bool bytes and active flags take |value| > 0.001 as true.
float GetCurveFloatValue(const CurveTarget& target);
void SetCurveFloatValue(const CurveTarget& target, float value);
int32_t GetCurveObjectValue(const CurveTarget& target);
void SetCurveObjectValue(const CurveTarget& target, int32_t instanceID);
bool IsDirectMemoryTarget(const CurveTarget& target);
// After its fields were written directly: the object's after-load step with mode 16.
void NotifyTargetWritten(Object& object);
// A humanoid channel curve, evaluated by the animator and never bound.
inline bool IsMuscleBinding(const GenericBinding& binding)
{
    constexpr int kMuscleCustomType = 8;
    return binding.classID == kAnimatorClassID && binding.customType == kMuscleCustomType;
}
