// One animator's bindings of its controller's animation set and its avatar
// to its hierarchy, over real game objects, transforms and the binding cache:
// which targets bind, the constant transforms an animator drops, the root's
// own values, targets unbound when their object goes, the writers and their
// notifications, and the form without a transform hierarchy.
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/Animator/AnimatorBindings.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace animator_bindings_tests
{
// A behaviour with two animatable floats, counting the after-write notifications.
class Lamp : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Lamp, Behaviour, 233, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()
public:
    Lamp(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    float intensity = 0.75f;
    float range = 2.0f;
    int writes = 0;
    void AwakeAfterLoad(int awakeMode) override
    {
        Super::AwakeAfterLoad(awakeMode);
        // Mode 16 is what the float writers pass when they notify an object. Waking with another
        // mode leaves the count alone, so writes stays 0 until a writer has run.
        if (awakeMode == 16)
            ++writes;
    }
};

// The names given here are what a binding's attribute refers to: LampField hashes "m_Intensity" or
// "m_Range" with CRC32. If a name changes here and not in the tests, its target stays unbound.
template <class TransferFunction> void Lamp::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(intensity, "m_Intensity");
    transfer.Transfer(range, "m_Range");
}
} // namespace animator_bindings_tests

using animator_bindings_tests::Lamp;
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Lamp)

namespace animator_bindings_tests
{
// Must be the number the class macro of Lamp is given, since the bindings name their component's
// type by it.
constexpr uint16_t kLampClass = 233;


// A controller test describes an animation set with MakeSet, turns it into bindings with Bind and
// inspects the targets or writes values through them. The scene is Figure > Hips > Spine with a
// Lamp on the hips. What the bindings and the set allocate goes through the counting allocator, so
// TearDown can tell whether it all came back.
class AnimatorBindingsTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Object::RegisterClassCallbacks(Lamp::kClassID, &Lamp::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        CreateAnimationBindingCache();
        figure = NewGameObject("Figure");
        hips = Child(*figure, "Hips");
        spine = Child(*hips, "Spine");
        lamp = NewObject<Lamp>();
        hips->AttachComponent(*lamp);
        // The hips' height of 1 reappears as a binding's default value, and the spine's scale of 1
        // is what a constant scale has to match to be dropped.
        TransformOf(*hips).SetLocalPosition(Vector3f(0, 1, 0));
        TransformOf(*spine).SetLocalScale(Vector3f(1, 1, 1));

        // One float parameter, Speed, with the default 1.5. The controller's parts come from the
        // arena and not from the counting allocator, so they take no part in the count of live
        // allocations.
        ValueArrayConstant* parameters = arena.Values({{ComputeCRC32("Speed"), kFloatType}});
        ValueArray* defaults = CreateValueArray(*parameters, arena.Allocator());
        defaults->m_FloatValues[0] = 1.5f;
        LayerConstant* layer = CreateLayerConstant(0, 0, arena.Allocator());
        controller = CreateControllerConstant(1, &layer, 0, nullptr, parameters, defaults, arena.Allocator());
    }
    void TearDown() override
    {
        // The bindings go before the animation set they were made from, and the count is read
        // after the last release. Tests without avatar bindings pass null here, so the destroy
        // functions have to accept it.
        DestroyControllerBindings(bindings, allocator);
        DestroyAvatarBindings(avatarBindings, allocator);
        DestroyAnimationSet(set.animationSet, allocator);
        EXPECT_EQ(allocator.live, 0) << "the bindings free all they made";
        DestroyAnimationBindingCache();
        SceneFixture::TearDown();
    }

    GameObject* Child(GameObject& parent, const char* name)
    {
        GameObject* child = NewGameObject(name);
        TransformOf(*child).SetParent(&TransformOf(parent), kSetParentDefault);
        return child;
    }

    // An animation set of the given floats and transform bindings (the first
    // `animated` animated, the rest constant with their values), for the
    // controller of one layer whose parameter is Speed (float, 1.5).
    void MakeSet(std::vector<GenericBinding> floats, std::vector<TransformBinding> transforms, uint32_t animated = 0,
                 std::vector<float> constants = {})
    {
        // The set gets raw pointers into these vectors through data() below, so the arguments are
        // moved into members that live as long as the fixture. Another MakeSet replaces their
        // contents, after which earlier bindings have to be built again.
        shapeFloats = std::move(floats);
        shapeTransforms = std::move(transforms);
        shapeConstants = std::move(constants);
        // Overwrites the pointer without freeing an earlier set. A test that calls MakeSet more
        // than once destroys set.animationSet first, or the live count in TearDown stays above 0.
        set.animationSet = CreateAnimationSet(*controller, 0, allocator);
        // One dynamic value per binding, the floats first and then the transforms, in the order
        // given. Bind type 1 becomes a position, 2 a quaternion and anything else a scale: one
        // lamp field with {Hips, 1} and {0, 2} gives float, position, quaternion.
        std::vector<uint32_t> types, ids;
        for (const GenericBinding& binding : shapeFloats)
            types.push_back(kFloatType), ids.push_back(binding.attribute);
        for (const TransformBinding& binding : shapeTransforms)
            types.push_back(binding.bindType == 1 ? kPositionType : binding.bindType == 2 ? kQuaternionType : kScaleType),
                ids.push_back(binding.path);
        set.animationSet->m_DynamicValuesConstant =
            CreateValueArrayConstantFromTypes(types.data(), uint32_t(types.size()), allocator);
        for (size_t i = 0; i < ids.size(); ++i)
            set.animationSet->m_DynamicValuesConstant->m_ValueArray[i].m_ID = ids[i];
        set.floatBindingCount = int32_t(shapeFloats.size());
        set.floatBindings = shapeFloats.data();
        set.transformBindingCount = uint32_t(shapeTransforms.size());
        set.transformBindings = shapeTransforms.data();
        set.animatedTransformCount = animated;
        set.constantCurveValueCount = int32_t(shapeConstants.size());
        set.constantCurveValues = shapeConstants.data();
    }

    ControllerBindings& Bind(bool dropConstants = false)
    {
        // Frees the result of an earlier call, so a test may bind again with another option. A
        // reference kept from that earlier call dangles from here on.
        DestroyControllerBindings(bindings, allocator);
        bindings = CreateControllerBindings(set, TransformOf(*figure), avatar, *controller, dropConstants, allocator);
        EXPECT_NE(bindings, nullptr);
        return *bindings;
    }

    static uint32_t Path(const char* path) { return ComputeCRC32(path); }
    static GenericBinding LampField(const char* path, const char* field)
    {
        // The path is relative to the figure, as in "Hips" or "Hips/Spine". The tests write the
        // figure itself as path 0.
        return GenericBinding{Path(path), ComputeCRC32(field), 0, kLampClass, 0, 0};
    }

    BlobArena arena;
    CountingAllocator allocator;
    ControllerConstant* controller = nullptr;
    // Has no skeleton until a test sets one from the arena.
    AvatarConstant avatar;
    AnimationSetBindings set;
    std::vector<GenericBinding> shapeFloats;
    std::vector<TransformBinding> shapeTransforms;
    std::vector<float> shapeConstants;
    ControllerBindings* bindings = nullptr;
    AvatarBindings* avatarBindings = nullptr;
    GameObject* figure = nullptr;
    GameObject* hips = nullptr;
    GameObject* spine = nullptr;
    Lamp* lamp = nullptr;
};

TEST_F(AnimatorBindingsTest, TargetsBindByPath_AMissingPathKeepsItsSlot_AndWritesNothing)
{
    // The four transform bindings fill three position slots and one quaternion slot: Hips is
    // position 0, Missing 1 and Spine 2, while path 0 is the root's rotation in quaternion 0.
    // Because the missing path keeps slot 1, the spine is still read from slot 2.
    MakeSet({LampField("Hips", "m_Intensity"), LampField("Missing", "m_Intensity")},
             {{Path("Hips"), 1}, {Path("Missing"), 1}, {Path("Hips/Spine"), 1}, {0, 2}});
    ControllerBindings& bound = Bind();
    ASSERT_EQ(bound.transformTargetCount, 4u);
    EXPECT_EQ(bound.transformTargets[0].targetObject, &TransformOf(*hips));
    EXPECT_EQ(bound.transformTargets[1].targetObject, nullptr);
    EXPECT_EQ(bound.transformTargets[2].targetObject, &TransformOf(*spine));
    EXPECT_EQ(bound.changedMask, kPositionChanged | kRotationChanged);
    EXPECT_NE(bound.floatTargets[0].bindType, 0);
    EXPECT_EQ(bound.floatTargets[1].bindType, 0);
    // The root's rotation is among the values; writing the others skips it.
    EXPECT_EQ(bound.rootRotationIndex, 0);
    EXPECT_EQ(bound.rootPositionIndex, -1);
    EXPECT_TRUE(HasRootTransformValues(bound));

    // Defaults from the scene: the hips' position and the lamp's intensity.
    const ValueArray& defaults = *bound.valueConstant->defaultValues;
    EXPECT_EQ(defaults.m_PositionValues[0], float4(0, 1, 0, 0));
    EXPECT_FLOAT_EQ(defaults.m_FloatValues[0], 0.75f);

    ValueArray* values = CreateValueArray(*bound.valueConstant->dynamicValuesConstant, allocator);
    // The nines belong to the missing path and must land nowhere. The quaternion below has length
    // 2 on purpose: (0, 0, 2, 0) has to arrive at the root as z = 1, which shows that the root's
    // writer normalises it.
    values->m_PositionValues[1] = float4(9, 9, 9, 0);
    values->m_PositionValues[2] = float4(0, 2, 0, 0);
    values->m_QuaternionValues[0] = float4(0, 0, 2, 0);
    values->m_FloatValues[0] = 0.25f;
    WriteTransformValues(bound, *values, &TransformOf(*figure));
    WriteFloatValues(bound, *values);
    EXPECT_EQ(TransformOf(*spine).GetLocalPosition(), Vector3f(0, 2, 0)) << "its slot is the third position";
    EXPECT_EQ(TransformOf(*figure).GetLocalRotation(), Quaternionf(0, 0, 0, 1)) << "skipped";
    EXPECT_FLOAT_EQ(lamp->intensity, 0.25f);
    WriteRootTransformValues(bound, *values, TransformOf(*figure));
    EXPECT_FLOAT_EQ(TransformOf(*figure).GetLocalRotation().z, 1.0f) << "normalised";
    // Made with the counting allocator, so it has to go before TearDown expects 0 live
    // allocations.
    DestroyValueArray(values, allocator);
}

TEST_F(AnimatorBindingsTest, DroppingConstants_CutsTheTrailingOnesTheSceneAlreadyHolds)
{
    struct Case
    {
        const char* what;
        // Three floats per constant transform in binding order: first the spine's scale, then the
        // hips' scale.
        std::vector<float> constants;
        // Targets left out of three. Dropping starts at the end and stops at the first value that
        // differs from the scene: with the hips' scale off nothing goes (3), with the spine's off
        // just the hips' scale goes (2), and with both inside the tolerance the animated position
        // is left alone (1).
        uint32_t kept;
    };
    // Position on the hips animated; then the spine's scale and the hips' scale constant.
    const Case cases[] = {
        {"both within 0.00001", {1, 1, 1.000005f, 1, 1, 1}, 1},
        {"the last off by 0.001", {1, 1, 1, 1, 1.001f, 1}, 3},
        {"the first off by 0.001", {1.001f, 1, 1, 1, 1, 1}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Frees the set of the previous round before MakeSet overwrites the pointer; in the first
        // round it is null. The bindings of that round are still there and go inside Bind.
        DestroyAnimationSet(set.animationSet, allocator);
        MakeSet({}, {{Path("Hips"), 1}, {Path("Hips/Spine"), 3}, {Path("Hips"), 3}}, 1, c.constants);
        ControllerBindings& bound = Bind(true);
        EXPECT_EQ(bound.transformTargetCount, c.kept);
        // True just where both constants were dropped. With two targets kept one constant is gone
        // as well, yet the flag stays false.
        EXPECT_EQ(bound.usesBoundCurveCounts, c.kept == 1);
        EXPECT_EQ(bound.valueConstant->dynamicValuesConstant->m_ValueArray.count, c.kept);
        // Rotation is in the mask even when a position is the one target kept; the scale bit
        // appears once a scale target stays.
        EXPECT_EQ(bound.changedMask, c.kept > 1 ? kPositionChanged | kRotationChanged | kScaleChanged
                                                : kPositionChanged | kRotationChanged);
        // Bind frees the bindings that bound refers to, so bound must not be read from here on;
        // the next check goes through the member instead.
        EXPECT_EQ(Bind(false).transformTargetCount, 3u) << "without the optimisation all are kept";
        EXPECT_FALSE(bindings->usesBoundCurveCounts);
    }
}

TEST_F(AnimatorBindingsTest, ADestroyedComponent_UnbindsAtOnce_AndWritesToOneObjectNotifyOnce)
{
    MakeSet({LampField("Hips", "m_Intensity"), LampField("Hips", "m_Range")}, {{Path("Hips"), 1}});
    ControllerBindings& bound = Bind();
    ValueArray* values = CreateValueArray(*bound.valueConstant->dynamicValuesConstant, allocator);
    values->m_FloatValues[0] = 0.5f;
    values->m_FloatValues[1] = 4.0f;
    WriteFloatValues(bound, *values);
    EXPECT_FLOAT_EQ(lamp->range, 4.0f);
    EXPECT_EQ(lamp->writes, 1) << "two fields of one object, one notification";
    {
        // Held for the deletion and released at the end of the scope, before the bindings are used
        // again.
        ObjectRegistryLock lock;
        Object::DeleteObject(lamp);
    }
    // The bindings learn of the deletion without being told by the test. Bind type 0 is also the
    // state of a path that was not found, so the write below skips both fields and does not touch
    // the deleted lamp.
    EXPECT_EQ(bound.floatTargets[0].bindType, 0);
    EXPECT_EQ(bound.floatTargets[1].targetObject, nullptr);
    EXPECT_NE(bound.transformTargets[0].targetObject, nullptr) << "the transform stays";
    WriteFloatValues(bound, *values);
    DestroyValueArray(values, allocator);
}

TEST_F(AnimatorBindingsTest, TheRootsValues_AreNotifiedAlsoWhenThereAreNone)
{
    MakeSet({}, {{Path("Hips"), 1}});
    ControllerBindings& bound = Bind();
    EXPECT_FALSE(HasRootTransformValues(bound));
    ValueArray* values = CreateValueArray(*bound.valueConstant->dynamicValuesConstant, allocator);
    Transform& root = TransformOf(*figure);
    // Cleared so that the flag checked below can come from the root write alone and not from
    // setting up the scene.
    root.SetHasChanged(false);
    WriteRootTransformValues(bound, *values, root);
    EXPECT_TRUE(root.GetHasChanged()) << "the message goes out with mask 0";
    DestroyValueArray(values, allocator);
}

TEST_F(AnimatorBindingsTest, AParameterCurve_StartsFromTheControllersDefault)
{
    // Path 0 with the Animator's class ID names a parameter of the controller and not a field of a
    // component.
    GenericBinding speed{0, ComputeCRC32("Speed"), 0, uint16_t(kAnimatorClassID), 0, 0};
    MakeSet({LampField("Hips", "m_Intensity"), speed}, {});
    // Ties the controller's parameter 0 (Speed) to float value 1, the second binding. Through this
    // entry the slot starts at 1.5, while float 0 belongs to the lamp.
    set.animationSet->m_ParameterMap[0] = 1;
    ControllerBindings& bound = Bind();
    EXPECT_FLOAT_EQ(bound.valueConstant->defaultValues->m_FloatValues[1], 1.5f);
    EXPECT_FALSE(bound.valueConstant->layerRootFlags[0]) << "no mask weighs the root";
}

TEST_F(AnimatorBindingsTest, WithoutAHierarchy_OnlySkeletonNodesBind)
{
    // Nodes: the root and the hips; a transform "Lamp" exists but is no node.
    GameObject* other = Child(*figure, "Lamp");
    Lamp* otherLamp = NewObject<Lamp>();
    other->AttachComponent(*otherLamp);
    // The first list holds parent indices: node 0 has none (-1) and node 1 hangs below node 0. The
    // last list holds the path hash of each node.
    Skeleton* skeleton = arena.MakeSkeleton({-1, 0}, {}, {0, Path("Hips")});
    avatar.m_AvatarSkeleton.Set(skeleton);
    SkeletonPose* pose = arena.MakePose({xform{}, xform{}});
    avatar.m_AvatarSkeletonPose.Set(pose);
    std::vector<uint32_t> names = {0, Path("Hips")};
    arena.Fill(avatar.m_SkeletonNameIDArray, names);
    MakeSet({LampField("Hips", "m_Intensity"), LampField("Lamp", "m_Intensity")}, {{Path("Hips"), 1}});
    // Assigned directly and not through Bind, which relies on the member still being null here.
    // TearDown frees it like the others.
    bindings = CreateSkeletonControllerBindings(set, TransformOf(*figure), avatar, *controller, false, allocator);
    ASSERT_NE(bindings, nullptr);
    // In this form transforms are no targets. The hips' position goes to skeleton node 1 instead,
    // as position slot 0 in skeletonValueIndices, and -1 says that the root node has no position
    // value.
    EXPECT_EQ(bindings->transformTargetCount, 0u);
    EXPECT_EQ(bindings->changedMask, 0);
    EXPECT_NE(bindings->floatTargets[0].bindType, 0);
    EXPECT_EQ(bindings->floatTargets[1].bindType, 0);
    EXPECT_EQ(bindings->valueConstant->skeletonValueIndices[1].position, 0);
    EXPECT_EQ(bindings->valueConstant->skeletonValueIndices[0].position, -1);
}

TEST_F(AnimatorBindingsTest, AvatarBindings_FollowTheHumanBones_AndForgetADestroyedTransform)
{
    // Nodes: root, hips, spine; the human's first bone is the spine, so the hips follow too.
    Skeleton* skeleton = arena.MakeSkeleton({-1, 0, 1}, {}, {0, Path("Hips"), Path("Hips/Spine")});
    avatar.m_AvatarSkeleton.Set(skeleton);
    std::vector<int32_t> human = {2};
    arena.Fill(avatar.m_HumanSkeletonIndexArray, human);
    avatarBindings = CreateAvatarBindings(TransformOf(*figure), avatar, allocator);
    ASSERT_NE(avatarBindings, nullptr);
    ASSERT_EQ(avatarBindings->nodeCount, 3u);
    EXPECT_EQ(avatarBindings->nodeTransforms[0], &TransformOf(*figure)) << "an ancestor of the first bone";
    EXPECT_EQ(avatarBindings->nodeTransforms[2], &TransformOf(*spine));
    EXPECT_EQ(avatarBindings->changedMask, 3);

    // Node 0 carries (5, 5, 5) as a mark that must not reach the figure. The other two are local
    // offsets below their parents.
    SkeletonPose* pose = arena.MakePose({xform{{5, 5, 5, 0}}, xform{{0, 3, 0, 0}}, xform{{0, 0.5f, 0, 0}}});
    WriteLocalSkeletonPose(*avatarBindings, *pose);
    EXPECT_EQ(TransformOf(*figure).GetLocalPosition(), Vector3f(0, 0, 0)) << "node 0 is not written";
    EXPECT_EQ(TransformOf(*hips).GetLocalPosition(), Vector3f(0, 3, 0));
    EXPECT_EQ(TransformOf(*spine).GetLocalPosition(), Vector3f(0, 0.5f, 0));
    DestroyGameObjectHierarchy(*spine);
    EXPECT_EQ(avatarBindings->nodeTransforms[2], nullptr);
    // Writes once more with node 2 forgotten: the null entry has to be skipped, not followed.
    WriteLocalSkeletonPose(*avatarBindings, *pose);

    // Without a hierarchy, the root's direct children that are skeleton names.
    std::vector<uint32_t> names = {0, Path("Hips")};
    arena.Fill(avatar.m_SkeletonNameIDArray, names);
    AvatarBindings* exposed = CreateExposedAvatarBindings(TransformOf(*figure), avatar, allocator);
    ASSERT_NE(exposed, nullptr);
    ASSERT_EQ(exposed->exposedCount, 1u);
    EXPECT_EQ(exposed->exposedTransforms[0].transform, &TransformOf(*hips));
    EXPECT_EQ(exposed->exposedTransforms[0].poseNode, 1);
    WriteExposedTransforms(*exposed, *pose);
    // Node 1's value is used as it stands: node 0's (5, 5, 5) is not added on the way to the hips.
    EXPECT_EQ(TransformOf(*hips).GetPosition(), Vector3f(0, 3, 0));
    // Freed here because TearDown knows just the avatarBindings member.
    DestroyAvatarBindings(exposed, allocator);
}
} // namespace animator_bindings_tests
