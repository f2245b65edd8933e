// Writes well-formed stored animation clips as the clip fuzzer's seeds: a
// legacy clip with every kind of curve and events, the same with its
// rotations compressed, an animator clip with a compiled constant, and a
// humanoid walk cycle in channel curves:
// make_animation_clip_fuzz_seeds DIR.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace
{
// Builds animation clips in memory and writes the serialized bytes of each to its own file in the
// given folder. LegacyClip supplies the base of all four seeds, and main then compresses it, adds
// muscle data by hand or hands it to the humanoid helper. The class registration in main has to
// run before the first clip is produced. A failed save does not stop the later ones, but it makes
// the exit code 1.
AnimationClip* LegacyClip()
{
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    clip->SetName("Seed");
    AnimationCurve curve;
    // Keys go in by rising time and form a peak, 0 to 1 and back to 0 over one second.
    curve.AddKey(Keyframe(0.0f, 0.0f));
    curve.AddKey(Keyframe(0.5f, 1.0f));
    curve.AddKey(Keyframe(1.0f, 0.0f));
    for (const char* property : {"m_LocalRotation.x", "m_LocalRotation.w", "m_LocalPosition.y", "m_LocalScale.z"})
        clip->SetCurve("Root/Arm", 4, PPtr<MonoScript>(), property, &curve);
    clip->SetCurve("Root", 108, PPtr<MonoScript>(), "m_Intensity", &curve);
    PPtrCurve sprites;
    sprites.attribute = "m_Sprite";
    sprites.classID = 212;
    // Both keys hold a default PPtr, so the curve has key times but refers to no object.
    sprites.curve = {{0.0f, PPtr<Object>()}, {0.5f, PPtr<Object>()}};
    clip->GetPPtrCurves().push_back(sprites);
    AnimationEvent event;
    event.time = 0.25f;
    event.functionName = "Step";
    event.data = "left";
    clip->AddEvent(event);
    return clip;
}

bool Save(AnimationClip& clip, const std::string& path)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(clip, bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may fail to reach the disk only then.
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    InitializeObjectRegistry();
    CreateNameConversionTables();
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    RegisterAnimationClipClasses();
    Object::RegisterAllClasses();

    AnimationClip* legacy = LegacyClip();
    bool ok = Save(*legacy, folder + "/legacy");
    // This changes the clip that was just saved, so the uncompressed seed must be written first.
    legacy->SetCompressed(true);
    ok = Save(*legacy, folder + "/compressed") && ok;

    AnimationClip* animator = LegacyClip();
    animator->SetAnimationType(AnimationClip::kGeneric);
    motive::ClipMuscleConstant* constant = animator->CreateMuscleClip(0);
    motive::memory::Allocator& allocator = animator->GetBlobAllocator();
    // The constant's parts come from the clip's own blob allocator through placement new, so
    // nothing here deletes them.
    auto* part = new (allocator.Allocate(sizeof(motive::Clip), alignof(motive::Clip))) motive::Clip{};
    constant->m_Clip.Set(part);
    auto* samples = static_cast<float*>(allocator.Allocate(2 * sizeof(float), 4));
    samples[0] = 0.0f;
    samples[1] = 1.0f;
    // Two frames of one curve need 2 * 1 = 2 samples, which is the count set below. At 2 frames a
    // second they lie half a second apart.
    part->m_DenseClip.m_FrameCount = 2;
    part->m_DenseClip.m_CurveCount = 1;
    part->m_DenseClip.m_SampleRate = 2.0f;
    part->m_DenseClip.m_SampleArray.data.Set(samples);
    part->m_DenseClip.m_SampleArray.count = 2;
    auto* deltas = static_cast<motive::ValueDelta*>(allocator.Allocate(sizeof(motive::ValueDelta), 4));
    *deltas = {0.0f, 1.0f};
    // One delta for the one dense curve, with the values of its first and last sample, 0 and 1.
    constant->m_ValueArrayDelta.data.Set(deltas);
    constant->m_ValueArrayDelta.count = 1;
    constant->m_IndexArray[42] = 0;
    animator->SetMuscleClipSize(4096);
    animator->GetBindingConstant().genericBindings.push_back({0, 0x7C5A22F6u, 0, 1, 0, 0});
    ok = Save(*animator, folder + "/animator") && ok;

    AnimationClip* walk = LegacyClip();
    animator_assets::FillHumanoidWalkClip(*walk, 1.0f);
    ok = Save(*walk, folder + "/humanoid") && ok;
    return ok ? 0 : 1;
}
