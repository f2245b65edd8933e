/*
 * Holds a clip's curves, events and compiled data, and keeps what is derived from them in step.
 * SetCurve sorts legacy edits into per-path transform curves or a flat list of float curves. Curve
 * edits made there end in MarkModified, which drops the compiled data, notifies the users, resets
 * the cached time range and calls the change callback with the clip's states. The compiled part
 * lives in a blob allocator and is discarded as a whole when validation fails. GetRange rebuilds
 * the time range on demand, and event firing and range copying work from the same lists.
 */
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/ClipConstantValidation.h"
#include "Runtime/Animation/CurveEditing.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Inverted on purpose: widening it by keys from 0.5 to 2 gives exactly (0.5, 2). In m_CachedRange
// the same value means that the range has not been computed.
const std::pair<float, float> kNoRange(kInfinity, -kInfinity);
// Keys earlier than this are reported when a compressed clip is written.
constexpr float kNegativeTimeTolerance = -0.00001f;
constexpr int kNoEngineClassID = -1;

// One callback shared by all clips; null switches it off.
AnimationClip::ClipChangedCallback s_ClipChanged = nullptr;

bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

enum class TransformFamily
{
    kNone,
    kRotation,
    kPosition,
    kScale,
};

// Matches by prefix, so "m_LocalPosition" and "m_LocalPosition.x" land in the same family, in
// either spelling. The component letter is checked separately by ComponentOf.
TransformFamily FamilyOf(const std::string& property)
{
    if (BeginsWith(property, "m_LocalRotation") || BeginsWith(property, "localRotation"))
        return TransformFamily::kRotation;
    if (BeginsWith(property, "m_LocalPosition") || BeginsWith(property, "localPosition"))
        return TransformFamily::kPosition;
    if (BeginsWith(property, "m_LocalScale") || BeginsWith(property, "localScale"))
        return TransformFamily::kScale;
    return TransformFamily::kNone;
}

// Exact match, unlike FamilyOf: removal is allowed for "m_LocalScale" but not for
// "m_LocalScale.x".
bool IsFamilyBaseName(TransformFamily family, const std::string& property)
{
    switch (family)
    {
    case TransformFamily::kRotation:
        return property == "m_LocalRotation" || property == "localRotation";
    case TransformFamily::kPosition:
        return property == "m_LocalPosition" || property == "localPosition";
    case TransformFamily::kScale:
        return property == "m_LocalScale" || property == "localScale";
    case TransformFamily::kNone:
        break;
    }
    return false;
}

std::string RemovalError(TransformFamily family, const std::string& property)
{
    switch (family)
    {
    case TransformFamily::kRotation:
        return "Can't remove individual animation rotation curve " + property +
               " you must remove the entire animation curve with m_LocalRotation.";
    case TransformFamily::kPosition:
        return "Can't remove individual position animation curve " + property +
               " you must remove the entire animation curve with m_LocalPosition.";
    default:
        return "Can't remove individual scale animation curve " + property +
               " you must remove the entire animation curve with m_LocalScale.";
    }
}

// The component a property's last letter names; -1 for none.
int ComponentOf(const std::string& property, bool rotation)
{
    // The empty case is tested first because back() on an empty string is undefined.
    // "localPosition.y" gives 1, "localPosition.w" gives -1, and a bare "m_LocalRotation" ends in
    // n and also gives -1.
    switch (property.empty() ? '\0' : property.back())
    {
    case 'x':
        return 0;
    case 'y':
        return 1;
    case 'z':
        return 2;
    case 'w':
        return rotation ? 3 : -1;
    default:
        return -1;
    }
}

// The reference holds until the next append to the same list, which may move the entries.
template <class T> TransformCurve<T>& FindOrAppend(std::vector<TransformCurve<T>>& curves, const std::string& path)
{
    for (TransformCurve<T>& entry : curves)
        if (entry.path == path)
            return entry;
    curves.emplace_back();
    curves.back().path = path;
    return curves.back();
}

// Removes the first entry of the path; false when there is none.
template <class T> bool RemovePath(std::vector<TransformCurve<T>>& curves, const std::string& path)
{
    const auto found =
        std::find_if(curves.begin(), curves.end(), [&](const TransformCurve<T>& entry) { return entry.path == path; });
    if (found == curves.end())
        return false;
    curves.erase(found);
    return true;
}

template <class T> void WidenRange(const AnimationCurveTpl<T>& curve, std::pair<float, float>& range)
{
    if (curve.GetKeyCount() == 0)
        return;
    const std::pair<float, float> keys = curve.GetRange();
    range.first = std::min(range.first, keys.first);
    range.second = std::max(range.second, keys.second);
}

template <class Curve> void ClampBothSides(Curve& curve)
{
    curve.SetPreInfinity(kCurveWrapClamp);
    curve.SetPostInfinity(kCurveWrapClamp);
}

// The cut part of one transform curve list, appended to the destination's.
template <class T>
void CopyTransformCurves(const std::vector<TransformCurve<T>>& source, std::vector<TransformCurve<T>>& destination,
                         float begin, float end, float loopTime, bool addLoopFrame)
{
    for (const TransformCurve<T>& entry : source)
    {
        TransformCurve<T> cut;
        // A curve with nothing to cut adds no entry, so the destination gets no empty curve for
        // that path.
        if (!CutCurveRange(entry.curve, cut.curve, begin, end))
            continue;
        cut.path = entry.path;
        cut.hash = entry.hash;
        ClampBothSides(cut.curve);
        if (addLoopFrame)
            AddLoopKey(cut.curve, loopTime);
        destination.push_back(std::move(cut));
    }
}
} // namespace

AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode)
    : Motion(label, mode), m_BlobAllocator(kBlobBlockSize), m_CachedRange(kNoRange), m_Bounds(Vector3f(0, 0, 0),
                                                                                                 Vector3f(0, 0, 0))
{
}

AnimationClip::~AnimationClip()
{
    // The states forget the clip first; the users then drop what they built from it.
    CallClipChanged(nullptr);
    ClearCompiledData();
    NotifyUsers(kOnDidModifyMotion);
    m_States.clear();
}

void AnimationClip::InitializeClass()
{
    RegisterFieldNameConversion("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldNameConversion("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

// Motion is registered first because AnimationClip derives from it.
void RegisterAnimationClipClasses()
{
    Object::RegisterClassCallbacks(Motion::kClassID, &Motion::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(AnimationClip::kClassID, &AnimationClip::RegisterClass,
                                   &AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass);
}

void AnimationClip::SetClipChangedCallback(ClipChangedCallback callback)
{
    s_ClipChanged = callback;
}

AnimationClip::ClipChangedCallback AnimationClip::GetClipChangedCallback()
{
    return s_ClipChanged;
}

// Passes this clip's states even when the clip argument is null; the destructor uses that to make
// the states let go of the clip.
void AnimationClip::CallClipChanged(AnimationClip* clip)
{
    if (s_ClipChanged != nullptr)
        s_ClipChanged(clip, m_States);
}

// The muscle clip lies in the allocator's memory, so its pointer must be cleared together with the
// reset or it would dangle. The bindings belong to the same compiled clip and go with it.
void AnimationClip::ClearCompiledData()
{
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_BlobAllocator.Reset();
    m_ClipBindingConstant.genericBindings.clear();
    m_ClipBindingConstant.pptrCurveMapping.clear();
}

// Pass true when the curves have changed and the compiled data no longer matches them. It is
// dropped before the users are notified, so they can't pick up the old muscle clip while
// rebuilding.
void AnimationClip::MarkModified(bool clearCompiledData)
{
    if (clearCompiledData)
        ClearCompiledData();
    NotifyUsers(kOnDidModifyMotion);
    m_CachedRange = kNoRange;
    CallClipChanged(this);
}

void AnimationClip::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Loading may just have filled the compiled data, so it is kept.
    MarkModified(false);
}

// An animation type outside the three known values becomes legacy, and the compiled data is
// dropped with it, leaving the clip to its curves.
void AnimationClip::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_AnimationType == kLegacy || m_AnimationType == kGeneric || m_AnimationType == kHumanoid)
        return;
    ClearCompiledData();
    m_AnimationType = kLegacy;
}

// An existing muscle clip is returned as it is and the reserve is then ignored. The allocator owns
// the memory, so callers must not delete the result, and they must expect null when both attempts
// fail.
motive::ClipMuscleConstant* AnimationClip::CreateMuscleClip(UInt32 reserve)
{
    if (m_MuscleClip != nullptr)
        return m_MuscleClip;
    m_BlobAllocator.Reserve(reserve);
    void* memory = m_BlobAllocator.Allocate(sizeof(motive::ClipMuscleConstant), alignof(motive::ClipMuscleConstant));
    if (memory == nullptr)
    {
        // The reserve could not be had: a block of the ordinary size may still be.
        m_BlobAllocator.Reset();
        memory = m_BlobAllocator.Allocate(sizeof(motive::ClipMuscleConstant), alignof(motive::ClipMuscleConstant));
    }
    if (memory != nullptr)
        m_MuscleClip = new (memory) motive::ClipMuscleConstant();
    return m_MuscleClip;
}

// An empty text from the validation means the data is sound. Otherwise everything compiled is
// dropped, not just the faulty part, and GetLength falls back to the curves.
void AnimationClip::ValidateMuscleClip()
{
    if (m_MuscleClip == nullptr)
        return;
    const std::string problem = ValidateClipMuscleConstant(*m_MuscleClip);
    if (problem.empty())
        return;
    const std::string message =
        std::string("The compiled animation of clip '") + GetName() + "' is dropped: " + problem + ".";
    ErrorStringObject(message.c_str(), GetInstanceID());
    ClearCompiledData();
}

// A null curve removes, any other creates or replaces. Rotation, position and scale of a Transform
// are stored as one whole curve per path; all else is a float curve with its own entry.
void AnimationClip::SetCurve(const std::string& path, int classID, PPtr<MonoScript> script,
                             const std::string& property, const AnimationCurve* curve)
{
    if (m_AnimationType != kLegacy)
    {
        ErrorStringObject("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips", GetInstanceID());
        return;
    }

    const TransformFamily family = classID == Transform::kClassID ? FamilyOf(property) : TransformFamily::kNone;
    if (family != TransformFamily::kNone)
    {
        if (curve == nullptr)
        {
            // The components share one set of keys, so they can't be taken out singly:
            // "m_LocalPosition" removes x, y and z together, "m_LocalPosition.x" is refused.
            if (!IsFamilyBaseName(family, property))
            {
                ErrorStringObject(RemovalError(family, property).c_str(), GetInstanceID());
                return;
            }
            const bool removed = family == TransformFamily::kRotation   ? RemovePath(m_RotationCurves, path)
                                 : family == TransformFamily::kPosition ? RemovePath(m_PositionCurves, path)
                                                                        : RemovePath(m_ScaleCurves, path);
            // Removing a path that has no curve changes nothing, so the compiled data survives and
            // no one is notified.
            if (removed)
                MarkModified(true);
            return;
        }

        const bool rotation = family == TransformFamily::kRotation;
        AnimationCurveQuat* rotationCurve = rotation ? &FindOrAppend(m_RotationCurves, path).curve : nullptr;
        // Exactly one of the two curve pointers gets set, since the family is not kNone here; the
        // choice between the component setters below depends on it.
        AnimationCurveVec3* vectorCurve = nullptr;
        if (family == TransformFamily::kPosition)
            vectorCurve = &FindOrAppend(m_PositionCurves, path).curve;
        else if (family == TransformFamily::kScale)
            vectorCurve = &FindOrAppend(m_ScaleCurves, path).curve;
        const int component = ComponentOf(property, rotation);
        if (component < 0)
        {
            const std::string message = "Can't assign curve because " + property + " is not a valid Transform property.";
            ErrorStringObject(message.c_str(), GetInstanceID());
            return;
        }
        // Just the named component is replaced: "localPosition.y" passes component 1.
        if (rotationCurve != nullptr)
            SetQuaternionCurveComponent(*curve, component, *rotationCurve);
        else
            SetVector3CurveComponent(*curve, component, *vectorCurve);
        MarkModified(true);
        return;
    }

    if (classID == kNoEngineClassID)
    {
        ErrorStringObject("Can't assign curve because the type does not inherit from Component.", GetInstanceID());
        return;
    }

    // Class, path, attribute and script together identify a float curve, so two scripts on one
    // object can animate fields of the same name.
    const auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& entry) {
        return entry.classID == classID && entry.path == path && entry.attribute == property && entry.script == script;
    });
    if (curve == nullptr)
    {
        if (found == m_FloatCurves.end())
            return;
        m_FloatCurves.erase(found);
        MarkModified(true);
        return;
    }
    FloatCurve* entry = nullptr;
    if (found != m_FloatCurves.end())
    {
        entry = &*found;
    }
    else
    {
        // Appending may move the list, so the entry's address is taken afterwards and the earlier
        // search result is not used again.
        m_FloatCurves.emplace_back();
        entry = &m_FloatCurves.back();
        entry->path = path;
        entry->attribute = property;
        entry->classID = classID;
        entry->script = script;
    }
    entry->curve.GetKeys() = curve->GetKeys();
    entry->curve.SetPreInfinity(curve->GetPreInfinity());
    entry->curve.SetPostInfinity(curve->GetPostInfinity());
    // The keys were replaced through GetKeys, behind the curve's back, so whatever it cached for
    // evaluation may describe the old ones.
    entry->curve.InvalidateCache();
    MarkModified(true);
}

void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    // The events are kept, so GetRange afterwards spans them alone, or gives (0, 1) when there are
    // none.
    MarkModified(true);
}

void AnimationClip::EnsureQuaternionContinuity()
{
    // The leading :: is needed: the member of the same name hides the free function.
    for (QuaternionCurve& entry : m_RotationCurves)
        ::EnsureQuaternionContinuity(entry.curve);
    // The callback alone runs here; compiled data and the cached range stay as they are.
    CallClipChanged(this);
}

void AnimationClip::AddEvent(const AnimationEvent& event)
{
    // Keeps the events in time order, which GetRange relies on when it reads front and back. A new
    // event goes before those of equal time: adding 2 to 1, 2, 3 inserts at index 1.
    const auto position = std::find_if(m_Events.begin(), m_Events.end(),
                                       [&](const AnimationEvent& existing) { return !(existing.time < event.time); });
    m_Events.insert(position, event);
    NotifyUsers(kOnDidModifyMotion);
    m_CachedRange = kNoRange;
    CallClipChanged(this);
}

// Gives indices of the events passed while time moved from one point to the other. Forward, the
// window excludes from and includes to, so consecutive steps don't select the same event twice:
// 0.2 to 0.5 takes an event at 0.5, and the step from 0.5 does not.
void SelectPassedEvents(const AnimationClip::Events& events, float from, float to, std::vector<size_t>& out)
{
    out.clear();
    if (from == to)
        return;
    if (from < to)
    {
        for (size_t i = 0; i < events.size(); ++i)
        {
            const float time = events[i].time;
            // The window is open at its start, so without this an opening event at time 0 would be
            // missed when playback begins at 0.
            const bool atStart = i == 0 && from == 0.0f && time == 0.0f;
            if (atStart || (from < time && time <= to))
                out.push_back(i);
        }
        return;
    }
    // A from above to is read as a wrap past the clip's end, so the tail comes before the head.
    // From 0.9 to 0.2 with events at 0.1, 0.5 and 0.95 gives index 2, then 0.
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].time > from)
            out.push_back(i);
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].time < to)
            out.push_back(i);
}

void AnimationClip::FireEvents(float from, float to, Component& target)
{
    std::vector<size_t> passed;
    SelectPassedEvents(m_Events, from, to, passed);
    if (passed.empty())
        return;
    // A handler may add events to this clip: the ones to fire are copied first.
    Events due;
    due.reserve(passed.size());
    for (const size_t index : passed)
        due.push_back(m_Events[index]);
    for (const AnimationEvent& event : due)
        FireAnimationEvent(event, nullptr, target);
}

// Computed once and kept until the cached value is reset to kNoRange. Rotation keys from 0.5 to 2
// and an event at 3 give (0.5, 3).
std::pair<float, float> AnimationClip::GetRange()
{
    if (m_CachedRange != kNoRange)
        return m_CachedRange;
    std::pair<float, float> range = kNoRange;
    for (const QuaternionCurve& entry : m_RotationCurves)
        WidenRange(entry.curve, range);
    for (const Vector3Curve& entry : m_PositionCurves)
        WidenRange(entry.curve, range);
    for (const Vector3Curve& entry : m_ScaleCurves)
        WidenRange(entry.curve, range);
    for (const FloatCurve& entry : m_FloatCurves)
        WidenRange(entry.curve, range);
    // The last value of an object curve shows for one frame; without a
    // positive rate there is no frame to add.
    const float frame = m_SampleRate > 0.0f ? 1.0f / m_SampleRate : 0.0f;
    for (const PPtrCurve& entry : m_PPtrCurves)
    {
        if (entry.curve.empty())
            continue;
        range.first = std::min(range.first, entry.curve.front().time);
        // At a rate of 10, a last key at 2 extends the range to 2.1.
        range.second = std::max(range.second, entry.curve.back().time + frame);
    }
    if (!m_Events.empty())
    {
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    // A clip without keys and events counts as one second long. This also keeps the marker value
    // out of the cache, so the empty case isn't recomputed on the next call.
    if (range == kNoRange)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

// A compiled clip that isn't legacy answers with its stop time less its start time. Otherwise the
// result is the end of the range, not its width: keys from 0.5 to 2 give 2.
float AnimationClip::GetLength()
{
    if (m_AnimationType != kLegacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    return GetRange().second;
}

// Record i belongs to rotation curve i. Negative key times are reported once per call, however
// many curves have them, and the curves are still compressed.
void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) const
{
    out.clear();
    out.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& entry = m_RotationCurves[i];
        out[i].CompressQuatCurve(entry.path, entry.curve);
        if (!reported && entry.curve.GetKeyCount() > 0 && entry.curve.GetKey(0).time < kNegativeTimeTolerance)
        {
            const std::string message =
                FormatString("Animation Clip %s contains negative time keys. This may cause your animation to look "
                             "wrong, as negative time keys are not supported in compressed animation clips!",
                             GetName());
            LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog, GetInstanceID());
            reported = true;
        }
    }
}

// Replaces all rotation curves. A record that can't be decoded is skipped and the rest are kept,
// so the positions in the result may differ from those in the input; one error stands for all
// skipped records.
void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    m_RotationCurves.clear();
    m_RotationCurves.reserve(compressed.size());
    bool reported = false;
    for (const CompressedAnimationCurve& record : compressed)
    {
        QuaternionCurve entry;
        if (!record.DecompressQuatCurve(entry.curve))
        {
            if (!reported)
            {
                const std::string message = std::string("A compressed rotation curve of clip '") + GetName() +
                                            "' is dropped: its key counts do not agree.";
                ErrorStringObject(message.c_str(), GetInstanceID());
                reported = true;
            }
            continue;
        }
        entry.path = record.m_Path;
        m_RotationCurves.push_back(std::move(entry));
    }
}

// Appends the part between a and b, given in either order, to the destination's transform and
// float curves; object curves and events are not copied. Existing entries stay, even for the same
// path. The two clips must be different objects, since the loops append to the destination while
// walking the source.
void CopyClipRange(const AnimationClip& source, AnimationClip& destination, float a, float b, bool addLoopFrame)
{
    const float begin = std::min(a, b);
    const float end = std::max(a, b);
    const float rate = source.GetSampleRate();
    // One frame past the length of the cut: 1 to 3 at a rate of 10 gives 2.1. Without a positive
    // rate it is the length itself, which avoids dividing by zero.
    const float loopTime = (end - begin) + (rate > 0.0f ? 1.0f / rate : 0.0f);
    CopyTransformCurves(source.GetRotationCurves(), destination.GetRotationCurves(), begin, end, loopTime,
                        addLoopFrame);
    CopyTransformCurves(source.GetPositionCurves(), destination.GetPositionCurves(), begin, end, loopTime,
                        addLoopFrame);
    CopyTransformCurves(source.GetScaleCurves(), destination.GetScaleCurves(), begin, end, loopTime, addLoopFrame);
    for (const FloatCurve& entry : source.GetFloatCurves())
    {
        // Cut here rather than in CopyTransformCurves because a float curve must also carry its
        // attribute, class and script, the fields by which SetCurve finds it.
        FloatCurve cut;
        if (!CutCurveRange(entry.curve, cut.curve, begin, end))
            continue;
        cut.path = entry.path;
        cut.attribute = entry.attribute;
        cut.classID = entry.classID;
        cut.script = entry.script;
        cut.hash = entry.hash;
        ClampBothSides(cut.curve);
        if (addLoopFrame)
            AddLoopKey(cut.curve, loopTime);
        destination.GetFloatCurves().push_back(std::move(cut));
    }
}
