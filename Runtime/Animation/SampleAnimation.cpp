/*
 * Writes a single pose into a hierarchy and keeps no playback state between calls. An animator
 * gets the first chance at the clip; if it declines, rotation, position and scale curves are
 * written, then the float curves. Each of these curves goes through the same steps: build a key,
 * bind it under the root, write the value and tell the target.
 */
#include "Runtime/Animation/SampleAnimation.h"

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <cmath>

namespace
{
constexpr int kPlainAwake = 0;

LegacyCurveKey KeyOf(const char* path, int classID, const char* attribute, MonoScript* script)
{
    LegacyCurveKey key;
    key.path = path;
    key.classID = classID;
    key.attribute = attribute;
    key.script = script;
    // The hash comes after the other fields, since a field set later would leave it stale.
    key.ComputeHash();
    return key;
}

// Writes each transform curve of the list at the time through a binding of its own.
template <class Curves, class Write>
void SampleTransformCurves(Curves& curves, const char* attribute, Transform& root, AnimationBinder& binder, float time,
                           Write write)
{
    for (auto& entry : curves)
    {
        // A curve with no key or only one is skipped, so its target keeps the value it had.
        if (entry.curve.GetKeyCount() < 2)
            continue;
        LegacyCurveTarget target;
        if (!binder.BindSingleCurve(KeyOf(entry.path.c_str(), Transform::kClassID, attribute, nullptr), root, target))
            continue;
        write(target.targetPtr, entry.curve.Evaluate(time));
        // The value went in through a raw pointer, so the transform is told afterwards, once per
        // curve.
        target.targetObject->AwakeAfterLoad(kPlainAwake);
    }
}
} // namespace

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time)
{
    const float wrapped = WrapAnimationTime(time, clip.GetRange(), clip.GetWrapMode());
    AnimationBinder* binder = GetAnimationBinder();
    Transform* root = gameObject.GetTransform();

    const SampleAnimationHooks& hooks = SampleAnimationLink::Current();
    // The hook is tried before the binder is checked, so an animator can take the clip even when
    // there is no binder.
    if (hooks.animatorSampleAnimation != nullptr)
        if (Component* animator = gameObject.QueryComponentDerived(kAnimatorClassID))
            if (hooks.animatorSampleAnimation(*animator, clip, time))
                return;
    if (binder == nullptr || root == nullptr)
        return;

    // The casts rely on the attribute names: this one must lead to a Quaternionf, the two below to
    // a Vector3f. Interpolated rotations need not have unit length, hence the normalizing.
    SampleTransformCurves(clip.GetRotationCurves(), "m_LocalRotation", *root, *binder, wrapped,
                          [](void* target, const Quaternionf& value)
                          { *static_cast<Quaternionf*>(target) = NormalizeSampledRotation(value); });
    const auto writeVector = [](void* target, const Vector3f& value) { *static_cast<Vector3f*>(target) = value; };
    SampleTransformCurves(clip.GetPositionCurves(), "m_LocalPosition", *root, *binder, wrapped, writeVector);
    SampleTransformCurves(clip.GetScaleCurves(), "m_LocalScale", *root, *binder, wrapped, writeVector);

    for (FloatCurve& entry : clip.GetFloatCurves())
    {
        if (entry.curve.GetKeyCount() < 2)
            continue;
        MonoScript* script = entry.script;
        LegacyCurveTarget target;
        if (!binder->BindSingleCurve(KeyOf(entry.path.c_str(), entry.classID, entry.attribute.c_str(), script), *root,
                                     target))
            continue;
        // Class and attribute come from the curve here, so the target's type is not fixed and no
        // cast is made.
        SetLegacyCurveValue(target, entry.curve.EvaluateClamp(wrapped));
        NotifyLegacyTargetWritten(target);
    }
}
