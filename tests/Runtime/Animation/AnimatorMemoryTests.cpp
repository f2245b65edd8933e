// One animator's records of its avatar and controller, made over the real
// two-state controller's animation set: which parts exist for a plain, a
// root-motion and a human avatar, their starting values, and that making and
// freeing them balance wherever the allocator fails. And the avatars made at
// run time.
#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "tests/Runtime/Animation/AnimatorFixture.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <gtest/gtest.h>

using namespace motive;
using namespace motive_fixtures;

namespace animator_memory_tests
{
// An animator's records, made in the order its binding makes them.
struct AnimatorRecords
{
    // Each part starts as null, so Destroy can be called however far Make got.
    AvatarMemory* avatarMemory = nullptr;
    AvatarFrameInput* input = nullptr;
    AvatarScratch* avatarScratch = nullptr;
    AvatarFrameOutput* output = nullptr;
    ControllerMemory* controllerMemory = nullptr;
    AnimationSetMemory* setMemory = nullptr;
    ControllerScratch* controllerScratch = nullptr;

    // False when any part could not be made (what was made is kept for Destroy).
    bool Make(const AvatarConstant& avatar, const ControllerConstant& controller, const AnimationSet& set,
              memory::Allocator& allocator)
    {
        // The controller's memory and scratch are sized by the values the set animates, so these
        // come from the set and not from the controller.
        const ValueArrayConstant& values = *set.m_DynamicValuesConstant;
        // The chain stops at the first part that comes back null. The parts after it are not
        // attempted and keep their null, which is what Destroy relies on.
        return (avatarMemory = CreateAvatarMemory(avatar, allocator)) != nullptr &&
               (input = CreateAvatarFrameInput(avatar, allocator)) != nullptr &&
               (avatarScratch = CreateAvatarScratch(avatar, allocator)) != nullptr &&
               (output = CreateAvatarFrameOutput(avatar, true, allocator)) != nullptr &&
               (controllerMemory = CreateControllerMemory(controller, avatar, set, values, allocator)) != nullptr &&
               (setMemory = CreateAnimationSetMemory(set, false, allocator)) != nullptr &&
               (controllerScratch = CreateControllerScratch(controller, avatar, set, values, allocator)) != nullptr;
    }
    // Needs the allocator that Make was given. Null parts are passed on as they are, and the
    // members are reset at the end, so the same records can be made again for another avatar.
    void Destroy(memory::Allocator& allocator)
    {
        DestroyAnimationSetMemory(setMemory, allocator);
        DestroyControllerScratch(controllerScratch, allocator);
        DestroyAvatarFrameOutput(output, allocator);
        DestroyAvatarFrameInput(input, allocator);
        DestroyControllerMemory(controllerMemory, allocator);
        DestroyAvatarMemory(avatarMemory, allocator);
        DestroyAvatarScratch(avatarScratch, allocator);
        *this = AnimatorRecords{};
    }
};

class AnimatorMemoryTest : public AnimatorFixture
{
protected:
    // Both clips get their compiled constants before the controller awakens, so the set is built
    // once with its three slots filled. These objects belong to the object model and stay out of
    // the allocation counts of the tests.
    void SetUp() override
    {
        AnimatorFixture::SetUp();
        controller = NewController("Locomotion");
        animator_assets::FillTwoStateController(*controller);
        AnimationClip* rest = NewClip("Rest");
        AnimationClip* stride = NewClip("Stride");
        animator_assets::FillCompiledClip(*rest, 1.0f, 0.1f);
        animator_assets::FillCompiledClip(*stride, 0.5f, 0.2f);
        controller->SetAnimationClips(
            {PPtr<AnimationClip>(rest), PPtr<AnimationClip>(rest), PPtr<AnimationClip>(stride)});
        controller->AwakeAfterLoad(0);
        ASSERT_NE(controller->GetAnimationSetBindings(), nullptr);
        humanoid = NewAvatar("Figure");
        animator_assets::FillHumanoidAvatar(*humanoid);
    }
    // Asks the controller each time instead of keeping a pointer, so it follows a rebuilt set. It
    // relies on the bindings that SetUp checked for.
    const AnimationSet& Set() const { return *controller->GetAnimationSetBindings()->animationSet; }

    AnimatorController* controller = nullptr;
    Avatar* humanoid = nullptr;
    // Holds the skeletons, humans and layers that tests build by hand. They do not pass through a
    // test's CountingAllocator, so its live count covers just the records under test.
    BlobArena arena;
};

TEST_F(AnimatorMemoryTest, APlainAvatar_GetsValuesOnly_AndTheControllersStartingValues)
{
    CountingAllocator allocator;
    AvatarConstant* plain = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform{}, allocator);
    ASSERT_NE(plain, nullptr);
    // The constant itself is the one allocation. With no skeleton there are no nodes to map.
    EXPECT_EQ(allocator.live, 1) << "no index tables";
    AnimatorRecords records;
    ASSERT_TRUE(records.Make(*plain, *controller->GetControllerConstant(), Set(), allocator));

    EXPECT_FLOAT_EQ(records.avatarMemory->m_PivotWeight, 0.5f);
    EXPECT_TRUE(records.avatarMemory->m_FirstEval);
    EXPECT_FALSE(records.avatarMemory->m_SkeletonPoseOutputReady);
    EXPECT_EQ(records.input->m_TargetIndex, -1);
    EXPECT_FLOAT_EQ(records.input->m_FeetPivotWeight, 1.0f);
    // With neither root motion nor a human there is nothing to move or pose. Those parts are left
    // null rather than allocated empty, so code that uses them has to test for null.
    EXPECT_EQ(records.output->m_Motion, nullptr);
    EXPECT_EQ(records.output->m_HumanPose, nullptr);
    EXPECT_EQ(records.output->m_SkeletonPose, nullptr);
    EXPECT_EQ(records.avatarScratch->m_HumanLocalPose, nullptr);
    EXPECT_EQ(records.avatarScratch->m_RootMotionLocalPose, nullptr);

    const ControllerMemory& memory = *records.controllerMemory;
    ASSERT_EQ(memory.m_LayerCount, 1u);
    // Taken from the layer's default weight when the memory is made, and from then on a value of
    // this animator alone.
    EXPECT_FLOAT_EQ(memory.m_LayerWeights[0], controller->GetControllerConstant()->m_LayerArray[0]->m_DefaultWeight);
    EXPECT_TRUE(memory.m_Values->m_BoolValues[1]) << "Grounded starts true, as the controller's defaults say";
    EXPECT_EQ(memory.m_InteruptedTransitionsBlendingStateArray[0].m_MotionBlending.Get(), nullptr);
    // Values are blended for every kind of avatar, so this part exists even where the motion
    // beside it is null.
    EXPECT_NE(memory.m_InteruptedTransitionsBlendingStateArray[0].m_DynamicValuesBlending.Get(), nullptr);
    ASSERT_EQ(memory.m_StateMachineCount, 1u);
    EXPECT_NE(memory.m_StateMachineMemory[0].Get(), nullptr);

    const ControllerScratch& scratch = *records.controllerScratch;
    ASSERT_EQ(scratch.m_Blending->m_Capacity, Set().m_MaxBlendedClipCount);
    // The capacity comes from the set, which for these two states is 4. Index 3 is thus the last
    // entry and shows that the arrays were filled to the end.
    EXPECT_NE(scratch.m_Blending->m_Values[3], nullptr);
    EXPECT_EQ(scratch.m_Blending->m_Motions[0], nullptr);
    EXPECT_EQ(scratch.m_Blending->m_HumanPoses[0], nullptr);
    EXPECT_EQ(scratch.m_LayerMotion.Get(), nullptr);
    EXPECT_NE(scratch.m_TriggerFlags, nullptr) << "Jump and Grounded";
    // A blended clip slot that is not in use is marked with -1, since 0 could be a real
    // identifier.
    EXPECT_EQ(scratch.m_BlendedClips[3].m_ClipID, -1);
    records.Destroy(allocator);
    // The avatar constant was made by the test and not by Make, so it is freed separately, after
    // the records made from it.
    DestroyAvatarConstant(plain, allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST_F(AnimatorMemoryTest, AControllerWithoutBoolParameters_HasNoTriggerFlags)
{
    CountingAllocator allocator;
    LayerConstant* layer = CreateLayerConstant(0xFFFFFFFFu, 0, arena.Allocator());
    // One float and one int, so no parameter is left that would need a flag.
    ValueArrayConstant* parameters = arena.Values({{7, kFloatType}, {8, kIntType}});
    ControllerConstant* floats = CreateControllerConstant(1, &layer, 0, nullptr, parameters,
                                                          CreateValueArray(*parameters, arena.Allocator()),
                                                          arena.Allocator());
    // The set comes from the counting allocator and is destroyed at the end. The layer, the
    // parameters and the controller come from the arena and are not.
    AnimationSet* set = CreateAnimationSet(*floats, 0, allocator);
    AvatarConstant plain;
    const ValueArrayConstant none;
    ControllerScratch* scratch = CreateControllerScratch(*floats, plain, *set, none, allocator);
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch->m_TriggerFlags, nullptr);
    EXPECT_EQ(scratch->m_StateMachineCount, 0u);
    // Even a controller without states or clips gets room for two, so the blending arrays are not
    // empty.
    EXPECT_EQ(scratch->m_Blending->m_Capacity, 2u);
    DestroyControllerScratch(scratch, allocator);
    DestroyAnimationSet(set, allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST_F(AnimatorMemoryTest, RootMotionGivesMotionsEverywhere_AHumanAlsoPoses)
{
    CountingAllocator allocator;
    // Generic with root motion over the humanoid's skeleton and a root-motion skeleton of two nodes.
    const AvatarConstant& human = *humanoid->GetAvatarConstant();
    // The first node borrows the identifier of the avatar's first node and the second uses one the
    // avatar lacks. Matching by identifier then gives 0 and -1.
    Skeleton* rootMotion = arena.MakeSkeleton({-1, 0}, {}, {human.m_AvatarSkeleton->m_ID[0], 12345});
    // The skeleton and its pose are the humanoid's own. The new avatar only refers to them, so
    // destroying it must leave them alone.
    AvatarConstant* generic = CreateAvatarConstant(human.m_AvatarSkeleton.Get(), human.m_AvatarSkeletonPose.Get(),
                                                   nullptr, nullptr, rootMotion, 1, xform{}, allocator);
    ASSERT_NE(generic, nullptr);
    ASSERT_EQ(generic->m_RootMotionSkeletonIndexArray.count, 2u);
    EXPECT_EQ(generic->m_RootMotionSkeletonIndexArray[0], 0);
    EXPECT_EQ(generic->m_RootMotionSkeletonIndexArray[1], -1) << "a node the avatar lacks";
    EXPECT_EQ(generic->m_HumanSkeletonIndexArray.count, 0u);

    AnimatorRecords records;
    ASSERT_TRUE(records.Make(*generic, *controller->GetControllerConstant(), Set(), allocator));
    EXPECT_NE(records.output->m_Motion, nullptr);
    EXPECT_EQ(records.output->m_HumanPose, nullptr);
    EXPECT_NE(records.avatarScratch->m_RootMotionLocalPose, nullptr);
    EXPECT_NE(records.avatarScratch->m_RootMotionGlobalPose, nullptr);
    EXPECT_EQ(records.avatarScratch->m_HumanLocalPose, nullptr);
    EXPECT_NE(records.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_MotionBlending.Get(), nullptr);
    EXPECT_EQ(records.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_HumanPoseBlending.Get(),
              nullptr);
    // Motions and human poses are decided separately: a generic avatar with root motion gets the
    // first and not the second.
    EXPECT_NE(records.controllerScratch->m_Blending->m_Motions[1], nullptr);
    EXPECT_EQ(records.controllerScratch->m_Blending->m_HumanPoses[1], nullptr);
    EXPECT_NE(records.controllerScratch->m_LayerMotion.Get(), nullptr);
    // The motion starts out as the default transform with no gravity weight, so the first frame
    // adds nothing left over.
    EXPECT_EQ(records.output->m_Motion->m_DX, xform{});
    EXPECT_FLOAT_EQ(records.output->m_Motion->m_GravityWeight, 0.0f);
    // Resets the members as well, which allows the same records to be made again for the human
    // avatar below.
    records.Destroy(allocator);

    ASSERT_TRUE(records.Make(human, *controller->GetControllerConstant(), Set(), allocator));
    EXPECT_NE(records.output->m_HumanPose, nullptr);
    EXPECT_NE(records.output->m_SkeletonPose, nullptr) << "a human's skeleton pose, even with a hierarchy";
    EXPECT_NE(records.avatarScratch->m_HumanWritePose, nullptr);
    EXPECT_EQ(records.avatarScratch->m_RootMotionLocalPose, nullptr) << "a human takes its motion from its body";
    EXPECT_NE(records.controllerScratch->m_Blending->m_HumanPoses[0], nullptr);
    records.Destroy(allocator);
    DestroyAvatarConstant(generic, allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST_F(AnimatorMemoryTest, ARunTimeAvatarWithAHuman_MapsItsNodesBothWays)
{
    CountingAllocator allocator;
    // Identifiers 10, 20 and 30 sit at avatar nodes 0, 1 and 2. The human skeleton below has 30
    // and 99.
    Skeleton* avatarSkeleton = arena.MakeSkeleton({-1, 0, 1}, {}, {10, 20, 30});
    Skeleton* humanSkeleton = arena.MakeSkeleton({-1, 0}, {}, {30, 99});
    Human* human = arena.New<Human>();
    human->m_Skeleton.Set(humanSkeleton);
    AvatarConstant* constant =
        CreateAvatarConstant(avatarSkeleton, nullptr, nullptr, human, nullptr, -1, xform{}, allocator);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(constant) % 16, 0u);
    ASSERT_EQ(constant->m_HumanSkeletonIndexArray.count, 2u);
    // Human node 0 has identifier 30, found at avatar node 2. Node 1 has 99, which is found
    // nowhere and gives -1.
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[0], 2);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[1], -1) << "absent from the avatar";
    ASSERT_EQ(constant->m_HumanSkeletonReverseIndexArray.count, 3u);
    // The reverse table has one entry per avatar node: node 2 leads back to human node 0, and the
    // other two have no human counterpart.
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[2], 0);
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[0], -1);
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[1], -1);
    EXPECT_TRUE(IsHumanAvatar(*constant));
    DestroyAvatarConstant(constant, allocator);
    EXPECT_EQ(allocator.live, 0) << "the parts it references are the caller's";
}

TEST_F(AnimatorMemoryTest, WhereverTheAllocatorFails_TheRecordsAnswerNull_AndLeakNothing)
{
    const AvatarConstant& human = *humanoid->GetAvatarConstant();
    // Each pass lets one later allocation fail, starting with the first. The loop has no upper
    // bound, because it ends as soon as Make gets through without meeting the failure.
    for (int failAt = 0;; ++failAt)
    {
        // The allocator and the records are new for each pass, so the live count speaks for this
        // pass only.
        CountingAllocator failing;
        failing.failAt = failAt;
        AnimatorRecords records;
        const bool made = records.Make(human, *controller->GetControllerConstant(), Set(), failing);
        // Runs whether or not Make succeeded. After a failure it has to free exactly the parts
        // made so far, and the part that failed must have cleaned up after itself.
        records.Destroy(failing);
        EXPECT_EQ(failing.live, 0) << "failing at allocation " << failAt;
        if (made)
        {
            // Make first succeeds when the failure lies past its last allocation. Getting beyond
            // 40 shows that the passes before really covered many points of failure.
            EXPECT_GT(failAt, 40);
            break;
        }
    }
}
} // namespace animator_memory_tests
