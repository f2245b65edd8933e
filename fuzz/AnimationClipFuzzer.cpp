// Hostile stored animation clips. Whatever the reader keeps must hold
// together: a compiled constant that survives the read passes the check the
// read made, and every curve the clip keeps evaluates, sorted or not. The
// clip's own operations then walk all of it (the sanitizers see any read
// past a block), and it is written and read back.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipConstantValidation.h"
#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Runs once per process, from the static in LLVMFuzzerTestOneInput, and returns true only so that
// it can initialise that static. The class registrations come before RegisterAllClasses and
// InitializeAllClasses, and a clip can be produced only after all of them.
bool SetUp()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    RegisterAnimationClipClasses();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    return true;
}

// Aborts instead of using assert, so a broken rule stops the fuzzer in builds with NDEBUG too.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Samples inside, at and beyond both ends: a range of 0 to 2 is read at -1, 0, 1, 2 and 3. The
// results are dropped, since only the memory accesses matter.
template <class Curve> void Walk(Curve& curve, float start, float stop)
{
    for (const float t : {start - 1.0f, start, 0.5f * (start + stop), stop, stop + 1.0f})
    {
        curve.Evaluate(t);
        curve.EvaluateClamp(t);
    }
}

// The caller owns the clip and ends it with Object::DeleteObject.
AnimationClip* NewClip()
{
    return static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
}

// A compiled clip that passed its checks, evaluated as a human clip: forward,
// wrapped and reversed, every target, mirrored and not.
void EvaluateAsHumanClip(const motive::ClipMuscleConstant& constant)
{
    const motive::Clip* compiled = constant.m_Clip.Get();
    if (compiled == nullptr)
        return;
    // Sizes both the memory and the output, which EvaluateClip fills together, so the two must be
    // made from the same count.
    const uint32_t curves = uint32_t(CountClipCurves(*compiled));
    motive::memory::MotiveAllocator allocator(kMemAnimation);
    motive::ClipMemory* memory = motive::CreateClipMemory(*compiled, curves, allocator);
    motive::ClipOutput* output = motive::CreateClipOutput(curves, allocator);
    if (memory != nullptr && output != nullptr)
    {
        // Step i goes from times[i] to the next entry: step 2 runs from 0.9 to 1.3, step 3 drops
        // from 1.3 to -0.2 in reverse, and step 5 wraps from 0.6 to 0.0.
        const float times[] = {0.0f, 0.35f, 0.9f, 1.3f, -0.2f, 0.6f};
        for (int i = 0; i < 6; ++i)
        {
            motive::ClipEvaluationInput input;
            input.m_PreviousTime = times[i];
            input.m_Time = times[(i + 1) % 6];
            input.m_TargetIndex = i;
            input.m_TargetTime = i == 0 ? 1.0f : 0.5f + float(i);
            input.m_Mirror = (i & 1) != 0;
            input.m_Reverse = i == 3;
            float position = 0.0f, loops = 0.0f;
            const float time = motive::ComputeClipTime(input.m_Time, constant.m_StartTime, constant.m_StopTime,
                                                       constant.m_CycleOffset, constant.m_LoopTime, input.m_Reverse,
                                                       position, loops);
            // Has to run before EvaluateHumanClip, which takes its curve values from
            // output->m_Values.
            motive::EvaluateClip(*compiled, motive::ClipInput{time}, *memory, *output);
            motive::MotionResult motion;
            motive::HumanPose pose;
            motive::ComputePreviousRootAndFeet(constant, input, motion, *memory);
            motive::EvaluateHumanClip(constant, input, output->m_Values, motion, pose, *memory);
        }
    }
    // Outside the if, so that when only one of the two records was made it is still freed.
    motive::DestroyClipOutput(output, allocator);
    motive::DestroyClipMemory(memory, allocator);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool s_Ready = SetUp();
    (void)s_Ready;
    AnimationClip* clip = NewClip();
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(size);
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    ReadObjectFromArray(*clip, bytes, 0);
    clip->CheckConsistency();
    clip->AwakeAfterLoad(0);

    if (const motive::ClipMuscleConstant* constant = clip->GetMuscleClipBlob())
    {
        Check(ValidateClipMuscleConstant(*constant).empty());
        EvaluateAsHumanClip(*constant);
    }
    const std::pair<float, float> range = clip->GetRange();
    // A stored range may hold infinities or NaN, which are replaced by 0 and 1. The ends may still
    // be out of order: 2 and infinity become 2 and 1.
    const float start = std::isfinite(range.first) ? range.first : 0.0f;
    const float stop = std::isfinite(range.second) ? range.second : 1.0f;
    for (QuaternionCurve& entry : clip->GetRotationCurves())
        Walk(entry.curve, start, stop);
    for (Vector3Curve& entry : clip->GetPositionCurves())
        Walk(entry.curve, start, stop);
    for (Vector3Curve& entry : clip->GetScaleCurves())
        Walk(entry.curve, start, stop);
    for (FloatCurve& entry : clip->GetFloatCurves())
        Walk(entry.curve, start, stop);
    clip->GetLength();
    std::vector<size_t> passed;
    // The stop time goes in ahead of the start time, the reverse of the order CopyClipRange gets.
    // Each index returned must name an event the clip still has.
    SelectPassedEvents(clip->GetEvents(), stop, start, passed);
    for (const size_t index : passed)
        Check(index < clip->GetEvents().size());

    AnimationClip* cut = NewClip();
    CopyClipRange(*clip, *cut, start, stop, true);
    clip->EnsureQuaternionContinuity();

    // Written after the calls above, so the round trip covers the clip as they left it. Only the
    // numbers of float curves and events are compared, not their contents.
    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*clip, written, 0);
    AnimationClip* again = NewClip();
    ReadObjectFromArray(*again, written, 0);
    Check(again->GetFloatCurves().size() == clip->GetFloatCurves().size());
    Check(again->GetEvents().size() == clip->GetEvents().size());

    // Held across all three deletions, until the function returns.
    ObjectRegistryLock lock;
    Object::DeleteObject(again);
    Object::DeleteObject(cut);
    Object::DeleteObject(clip);
    return 0;
}
