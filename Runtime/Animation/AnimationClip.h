#pragma once

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/motive/ClipConstant.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/IAnimationBinding.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/CurveTransfers.h"
#include "Runtime/serialize/MathTransfers.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class AnimationState;

// The rotation, position or scale curve of one transform path.
template <class T> struct TransformCurve
{
    std::string path;
    AnimationCurveTpl<T> curve;
    // The legacy binder's identity hash, computed once when first needed (0: not yet).
    mutable UInt32 hash = 0;

    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};
using QuaternionCurve = TransformCurve<Quaternionf>;
using Vector3Curve = TransformCurve<Vector3f>;
template <> inline const char* QuaternionCurve::GetTypeString()
{
    return "QuaternionCurve";
}
template <> inline const char* Vector3Curve::GetTypeString()
{
    return "Vector3Curve";
}

// A float curve of any numeric property of a component: the class of the
// component, the property's name and, for a script component, its script.
struct FloatCurve
{
    AnimationCurve curve;
    std::string attribute;
    std::string path;
    int classID = 0;
    PPtr<MonoScript> script;
    mutable UInt32 hash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

// An object-reference curve: the referenced object switches at each key.
struct PPtrCurve
{
    std::vector<PPtrKeyframe> curve;
    std::string attribute;
    std::string path;
    int classID = 0;
    PPtr<MonoScript> script;

    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

// The binding table of the compiled clip: one binding per curve, and the
// objects its object-reference curves switch between.
struct AnimationClipBindingConstant
{
    std::vector<GenericBinding> genericBindings;
    std::vector<PPtr<Object>> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

// The stored binding: 20 bytes, the script as an object reference.
template <> struct SerializeTraits<GenericBinding>
{
    static const char* GetTypeString(const GenericBinding*) { return "GenericBinding"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr unsigned kFixedSerializedSize = 20;

    template <class TransferFunction> static void Transfer(GenericBinding& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.path, "path");
        transfer.Transfer(data.attribute, "attribute");
        PPtr<Object> script(data.script);
        transfer.Transfer(script, "script");
        data.script = script.GetInstanceID();
        transfer.Transfer(data.classID, "classID");
        transfer.Transfer(data.customType, "customType");
        transfer.Transfer(data.isPPtrCurve, "isPPtrCurve");
    }
};

// One piece of animation. It holds the legacy curves that the legacy
// animation player samples by name (rotation, position and scale curves per
// transform path, float and object-reference curves of any component), the
// compiled constant that the state-machine animator evaluates with its
// binding table, the events sorted by time, the sample rate, the default wrap
// mode and the local bounds. Both representations come from the asset as
// loaded; neither is derived from the other. Every change ends in one
// notification: "OnDidModifyMotion" to the users, the cached range dropped
// and the clip-changed hook called.
class AnimationClip : public Motion
{
    NEXIL_DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kVersion = 4;
    static constexpr size_t kBlobBlockSize = 4096;

    enum AnimationType : int
    {
        kLegacy = 1,
        kGeneric = 2,
        kHumanoid = 3,
    };

    using QuaternionCurves = std::vector<QuaternionCurve>;
    using Vector3Curves = std::vector<Vector3Curve>;
    using FloatCurves = std::vector<FloatCurve>;
    using PPtrCurves = std::vector<PPtrCurve>;
    using Events = std::vector<AnimationEvent>;
    using States = IntrusiveList<AnimationState>;
    // Receives the clip (null while it is destroyed) and the states that play it.
    using ClipChangedCallback = void (*)(AnimationClip* clip, States& states);

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;

    // The two older field names the stored form may use.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;

    // Legacy clips only. A rotation, position or scale property of class 4
    // sets (or, with no curve, removes) one component of that path's curve;
    // any other property is a float curve keyed by path, class, name and
    // script. Failures are logged and change nothing.
    void SetCurve(const std::string& path, int classID, PPtr<MonoScript> script, const std::string& property,
                  const AnimationCurve* curve);
    // Empties every curve list of any clip; the events stay.
    void ClearCurves();
    // Keeps every rotation curve on one hemisphere; calls only the clip-changed hook.
    void EnsureQuaternionContinuity();
    // Inserts before the first event that is not earlier.
    void AddEvent(const AnimationEvent& event);
    bool HasEvents() const { return !m_Events.empty(); }
    // Fires the events passed between from and to on the target's scripts;
    // from > to means playback wrapped round the loop.
    void FireEvents(float from, float to, Component& target);

    // (start, stop) over the keys and events, cached; (0, 1) for an empty clip.
    std::pair<float, float> GetRange();
    // The compiled constant's time span for an animator clip that has one,
    // else the stop of the range (a legacy clip's length counts from 0).
    float GetLength();

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    bool IsCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    bool IsLegacy() const { return m_AnimationType == kLegacy; }
    bool IsAnimatorClip() const { return m_AnimationType == kGeneric || m_AnimationType == kHumanoid; }

    // The compiled clip when it has usable data (a blob with a non-zero size).
    motive::ClipMuscleConstant* GetMuscleClip() const
    {
        return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
    }
    motive::ClipMuscleConstant* GetMuscleClipBlob() const { return m_MuscleClip; }
    UInt32 GetMuscleClipSize() const { return m_MuscleClipSize; }
    // The byte size the asset tools built the blob at; 0 marks it unusable.
    void SetMuscleClipSize(UInt32 size) { m_MuscleClipSize = size; }
    // The compiled constant, made with its defaults in the clip's blob
    // allocator (whose first block takes reserve bytes) when the clip has none;
    // null only when the heap has no block for it.
    motive::ClipMuscleConstant* CreateMuscleClip(UInt32 reserve);
    motive::memory::ChainedAllocator& GetBlobAllocator() { return m_BlobAllocator; }
    const AnimationClipBindingConstant& GetBindingConstant() const { return m_ClipBindingConstant; }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }

    // The common tail of every change; with clearCompiledData the compiled
    // constant and its binding table go too.
    void MarkModified(bool clearCompiledData);

    // Whoever edits the lists directly calls MarkModified afterwards.
    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    const QuaternionCurves& GetRotationCurves() const { return m_RotationCurves; }
    const Vector3Curves& GetPositionCurves() const { return m_PositionCurves; }
    const Vector3Curves& GetScaleCurves() const { return m_ScaleCurves; }
    const FloatCurves& GetFloatCurves() const { return m_FloatCurves; }
    const PPtrCurves& GetPPtrCurves() const { return m_PPtrCurves; }
    const Events& GetEvents() const { return m_Events; }
    States& GetStates() { return m_States; }

    // The stored form's conversions of the rotation curves, for a compressed
    // clip. Compressing logs, once per call, that negative key times are not
    // kept; a compressed record whose counts disagree is dropped with one error.
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) const;
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);

    static void SetClipChangedCallback(ClipChangedCallback callback);
    static ClipChangedCallback GetClipChangedCallback();

private:
    void ClearCompiledData();
    void CallClipChanged(AnimationClip* clip);
    // After a read: a compiled constant that does not hold together is dropped.
    void ValidateMuscleClip();

    motive::memory::ChainedAllocator m_BlobAllocator;
    States m_States;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int m_AnimationType = kLegacy;
    motive::ClipMuscleConstant* m_MuscleClip = nullptr;
    UInt32 m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange;
    AABB m_Bounds;
};

// Enters the clip class and its base Motion in the class registry, with the
// clip's start-up (its older stored field names).
void RegisterAnimationClipClasses();

// The indices of the events that playback passes from one time to another:
// forwards, those after from up to and including to (and a first event at
// exactly 0 when from is exactly 0); backwards (playback wrapped round the
// loop), those after from, then those before to. In list order.
void SelectPassedEvents(const AnimationClip::Events& events, float from, float to, std::vector<size_t>& out);

// Copies the curves of source between times a and b (either order) into
// destination, shifted to start at 0: every rotation, position, scale and
// float curve that has a part in the range, with its identity, clamped on
// both sides, and with a key repeating the first one frame after the end when
// addLoopFrame is set. Curves with too little in the range are left out.
void CopyClipRange(const AnimationClip& source, AnimationClip& destination, float a, float b, bool addLoopFrame);

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", kNotEditableMask);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kNotEditableMask);
    transfer.Align();

    if constexpr (TransferFunction::IsReading())
    {
        if (m_Compressed)
        {
            QuaternionCurves dropped;
            transfer.Transfer(dropped, "m_RotationCurves", kHideInEditorMask);
            std::vector<CompressedAnimationCurve> compressed;
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
            DecompressRotationCurves(compressed);
        }
        else
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
            std::vector<CompressedAnimationCurve> dropped;
            transfer.Transfer(dropped, "m_CompressedRotationCurves", kHideInEditorMask);
        }
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed)
        {
            QuaternionCurves none;
            transfer.Transfer(none, "m_RotationCurves", kHideInEditorMask);
            CompressRotationCurves(compressed);
        }
        else
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        }
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }
    else
    {
        // The type tree and the reference remap: rotation curves hold no references.
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        std::vector<CompressedAnimationCurve> compressed;
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }

    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kHideInEditorMask);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kHideInEditorMask);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kHideInEditorMask);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kHideInEditorMask);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");

    if constexpr (TransferFunction::IsTypeTreeTransfer() || TransferFunction::IsRemapPPtrTransfer())
    {
        motive::ClipMuscleConstant prototype;
        transfer.Transfer(prototype, "m_MuscleClip");
    }
    else
    {
        // The stored size only sizes the first block: it is taken no further
        // than the bytes the stream still holds.
        UInt64 reserve = 0;
        if constexpr (TransferFunction::IsReading())
            reserve = std::min<UInt64>(m_MuscleClipSize, transfer.GetCachedReader().GetBytesLeft());
        motive::ClipMuscleConstant* constant = CreateMuscleClip(UInt32(reserve));
        void* previous = transfer.GetUserData();
        if (constant != nullptr)
        {
            transfer.SetUserData(&m_BlobAllocator);
            transfer.Transfer(*constant, "m_MuscleClip");
        }
        else
        {
            // No memory for a blob: the stream is read past, nothing kept.
            motive::ClipMuscleConstant skipped;
            transfer.SetUserData(nullptr);
            transfer.Transfer(skipped, "m_MuscleClip");
        }
        transfer.SetUserData(previous);
    }

    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kHideInEditorMask);

    if constexpr (TransferFunction::IsReading())
        ValidateMuscleClip();
}
