/*
 * Checks an animation clip from editing its curves to storing, loading and destroying it. Small
 * helpers build curves with predictable values, and others turn clips into bytes and back, so that
 * tests can compare whole streams or splice new ones together. The fixture's journal records, in
 * order, which users were told of a change and when the clip's change hook ran; several tests
 * clear it first to isolate one call. Curves reached through the accessors can be changed without
 * the clip noticing, so tests that fill them directly must mark the clip modified before asking
 * for a fresh range. The last test takes a clip through a real file and the loader.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/Runtime/Animation/AnimationTestFixture.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kTransform = 4;

AnimationCurve FloatKeys(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    for (const auto& [time, value] : keys)
        curve.AddKey(Keyframe(time, value));
    return curve;
}

AnimationCurveVec3 Vector3Keys(std::initializer_list<float> times)
{
    AnimationCurveVec3 curve;
    // A key's value is derived from its time, as (t, 2t, 3t), so a test can tell from x alone
    // which source key it is looking at.
    for (const float time : times)
        curve.AddKey(KeyframeTpl<Vector3f>(time, Vector3f(time, 2 * time, 3 * time)));
    return curve;
}

AnimationCurveQuat RotationKeys(std::initializer_list<float> times)
{
    AnimationCurveQuat curve;
    float angle = 0.0f;
    for (const float time : times)
    {
        // The angle grows by 0.4 per key, whatever the times are, and sine and cosine keep the
        // quaternion at unit length. The second key therefore has y = sin(0.4), which the
        // compression test relies on.
        KeyframeTpl<Quaternionf> key(time, Quaternionf(0, std::sin(angle), 0, std::cos(angle)));
        // Slopes that are not zero give the stored form something to carry besides values and
        // times.
        key.inSlope = key.outSlope = Quaternionf(0, 0.25f, 0, -0.125f);
        curve.AddKey(key);
        angle += 0.4f;
    }
    return curve;
}

AnimationEvent EventAt(float time, const char* name)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

std::vector<UInt8> Bytes(AnimationClip& clip)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(clip, bytes, 0);
    // Copying into a standard vector lets tests compare streams with == and cut them with
    // iterators.
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// Writes one value with no clip around it. The result is the run of bytes that value takes up
// inside a clip's stream, which lets a test insert a list into another clip's bytes.
template <class T> std::vector<UInt8> Serialized(T& value)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.Transfer(value, "data");
    // Writing must be completed before the sink is read, since its contents are taken right after
    // this.
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

void ReadInto(AnimationClip& clip, const std::vector<UInt8>& bytes)
{
    dynamic_array<UInt8> array(kMemTempAlloc);
    // The array need not be cleared first, because the copy below fills its full length.
    array.resize_uninitialized(bytes.size());
    std::memcpy(array.data(), bytes.data(), bytes.size());
    ReadObjectFromArray(clip, array, 0);
}

class AnimationClipTest : public AnimationFixture
{
};
} // namespace

TEST_F(AnimationClipTest, RangeCoversKeysObjectCurvesAndEventsAndLegacyLengthCountsFromZero)
{
    struct Case
    {
        const char* name;
        void (*fill)(AnimationClip&);
        // The range is a start and an end, while the length is measured from time zero to the end.
        // The two differ whenever a clip does not start at zero.
        std::pair<float, float> range;
        float length;
    };
    // A clip with nothing in it counts as 0 to 1. Keys from -0.5 to 1 give a length of 1 and not
    // 1.5, and keys from 0.5 to 2 give 2. Events widen the range as keys do.
    const Case cases[] = {
        {"empty", [](AnimationClip&) {}, {0.0f, 1.0f}, 1.0f},
        {"keys 0.5 to 2",
         [](AnimationClip& clip) {
             clip.GetPositionCurves().push_back({"A", Vector3Keys({0.5f, 1.0f}), 0});
             clip.GetRotationCurves().push_back({"B", RotationKeys({1.0f, 2.0f}), 0});
         },
         {0.5f, 2.0f},
         2.0f},
        {"keys -0.5 to 1",
         [](AnimationClip& clip) {
             FloatCurve curve;
             curve.curve = FloatKeys({{-0.5f, 0}, {1.0f, 1}});
             clip.GetFloatCurves().push_back(curve);
             // A curve without keys must add nothing: the range stays at -0.5 to 1, as the float
             // curve alone sets it.
             clip.GetScaleCurves().push_back({"C", AnimationCurveVec3(), 0});
         },
         {-0.5f, 1.0f},
         1.0f},
        {"object keys at 30 fps",
         [](AnimationClip& clip) {
             // An object key holds its value for one frame, so the range ends a frame after the
             // last key: 1 + 1/30 at this rate.
             clip.SetSampleRate(30.0f);
             PPtrCurve curve;
             curve.curve = {{0.0f, PPtr<Object>()}, {1.0f, PPtr<Object>()}};
             clip.GetPPtrCurves().push_back(curve);
         },
         {0.0f, 1.0f + 1.0f / 30.0f},
         1.0f + 1.0f / 30.0f},
        {"object keys without a rate",
         [](AnimationClip& clip) {
             // With a rate of zero there is no frame length to add, and the range ends at the last
             // key, 0.75.
             clip.SetSampleRate(0.0f);
             PPtrCurve curve;
             curve.curve = {{0.25f, PPtr<Object>()}, {0.75f, PPtr<Object>()}};
             clip.GetPPtrCurves().push_back(curve);
         },
         {0.25f, 0.75f},
         0.75f},
        {"events",
         [](AnimationClip& clip) {
             // The later event is added first, so the result also depends on events being put in
             // order of time.
             clip.AddEvent(EventAt(3.0f, "Late"));
             clip.AddEvent(EventAt(0.25f, "Early"));
         },
         {0.25f, 3.0f},
         3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationClip* clip = NewClip();
        c.fill(*clip);
        // The curves above were pushed straight into the clip's lists, which does not drop a
        // cached range. This call does.
        clip->MarkModified(false);
        EXPECT_EQ(clip->GetRange(), c.range);
        EXPECT_FLOAT_EQ(clip->GetLength(), c.length);
    }
}

TEST_F(AnimationClipTest, RangeStaysCachedUntilTheNextChange)
{
    AnimationClip* clip = NewClip();
    clip->GetPositionCurves().push_back({"A", Vector3Keys({0, 1}), 0});
    clip->MarkModified(false);
    ASSERT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));
    // Swapping the curve behind the clip's back, and then changing the rate, the wrap mode and the
    // quaternion signs, leaves the old range of 0 to 1 in place.
    clip->GetPositionCurves()[0].curve = Vector3Keys({0, 4});
    clip->SetSampleRate(10.0f);
    clip->SetWrapMode(2);
    clip->EnsureQuaternionContinuity();
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));
    // Adding an event drops the cache. The event at 0.5 could not stretch the range by itself, so
    // the new end of 4 shows that the curves were read again.
    clip->AddEvent(EventAt(0.5f, "Step"));
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 4.0f));
}

TEST_F(AnimationClipTest, AnimatorClipLengthIsItsCompiledSpan)
{
    AnimationClip* clip = NewClip();
    clip->SetAnimationType(AnimationClip::kGeneric);
    clip->GetPositionCurves().push_back({"A", Vector3Keys({0, 5}), 0});
    motive::ClipMuscleConstant* constant = clip->CreateMuscleClip(0);
    ASSERT_NE(constant, nullptr);
    // For a clip that is not legacy the length is stop minus start, 2.0 - 0.5 = 1.5, and the key
    // at 5 is ignored. Switching back to legacy brings the curves into use again although the
    // compiled data is still there.
    constant->m_StartTime = 0.5f;
    constant->m_StopTime = 2.0f;
    EXPECT_FLOAT_EQ(clip->GetLength(), 1.5f);
    clip->SetAnimationType(AnimationClip::kLegacy);
    EXPECT_FLOAT_EQ(clip->GetLength(), 5.0f);
}

TEST_F(AnimationClipTest, SetCurveBuildsOneRotationEntryPerPathAndNotifiesEachTime)
{
    AnimationClip* clip = NewClip("Walk");
    NewUser("first", *clip);
    NewUser("second", *clip);
    // Compiled data, its size and two bindings are planted so that their removal by SetCurve can
    // be seen.
    clip->CreateMuscleClip(0);
    clip->SetMuscleClipSize(64);
    clip->GetBindingConstant().genericBindings.resize(2);
    // This also fills the range cache with the default 0 to 1. Without it, the final range check
    // would not show that SetCurve forgets a cached value.
    ASSERT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));

    const AnimationCurve x = FloatKeys({{0, 0.5f}, {2, 0.25f}});
    const AnimationCurve w = FloatKeys({{0, 1}, {2, 0.5f}});
    clip->SetCurve("Hips/Spine", kTransform, PPtr<MonoScript>(), "m_LocalRotation.x", &x);
    // The short spelling without the prefix names the same property, so this call fills w in the
    // entry the first call made instead of adding a second one.
    clip->SetCurve("Hips/Spine", kTransform, PPtr<MonoScript>(), "localRotation.w", &w);

    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    const AnimationCurveQuat& rotation = clip->GetRotationCurves()[0].curve;
    ASSERT_EQ(rotation.GetKeyCount(), 2);
    // The two curves share their key times and are merged into two quaternion keys. Components
    // nobody has set, such as y, stay 0.
    EXPECT_EQ(rotation.GetKey(1).value.x, 0.25f);
    EXPECT_EQ(rotation.GetKey(1).value.w, 0.5f);
    EXPECT_EQ(rotation.GetKey(1).value.y, 0.0f);
    // Each success drops the compiled data, tells the users (last linked
    // first), forgets the range and calls the hook.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Modified second", "Modified first", "Changed Walk",
                                                   "Modified second", "Modified first", "Changed Walk"}));
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    EXPECT_TRUE(clip->GetBindingConstant().genericBindings.empty());
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 2.0f));
}

TEST_F(AnimationClipTest, SetCurveFailuresLogTheirTextAndChangeNothing)
{
    struct Case
    {
        int animationType;
        int classID;
        const char* property;
        bool withCurve;
        const char* error;
        // Each clip starts with one rotation entry, for path A. A count of 1 therefore means that
        // the refused call added nothing.
        size_t rotationEntriesAfter;
    };
    // Four kinds of refusal are covered: a clip that is not legacy, removal of one component of a
    // rotation, position or scale, a class that is not a component, and an unknown component
    // letter. A message repeats the property as the caller spelled it, but names the family to
    // remove with its m_ prefix.
    const Case cases[] = {
        {2, kTransform, "m_LocalPosition.x", true,
         "Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips", 1},
        {1, kTransform, "m_LocalRotation.x", false,
         "Can't remove individual animation rotation curve m_LocalRotation.x you must remove the entire animation "
         "curve with m_LocalRotation.",
         1},
        {1, kTransform, "localPosition.y", false,
         "Can't remove individual position animation curve localPosition.y you must remove the entire animation "
         "curve with m_LocalPosition.",
         1},
        {1, kTransform, "m_LocalScale.z", false,
         "Can't remove individual scale animation curve m_LocalScale.z you must remove the entire animation curve "
         "with m_LocalScale.",
         1},
        {1, -1, "m_Intensity", true, "Can't assign curve because the type does not inherit from Component.", 1},
        // The entry for a new path stays, empty, though the letter is refused.
        {1, kTransform, "m_LocalRotation.q", true,
         "Can't assign curve because m_LocalRotation.q is not a valid Transform property.", 2},
    };
    const AnimationCurve curve = FloatKeys({{0, 1}, {1, 2}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        AnimationClip* clip = NewClip("Clip");
        NewUser("user", *clip);
        const AnimationCurve x = FloatKeys({{0, 0.5f}});
        clip->SetCurve("A", kTransform, PPtr<MonoScript>(), "m_LocalRotation.x", &x);
        // The type is changed only after the first curve is in, since a clip of type 2 would
        // refuse that one as well.
        clip->SetAnimationType(c.animationType);
        // The successful call above has already written to the journal. Clearing it leaves only
        // what the failing call might add.
        Journal().clear();
        LogCapture log;
        // A null curve asks for removal, which is how the three rows without a curve reach their
        // errors.
        clip->SetCurve("B", c.classID, PPtr<MonoScript>(), c.property, c.withCurve ? &curve : nullptr);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.error});
        EXPECT_TRUE(Journal().empty());
        EXPECT_EQ(clip->GetRotationCurves().size(), c.rotationEntriesAfter);
        EXPECT_TRUE(clip->GetPositionCurves().empty());
        EXPECT_TRUE(clip->GetFloatCurves().empty());
        if (c.rotationEntriesAfter == 2)
        {
            EXPECT_EQ(clip->GetRotationCurves()[1].curve.GetKeyCount(), 0);
        }
    }
}

TEST_F(AnimationClipTest, RemovingAFamilyTakesTheWholePathAndAMissingOneSendsNothing)
{
    AnimationClip* clip = NewClip("Clip");
    const AnimationCurve x = FloatKeys({{0, 1}});
    // Naming one component is enough to create the position entry for a path, but removal below
    // has to name the whole family.
    for (const char* path : {"A", "B", "C"})
        clip->SetCurve(path, kTransform, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    Journal().clear();
    // Removing from a path that has no entry is not an error, and since nothing changed no
    // notification goes out.
    clip->SetCurve("Z", kTransform, PPtr<MonoScript>(), "m_LocalPosition", nullptr);
    EXPECT_TRUE(Journal().empty());
    clip->SetCurve("B", kTransform, PPtr<MonoScript>(), "localPosition", nullptr);
    ASSERT_EQ(clip->GetPositionCurves().size(), 2u);
    // Erasing B keeps the order of the others, so C moves down from index 2 to 1.
    EXPECT_EQ(clip->GetPositionCurves()[0].path, "A");
    EXPECT_EQ(clip->GetPositionCurves()[1].path, "C");
    // No user is linked to this clip, so only the change hook is recorded.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Changed Clip"});
}

TEST_F(AnimationClipTest, FloatCurvesAreKeyedByPathClassNameAndScript)
{
    AnimationClip* clip = NewClip();
    AnimationCurve first = FloatKeys({{0, 1}, {1, 2}});
    // A wrap mode other than the default shows that SetCurve keeps more of the curve than its
    // keys.
    first.SetPostInfinity(kCurveWrapPingPong);
    const AnimationCurve second = FloatKeys({{0, 5}});
    // The first three calls share a path but differ in class or script, and each gets its own
    // entry. Two scripts with a field of the same name must not overwrite each other.
    clip->SetCurve("Light", 108, PPtr<MonoScript>(), "m_Intensity", &first);
    clip->SetCurve("Light", 114, PPtr<MonoScript>(7), "speed", &first);
    clip->SetCurve("Light", 114, PPtr<MonoScript>(8), "speed", &first);
    // A transform property that is not a family is a float curve too.
    clip->SetCurve("Light", kTransform, PPtr<MonoScript>(), "m_Other", &first);
    ASSERT_EQ(clip->GetFloatCurves().size(), 4u);
    EXPECT_EQ(clip->GetFloatCurves()[0].curve.GetPostInfinity(), kCurveWrapPingPong);

    // Same path, class, name and script as entry 2, so its curve is replaced in place: two keys
    // become one, while the entry for script 7 keeps its two.
    clip->SetCurve("Light", 114, PPtr<MonoScript>(8), "speed", &second);
    ASSERT_EQ(clip->GetFloatCurves().size(), 4u);
    EXPECT_EQ(clip->GetFloatCurves()[2].curve.GetKeyCount(), 1);
    EXPECT_EQ(clip->GetFloatCurves()[1].curve.GetKeyCount(), 2);

    // A float curve can be removed by its own name. Entry 1 goes, and the one for script 8 moves
    // into its place.
    clip->SetCurve("Light", 114, PPtr<MonoScript>(7), "speed", nullptr);
    ASSERT_EQ(clip->GetFloatCurves().size(), 3u);
    EXPECT_EQ(clip->GetFloatCurves()[1].script, PPtr<MonoScript>(8));

    clip->ClearCurves();
    EXPECT_TRUE(clip->GetFloatCurves().empty());
}

TEST_F(AnimationClipTest, EventsGoBeforeEqualTimesAndNotifyUsers)
{
    AnimationClip* clip = NewClip("Clip");
    NewUser("user", *clip);
    clip->AddEvent(EventAt(1.0f, "one"));
    clip->AddEvent(EventAt(0.5f, "first half"));
    // An event is inserted in front of those with the same time, so the last one added at 0.5
    // comes first.
    clip->AddEvent(EventAt(0.5f, "new half"));
    std::vector<std::string> names;
    for (const AnimationEvent& event : clip->GetEvents())
        names.push_back(event.functionName);
    EXPECT_EQ(names, (std::vector<std::string>{"new half", "first half", "one"}));
    // Three events with two entries each: the linked user is told first, then the change hook
    // runs.
    EXPECT_EQ(Journal().size(), 6u);
    EXPECT_EQ(Journal()[0], "Modified user");
    EXPECT_EQ(Journal()[1], "Changed Clip");
    // Events stay when the curves are cleared.
    clip->ClearCurves();
    EXPECT_EQ(clip->GetEvents().size(), 3u);
}

TEST(AnimationClipEvents, PassedEventsForwardsAndAcrossTheLoop)
{
    struct Case
    {
        std::vector<float> times;
        float from;
        float to;
        // These are indices into the event list, in the order the events fire, which is not the
        // list order once playback wraps.
        std::vector<size_t> fired;
    };
    // Going forwards, the start is left out and the end is included: from 0.2 to 0.5 only the
    // event at 0.5 fires. A start of exactly 0 is special, as an event at 0 does fire, but only
    // the first of two there. When the end is before the start the clip has looped: from 0.9 to
    // 0.1 the event at 0.95 fires, then 0.05, while the one at 0.1 is left for the next step.
    // Equal times fire nothing.
    const Case cases[] = {
        {{0.0f, 0.5f}, 0.0f, 0.5f, {0, 1}},
        {{0.2f, 0.5f}, 0.2f, 0.5f, {1}},
        {{0.05f, 0.1f, 0.95f}, 0.9f, 0.1f, {2, 0}},
        {{0.0f, 0.0f, 0.3f}, 0.0f, 0.3f, {0, 2}},
        {{0.5f}, 0.5f, 0.5f, {}},
        {{0.2f, 0.9f}, 0.8f, 0.3f, {1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        AnimationClip::Events events;
        for (const float time : c.times)
            events.push_back(EventAt(time, "e"));
        std::vector<size_t> fired;
        SelectPassedEvents(events, c.from, c.to, fired);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(AnimationClipTest, UncompressedClipRoundTripsByteForByte)
{
    AnimationClip* clip = NewClip("Run");
    clip->GetRotationCurves().push_back({"Hips", RotationKeys({0, 0.5f, 1}), 0});
    clip->GetPositionCurves().push_back({"Hips", Vector3Keys({0, 1}), 0});
    clip->GetScaleCurves().push_back({"Hips/Head", Vector3Keys({0.25f}), 0});
    FloatCurve light;
    light.curve = FloatKeys({{0, 1}, {1, 0}});
    light.attribute = "m_Intensity";
    light.path = "Lamp";
    light.classID = 108;
    clip->GetFloatCurves().push_back(light);
    PPtrCurve sprite;
    sprite.curve = {{0.0f, PPtr<Object>()}, {0.5f, PPtr<Object>()}};
    sprite.attribute = "m_Sprite";
    sprite.classID = 212;
    clip->GetPPtrCurves().push_back(sprite);
    clip->AddEvent(EventAt(0.5f, "Step"));
    clip->SetSampleRate(30.0f);
    clip->SetWrapMode(2);
    clip->SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    // The values are path, attribute, script, class, custom type and the object-curve flag. A path
    // with its top bit set shows that the hash survives storage as an unsigned number.
    clip->GetBindingConstant().genericBindings.push_back({0xAABBCCDD, 2, 0, 4, 0, 0});

    const std::vector<UInt8> bytes = Bytes(*clip);
    AnimationClip* copy = NewClip();
    ReadInto(*copy, bytes);
    // Writing the copy again and comparing bytes covers the stored fields that are not checked one
    // by one below.
    EXPECT_EQ(Bytes(*copy), bytes);
    EXPECT_STREQ(copy->GetName(), "Run");
    ASSERT_EQ(copy->GetRotationCurves().size(), 1u);
    EXPECT_EQ(copy->GetRotationCurves()[0].curve.GetKey(2).value.y, clip->GetRotationCurves()[0].curve.GetKey(2).value.y);
    EXPECT_EQ(copy->GetFloatCurves()[0].attribute, "m_Intensity");
    EXPECT_EQ(copy->GetPPtrCurves()[0].curve.size(), 2u);
    EXPECT_EQ(copy->GetWrapMode(), 2);
    EXPECT_EQ(copy->GetBounds(), clip->GetBounds());
    ASSERT_EQ(copy->GetBindingConstant().genericBindings.size(), 1u);
    EXPECT_EQ(copy->GetBindingConstant().genericBindings[0].path, 0xAABBCCDDu);
    EXPECT_EQ(copy->GetBindingConstant().genericBindings[0].classID, 4);
}

TEST_F(AnimationClipTest, CompressedClipStoresPackedRotationsAndReadsThemBackQuantised)
{
    AnimationClip* clip = NewClip("Wave");
    clip->SetCompressed(true);
    clip->GetRotationCurves().push_back({"Arm", RotationKeys({0, 0.5f, 1}), 0});
    // This curve and the next both start before zero, so a message per curve would show up as two.
    clip->GetRotationCurves().push_back({"Arm/Hand", RotationKeys({-0.5f, 0.5f}), 0});
    clip->GetRotationCurves().push_back({"Arm/Finger", RotationKeys({-1.0f, 0.0f}), 0});

    LogCapture log;
    const std::vector<UInt8> bytes = Bytes(*clip);
    // One message for the whole clip, however many curves start early.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"[not an error] Animation Clip Wave contains negative time keys. "
                                                       "This may cause your animation to look wrong, as negative time "
                                                       "keys are not supported in compressed animation clips!"});
    AnimationClip* copy = NewClip();
    ReadInto(*copy, bytes);
    ASSERT_EQ(copy->GetRotationCurves().size(), 3u);
    EXPECT_EQ(copy->GetRotationCurves()[1].path, "Arm/Hand");
    const AnimationCurveQuat& arm = copy->GetRotationCurves()[0].curve;
    ASSERT_EQ(arm.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(arm.GetKey(1).time, 0.5f);
    // Packing loses precision. The value must be close to sin(0.4) and yet differ from the source,
    // which shows that the packed list was read and not a plain one.
    EXPECT_NEAR(arm.GetKey(1).value.y, std::sin(0.4f), 0.005f);
    EXPECT_NE(arm.GetKey(1).value.y, clip->GetRotationCurves()[0].curve.GetKey(1).value.y);
    const AnimationCurveQuat& hand = copy->GetRotationCurves()[1].curve;
    // Times are stored from zero up, so the curve that ran from -0.5 to 0.5 comes back as 0 to 1:
    // the spacing is kept and the start is moved.
    EXPECT_FLOAT_EQ(hand.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(hand.GetKey(1).time, 1.0f);
    // Written again, the decompressed curves compress to the same stream.
    copy->SetName("Wave");
    // Only the length is compared. The name is part of the stream, so it has to match for the
    // lengths to agree.
    EXPECT_EQ(Bytes(*copy).size(), bytes.size());
}

TEST_F(AnimationClipTest, ReaderTakesOnlyTheRotationListItsFlagNames)
{
    // Names of one length, so both streams put the lists at the same place:
    // after the name (4 + 6 + 2), the type and the two flags with alignment.
    constexpr size_t kListStart = 12 + 4 + 4;
    AnimationClip* plain = NewClip("Plain!");
    plain->GetRotationCurves().push_back({"Plain", RotationKeys({0, 1}), 0});
    AnimationClip* packed = NewClip("Packed");
    packed->SetCompressed(true);
    packed->GetRotationCurves().push_back({"Packed", RotationKeys({0, 1}), 0});
    const std::vector<UInt8> plainBytes = Bytes(*plain);
    const std::vector<UInt8> packedBytes = Bytes(*packed);
    const std::vector<UInt8> plainList = Serialized(plain->GetRotationCurves());
    std::vector<CompressedAnimationCurve> compressed;
    // Builds the same packed records that writing the clip would, so they can be serialized alone
    // and placed in the other clip's stream.
    packed->CompressRotationCurves(compressed);
    const std::vector<UInt8> packedList = Serialized(compressed);

    // The compressed clip also carrying a plain list, and the plain clip a packed one.
    std::vector<UInt8> both(packedBytes.begin(), packedBytes.begin() + kListStart);
    both.insert(both.end(), plainList.begin(), plainList.end());
    both.insert(both.end(), packedBytes.begin() + kListStart + 4, packedBytes.end());
    // The plain clip's packed list starts right where its plain list ends, so its empty count sits
    // at this offset and is skipped in the same way.
    const size_t plainEnd = kListStart + plainList.size();
    std::vector<UInt8> extra(plainBytes.begin(), plainBytes.begin() + std::ptrdiff_t(plainEnd));
    extra.insert(extra.end(), packedList.begin(), packedList.end());
    extra.insert(extra.end(), plainBytes.begin() + std::ptrdiff_t(plainEnd + 4), plainBytes.end());

    AnimationClip* check = NewClip();
    ReadInto(*check, both);
    ASSERT_EQ(check->GetRotationCurves().size(), 1u);
    EXPECT_EQ(check->GetRotationCurves()[0].path, "Packed");
    // The same clip is read into again. It must end up with one curve, named Plain, so a read
    // replaces what the clip held before.
    ReadInto(*check, extra);
    ASSERT_EQ(check->GetRotationCurves().size(), 1u);
    EXPECT_EQ(check->GetRotationCurves()[0].path, "Plain");
}

TEST_F(AnimationClipTest, AReadAlwaysLeavesABlobButOnlyASizedOneIsUsable)
{
    AnimationClip* clip = NewClip("Legacy");
    AnimationClip* copy = NewClip();
    ReadInto(*copy, Bytes(*clip));
    ASSERT_NE(copy->GetMuscleClipBlob(), nullptr);
    // The legacy clip was stored with no size for compiled data. The blob exists with its
    // defaults, a stop time of 1 and an index entry of -1, but the usual accessor returns null.
    EXPECT_EQ(copy->GetMuscleClip(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetMuscleClipBlob()->m_StopTime, 1.0f);
    EXPECT_EQ(copy->GetMuscleClipBlob()->m_IndexArray[133], -1);

    clip->SetAnimationType(AnimationClip::kGeneric);
    clip->CreateMuscleClip(0)->m_StopTime = 3.0f;
    // Setting a size is what makes the data count as present after loading. The length of 3 then
    // comes from the stop time, with a start of 0.
    clip->SetMuscleClipSize(2048);
    AnimationClip* animator = NewClip();
    ReadInto(*animator, Bytes(*clip));
    ASSERT_NE(animator->GetMuscleClip(), nullptr);
    EXPECT_FLOAT_EQ(animator->GetMuscleClip()->m_StopTime, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLength(), 3.0f);
}

TEST_F(AnimationClipTest, AStoredBlobSizeReservesNoMoreThanTheStreamHolds)
{
    AnimationClip* clip = NewClip();
    // The size is only a number in the stream and says nothing about how many bytes follow. It is
    // kept as read, but the memory reserved for the blob must not follow it.
    clip->SetMuscleClipSize(0xFFFFFFF0u);
    const std::vector<UInt8> bytes = Bytes(*clip);
    AnimationClip* copy = NewClip();
    ReadInto(*copy, bytes);
    EXPECT_EQ(copy->GetMuscleClipSize(), 0xFFFFFFF0u);
    ASSERT_GE(copy->GetBlobAllocator().GetBlockCount(), 1);
    // The first block may be as large as the stream or the normal block size, whichever is
    // greater, and so stays far below the stored four billion.
    EXPECT_LE(copy->GetBlobAllocator().GetBlockDataSize(0), std::max<size_t>(bytes.size(), AnimationClip::kBlobBlockSize));
}

TEST_F(AnimationClipTest, AnUnknownTypeBecomesALegacyClipWithoutCompiledData)
{
    AnimationClip* clip = NewClip();
    clip->CreateMuscleClip(0);
    clip->SetMuscleClipSize(16);
    clip->GetBindingConstant().genericBindings.resize(3);
    // Types 1 to 3 are valid and must pass the check untouched, compiled data included. They run
    // first because the unknown type below throws that data away.
    for (const int type : {1, 2, 3})
    {
        clip->SetAnimationType(type);
        clip->CheckConsistency();
        EXPECT_EQ(clip->GetAnimationType(), type);
        EXPECT_NE(clip->GetMuscleClip(), nullptr);
    }
    clip->SetAnimationType(7);
    clip->CheckConsistency();
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kLegacy);
    EXPECT_EQ(clip->GetMuscleClipBlob(), nullptr);
    EXPECT_TRUE(clip->GetBindingConstant().genericBindings.empty());
}

TEST_F(AnimationClipTest, TypeTreeListsTheStoredFieldsInOrder)
{
    AnimationClip* clip = NewClip();
    TypeTree tree;
    GenerateTypeTree(*clip, tree, 0);
    EXPECT_EQ(tree.type, "AnimationClip");
    EXPECT_EQ(tree.version, 4);
    struct Field
    {
        const char* name;
        const char* type;
        int flags;
    };
    // The order is the order in the stream, so moving a field changes the stored format. The
    // alignment flag on the second bool pads the two flags to four bytes; without it the lists
    // after them would start at an odd offset.
    const Field expected[] = {
        {"m_Name", "string", kHideInEditorMask},
        {"m_AnimationType", "int", 0},
        {"m_Compressed", "bool", kNotEditableMask},
        {"m_UseHighQualityCurve", "bool", kNotEditableMask | kAlignBytesFlag},
        {"m_RotationCurves", "vector", kHideInEditorMask},
        {"m_CompressedRotationCurves", "vector", kHideInEditorMask},
        {"m_PositionCurves", "vector", kHideInEditorMask},
        {"m_ScaleCurves", "vector", kHideInEditorMask},
        {"m_FloatCurves", "vector", kHideInEditorMask},
        {"m_PPtrCurves", "vector", kHideInEditorMask},
        {"m_SampleRate", "float", 0},
        {"m_WrapMode", "int", 0},
        {"m_Bounds", "AABB", 0},
        {"m_MuscleClipSize", "unsigned int", 0},
        {"m_MuscleClip", "ClipMuscleConstant", 0},
        {"m_ClipBindingConstant", "AnimationClipBindingConstant", 0},
        {"m_Events", "vector", kHideInEditorMask},
    };
    // The loop below steps an iterator through the children alongside this table, so the counts
    // have to match before it starts.
    ASSERT_EQ(tree.children.size(), std::size(expected));
    auto child = tree.children.begin();
    for (const Field& field : expected)
    {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(child->name, field.name);
        EXPECT_EQ(child->type, field.type);
        // The masked flag only says that something deeper down is aligned. It follows from a
        // field's children, so the table leaves it out.
        EXPECT_EQ(child->metaFlags & ~kAnyChildUsesAlignBytesFlag, field.flags);
        ++child;
    }
    const TypeTree* rotationCurve = tree.FindChildByPath("m_RotationCurves.Array.data.curve");
    ASSERT_NE(rotationCurve, nullptr);
    EXPECT_EQ(rotationCurve->type, "AnimationCurve");
    EXPECT_EQ(rotationCurve->version, 2);
    const TypeTree* key = tree.FindChildByPath("m_RotationCurves.Array.data.curve.m_Curve.Array.data");
    ASSERT_NE(key, nullptr);
    // A rotation key is a time and three quaternions, 4 + 3 x 16 = 52 bytes. A position key has
    // three vectors instead, 4 + 3 x 12 = 40.
    EXPECT_EQ(key->byteSize, 52);
    EXPECT_EQ(tree.FindChildByPath("m_PositionCurves.Array.data.curve.m_Curve.Array.data")->byteSize, 40);
    const TypeTree* value = tree.FindChildByPath("m_RotationCurves.Array.data.curve.m_Curve.Array.data.value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, "Quaternionf");
    EXPECT_TRUE(value->metaFlags & kTransferAsInlineVector);
    const TypeTree* binding = tree.FindChildByPath("m_ClipBindingConstant.genericBindings.Array.data");
    ASSERT_NE(binding, nullptr);
    std::vector<std::string> bindingFields;
    for (const TypeTree& field : binding->children)
        bindingFields.push_back(field.type + " " + field.name);
    EXPECT_EQ(bindingFields, (std::vector<std::string>{"unsigned int path", "unsigned int attribute",
                                                       "PPtr<Object> script", "UInt16 classID", "UInt8 customType",
                                                       "UInt8 isPPtrCurve"}));
    // Path and attribute take 4 bytes each, the script reference 8, the class 2 and the last two
    // fields 1 each, which makes 20 without padding.
    EXPECT_EQ(binding->byteSize, 20);
    std::vector<std::string> floatCurveFields;
    for (const TypeTree& field : tree.FindChildByPath("m_FloatCurves.Array.data")->children)
        floatCurveFields.push_back(field.name);
    EXPECT_EQ(floatCurveFields, (std::vector<std::string>{"curve", "attribute", "path", "classID", "script"}));
}

TEST_F(AnimationClipTest, OlderFieldNamesAreRegisteredAtStartUp)
{
    const auto& conversions = GetNameConversionTables()->fieldNameConversions;
    // The table is looked up by class and present field name, and each entry holds the set of
    // older names that are accepted for it.
    const auto compressed = conversions.find({"AnimationClip", "m_Compressed"});
    ASSERT_NE(compressed, conversions.end());
    EXPECT_EQ(compressed->second.count("m_UseCompression"), 1u);
    const auto settings = conversions.find({"AnimationClip", "m_AnimationClipSettings"});
    ASSERT_NE(settings, conversions.end());
    EXPECT_EQ(settings->second.count("m_MuscleClipInfo"), 1u);
}

TEST_F(AnimationClipTest, DestructionTellsTheStatesBeforeTheUsers)
{
    AnimationClip* clip = NewClip("Gone");
    NewUser("controller", *clip);
    ObjectRegistryLock lock;
    Object::DeleteObject(clip);
    // The hook receives null instead of the dying clip, and it runs before the users are told, the
    // reverse of the order for an ordinary change.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Changed null", "Modified controller"}));
}

TEST_F(AnimationClipTest, ReferenceRemapVisitsScriptsKeysBindingsMappingAndEvents)
{
    struct Recorder : GenerateIDFunctor
    {
        std::vector<SInt32> seen;
        SInt32 RemapID(SInt32 instanceID, int) override
        {
            seen.push_back(instanceID);
            // Adding 100 makes a replaced reference easy to tell from its original: 3 must become
            // 103.
            return instanceID + 100;
        }
    };
    AnimationClip* clip = NewClip();
    FloatCurve field;
    // The references are numbered 1 to 7 in the order the clip transfers its fields, so the
    // recorded list checks both that each is visited and when. An object curve's keys come before
    // its script, hence 2 and 3 before 4.
    field.script = PPtr<MonoScript>(1);
    clip->GetFloatCurves().push_back(field);
    PPtrCurve sprites;
    sprites.curve = {{0.0f, PPtr<Object>(2)}, {1.0f, PPtr<Object>(3)}};
    sprites.script = PPtr<MonoScript>(4);
    clip->GetPPtrCurves().push_back(sprites);
    // The third value is the script. It is held as a plain number here, but it must still be
    // visited as a reference and replaced, which turns 5 into 105.
    clip->GetBindingConstant().genericBindings.push_back({1, 2, 5, 114, 0, 0});
    clip->GetBindingConstant().pptrCurveMapping.push_back(PPtr<Object>(6));
    AnimationEvent event = EventAt(0, "e");
    event.objectReferenceParameter = PPtr<Object>(7);
    clip->AddEvent(event);

    Recorder recorder;
    ReferenceRemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&recorder);
    // The remap writes new IDs back into the clip itself, so the checks below read them from the
    // same object.
    clip->VirtualRedirectTransfer(remap);
    EXPECT_EQ(recorder.seen, (std::vector<SInt32>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(clip->GetPPtrCurves()[0].curve[1].value.GetInstanceID(), 103);
    EXPECT_EQ(clip->GetBindingConstant().genericBindings[0].script, 105);
    EXPECT_EQ(clip->GetEvents()[0].objectReferenceParameter.GetInstanceID(), 107);
}

TEST_F(AnimationClipTest, ACompressedCurveWhoseCountsDisagreeIsDroppedWithOneError)
{
    AnimationClip* clip = NewClip("Broken");
    std::vector<CompressedAnimationCurve> records(3);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].CompressQuatCurve("Bone" + std::to_string(i), RotationKeys({0, 1, 2}));
    // Each record was built from three keys. One now claims 2 values and another 5 slopes, so
    // neither agrees with its other counts, and both must go while the middle one is kept.
    records[0].m_Values.m_NumItems = 2;
    records[2].m_Slopes.m_NumItems = 5;
    LogCapture log;
    clip->DecompressRotationCurves(records);
    // Two records are dropped but only one error is logged, so a damaged clip does not flood the
    // log.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"A compressed rotation curve of clip 'Broken' is dropped: its "
                                                       "key counts do not agree."});
    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip->GetRotationCurves()[0].path, "Bone1");
}

TEST_F(AnimationClipTest, CopyClipRangeCutsEveryKindAndAddsTheLoopFrame)
{
    AnimationClip* source = NewClip();
    source->SetSampleRate(30.0f);
    // The last value is the curve's hash. Each curve has a different one, so a copy that mixed
    // them up would be noticed.
    source->GetRotationCurves().push_back({"Hips", RotationKeys({0, 1, 2}), 11});
    source->GetPositionCurves().push_back({"Hips", Vector3Keys({0, 1, 2}), 12});
    // One key has no range to cut: it is left out.
    source->GetScaleCurves().push_back({"Hips", Vector3Keys({1}), 13});
    FloatCurve light;
    light.curve = FloatKeys({{0, 0}, {1, 1}, {2, 0}});
    // The source repeats before its first key. The cut curve must come out clamped, so this value
    // must not be copied along.
    light.curve.SetPreInfinity(kCurveWrapRepeat);
    light.attribute = "m_Intensity";
    light.path = "Lamp";
    light.classID = 108;
    light.script = PPtr<MonoScript>(9);
    light.hash = 14;
    source->GetFloatCurves().push_back(light);

    AnimationClip* destination = NewClip();
    // The bounds are passed in reverse and are put in order: the cut runs from 0.5 to 1.5. Times
    // then shift by 0.5, so the ends land on 0 and 1 and the source key at 1 lands on 0.5.
    CopyClipRange(*source, *destination, 1.5f, 0.5f, true);
    ASSERT_EQ(destination->GetRotationCurves().size(), 1u);
    ASSERT_EQ(destination->GetPositionCurves().size(), 1u);
    EXPECT_TRUE(destination->GetScaleCurves().empty());
    ASSERT_EQ(destination->GetFloatCurves().size(), 1u);

    const AnimationCurveVec3& position = destination->GetPositionCurves()[0].curve;
    ASSERT_EQ(position.GetKeyCount(), 4);
    // The fourth key is the loop frame, one frame at 30 per second after the end. It repeats the
    // first key's value so that the motion closes.
    const float times[] = {0.0f, 0.5f, 1.0f, 1.0f + 1.0f / 30.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(position.GetKey(i).time, times[i]);
    EXPECT_FLOAT_EQ(position.GetKey(1).value.x, 1.0f);
    EXPECT_EQ(position.GetKey(3).value.x, position.GetKey(0).value.x);
    EXPECT_EQ(position.GetPreInfinity(), kCurveWrapClamp);
    EXPECT_EQ(destination->GetPositionCurves()[0].hash, 12u);
    EXPECT_EQ(destination->GetRotationCurves()[0].path, "Hips");

    const FloatCurve& cut = destination->GetFloatCurves()[0];
    EXPECT_EQ(cut.attribute, "m_Intensity");
    EXPECT_EQ(cut.path, "Lamp");
    EXPECT_EQ(cut.classID, 108);
    EXPECT_EQ(cut.script, PPtr<MonoScript>(9));
    EXPECT_EQ(cut.hash, 14u);
    EXPECT_EQ(cut.curve.GetPreInfinity(), kCurveWrapClamp);
    EXPECT_FLOAT_EQ(cut.curve.GetKey(1).value, 1.0f);

    AnimationClip* noLoop = NewClip();
    CopyClipRange(*source, *noLoop, 0.5f, 1.5f, false);
    // Without the loop frame the same range has just its two cut ends and the key between them.
    EXPECT_EQ(noLoop->GetPositionCurves()[0].curve.GetKeyCount(), 3);
}

TEST_F(AnimationClipTest, AClipInALevelFileLoadsThroughTheLoaderAndAwakes)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-clips-XXXXXX").string();
    // The call replaces the trailing X characters in the string itself, so from here on pattern
    // holds the real directory name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/level0";
    {
        AnimationClip* authored = NewClip("Spin");
        authored->SetCompressed(true);
        authored->GetRotationCurves().push_back({"", RotationKeys({0, 0.5f, 1}), 0});
        authored->GetPositionCurves().push_back({"Child", Vector3Keys({0, 1}), 0});
        authored->AddEvent(EventAt(0.5f, "Half"));
        authored->SetWrapMode(2);
        SerializedFileWriter writer;
        // The reference ties the clip's instance ID to file 0 and local ID 1, the same local ID
        // the object is written under on the next line.
        writer.AddReference(authored->GetInstanceID(), 0, 1);
        writer.AddObject(1, *authored);
        ASSERT_TRUE(writer.WriteToFile(path));
        ObjectRegistryLock lock;
        // The authored clip is removed before loading, so the search further down can only find
        // the loaded one.
        Object::DeleteObject(authored);
    }
    // Building and deleting the authored clip has filled the journal. Emptied here, it shows only
    // what loading causes.
    Journal().clear();

    auto store = std::make_unique<PathNamePersistentManager>(2);
    SetPersistentStore(store.get());
    // Loading has fixed stages: the file is read, its objects are moved into the queue, their
    // instance IDs are registered, and only then do they awake. An object that is awoken can thus
    // already be found by its ID.
    ASSERT_EQ(store->LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr), 0);
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    store->ExtractThreadedObjects(queue);
    queue.RegisterObjectInstanceIDs();
    queue.AwakeAll();
    std::vector<Object*> clips;
    Object::FindAllDerivedObjectPointers(AnimationClip::kClassID, &clips, false);
    ASSERT_EQ(clips.size(), 1u);
    auto* loaded = static_cast<AnimationClip*>(clips[0]);
    EXPECT_STREQ(loaded->GetName(), "Spin");
    EXPECT_TRUE(loaded->IsCompressed());
    ASSERT_EQ(loaded->GetRotationCurves().size(), 1u);
    EXPECT_EQ(loaded->GetRotationCurves()[0].curve.GetKeyCount(), 3);
    EXPECT_EQ(loaded->GetPositionCurves()[0].path, "Child");
    EXPECT_EQ(loaded->GetEvents()[0].functionName, "Half");
    EXPECT_EQ(loaded->GetWrapMode(), 2);
    EXPECT_EQ(loaded->GetRange(), std::make_pair(0.0f, 1.0f));
    // Awoken: the states and the users were told once.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Changed Spin"});

    DeleteAllLiveObjects();
    // The global pointer is cleared before the store is destroyed, so nothing can reach a store
    // that is gone. Objects are deleted while it still exists.
    SetPersistentStore(nullptr);
    store.reset();
    std::error_code ignored;
    // The overload with an error code does not throw, so a leftover directory cannot fail the
    // test.
    std::filesystem::remove_all(pattern, ignored);
}
