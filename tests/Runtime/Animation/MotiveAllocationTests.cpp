/*
 * Checks how the animation runtime's create, destroy and evaluate functions use the allocator
 * handed to them. A small two-state machine supplies the constants. Creates run first on an
 * allocator that works, which yields the number of calls, and then once per call number with that
 * call refused. Another test looks at record alignment inside one fixed block. The last makes its
 * evaluation records up front, sets the allocator to refuse further calls, and runs 200 frames of
 * evaluation before destroying the records.
 */
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "Runtime/Animation/motive/ValueBlend.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace motive_allocation_tests
{
constexpr uint32_t kBlendParameter = 0x77;

// A state machine of two states, each a 1D tree over two clips, joined both
// ways by a transition on the parameter, over the parameter and a trigger.
struct SmallMachine
{
    SmallMachine()
    {
        // One value of each of three kinds, so arrays made from this constant hold more than
        // floats. Only the float drives the trees and the transitions.
        values = arena.Values({{kBlendParameter, kFloatType}, {0x78, kTriggerType}, {0x79, kQuaternionType}});
        for (uint32_t s = 0; s < 2; ++s)
        {
            // Node 0 blends nodes 1 and 2, with thresholds 0 and 1. State 0 plays clips 0 and 1,
            // state 1 plays clips 2 and 3.
            BlendTreeConstant* tree =
                MakeBlendTree(arena, {Blend1d(kBlendParameter, {1, 2}, {0, 1}), Leaf(2 * s), Leaf(2 * s + 1)});
            // State 0 leaves above 0.5 and state 1 leaves below it, each toward the other (1 - s).
            // At exactly 0.5 neither condition holds, so the machine stays where it is.
            TransitionConstant* away = MakeTransition(
                arena, 1 - s, {{s == 0 ? kConditionGreaterThan : kConditionLessThan, kBlendParameter, 0.5f}}, 0.3f);
            StateConstant* state =
                CreateStateConstant(&away, 1, 1.0f, true, false, 0.0f, &tree, 1, s, s, 0, true, arena.Allocator());
            // State 1's leaves begin at 2, after the two of state 0, matching the clip numbers
            // given to the leaves above.
            state->m_LeafInfoArray[0].m_IndexOffset = 2 * s;
            states.push_back(state);
        }
        machine = CreateStateMachineConstant(states.data(), 2, 0, nullptr, 0, 1, arena.Allocator());
        // The four clips last 1, 2, 3 and 4 seconds, in the order of the leaves' clip numbers.
        for (int i = 0; i < 4; ++i)
            clips.push_back(arena.ClipOfLength(0.0f, 1.0f + float(i)));
    }

    // The arena owns the records that the raw pointers below refer to, so they are valid only as
    // long as this fixture lives and must not be destroyed one by one.
    BlobArena arena;
    ValueArrayConstant* values = nullptr;
    std::vector<StateConstant*> states;
    StateMachineConstant* machine = nullptr;
    std::vector<const ClipMuscleConstant*> clips;
};

// A create and its destroy over one allocator; the create's result is null or not.
struct Creation
{
    const char* what;
    // Runs the pair on the given allocator and tells whether the create gave a record. The destroy
    // is called either way, so in the refused runs it also has to accept null.
    std::function<bool(memory::Allocator&)> createAndDestroy;
};

// Each create asks the allocator for its parts one by one; whichever part is
// refused, the create frees what it had and answers null.
TEST(MotiveAllocationTests, EveryCreate_AnswersNullAndLeaksNothing_WhereverItsAllocatorFails)
{
    SmallMachine fixture;
    const StateMachineConstant& machine = *fixture.machine;
    const ValueArrayConstant& values = *fixture.values;
    Clip clip;
    clip.m_StreamedClip.curveCount = 3;
    // Six different value types, so the constant is not made of a single kind.
    const uint32_t types[] = {kFloatType, kIntType, kBoolType, kPositionType, kQuaternionType, kScaleType};
    // The second tree is null: the state is created with one motion that has a tree and one that
    // has none.
    BlendTreeConstant* trees[] = {fixture.states[0]->m_BlendTreeConstantArray[0].Get(), nullptr};
    TransitionConstant* transitions[] = {fixture.states[0]->m_TransitionConstantArray[0].Get()};

    const std::vector<Creation> creations = {
        {"value constant", [&](memory::Allocator& a) {
             ValueArrayConstant* made = CreateValueArrayConstantFromTypes(types, 6, a);
             DestroyValueArrayConstant(made, a);
             return made != nullptr;
         }},
        {"value array", [&](memory::Allocator& a) {
             ValueArray* made = CreateValueArray(values, a);
             DestroyValueArray(made, a);
             return made != nullptr;
         }},
        {"value mask", [&](memory::Allocator& a) {
             ValueArrayMask* made = CreateValueArrayMask(values, a);
             DestroyValueArrayMask(made, a);
             return made != nullptr;
         }},
        {"clip memory", [&](memory::Allocator& a) {
             ClipMemory* made = CreateClipMemory(clip, 3, a);
             DestroyClipMemory(made, a);
             return made != nullptr;
         }},
        {"clip output", [&](memory::Allocator& a) {
             ClipOutput* made = CreateClipOutput(5, a);
             DestroyClipOutput(made, a);
             return made != nullptr;
         }},
        {"leaf tree", [&](memory::Allocator& a) {
             BlendTreeConstant* made = CreateBlendTreeConstant(3, a);
             DestroyBlendTreeConstant(made, a);
             return made != nullptr;
         }},
        {"tree workspace", [&](memory::Allocator& a) {
             BlendTreeWorkspace* made = CreateBlendTreeWorkspace(4, a);
             DestroyBlendTreeWorkspace(made, a);
             return made != nullptr;
         }},
        {"state constant", [&](memory::Allocator& a) {
             // The transitions and trees passed in belong to the fixture's arena. If the destroy
             // freed them through this allocator as well, its live count would fall below zero and
             // the check for 0 would fail.
             StateConstant* made = CreateStateConstant(transitions, 1, 1.0f, true, false, 0.0f, trees, 2, 0, 0, 0, true, a);
             DestroyStateConstant(made, a);
             return made != nullptr;
         }},
        {"state machine constant", [&](memory::Allocator& a) {
             StateMachineConstant* made = CreateStateMachineConstant(fixture.states.data(), 2, 0, transitions, 1, 1, a);
             DestroyStateMachineConstant(made, a);
             return made != nullptr;
         }},
        {"state machine memory", [&](memory::Allocator& a) {
             StateMachineMemory* made = CreateStateMachineMemory(machine, a);
             DestroyStateMachineMemory(made, a);
             return made != nullptr;
         }},
        {"state machine workspace", [&](memory::Allocator& a) {
             StateMachineWorkspace* made = CreateStateMachineWorkspace(machine, 4, a);
             DestroyStateMachineWorkspace(made, a);
             return made != nullptr;
         }},
        {"state machine output", [&](memory::Allocator& a) {
             StateMachineOutput* made = CreateStateMachineOutput(machine, 4, a);
             DestroyStateMachineOutput(made, a);
             return made != nullptr;
         }},
    };
    for (const Creation& creation : creations)
    {
        SCOPED_TRACE(creation.what);
        // The unrefused run comes first: it proves the create can succeed and counts its calls. A
        // count of zero would leave the loop below with nothing to test, hence the assertion.
        CountingAllocator whole;
        ASSERT_TRUE(creation.createAndDestroy(whole));
        EXPECT_EQ(whole.live, 0);
        ASSERT_GT(whole.allocations, 0);
        // With three calls counted, the create is repeated with failures starting at call 0, 1 and
        // 2. Each round has a fresh allocator, so its live count speaks for that round alone.
        for (int failAt = 0; failAt < whole.allocations; ++failAt)
        {
            CountingAllocator failing;
            failing.failAt = failAt;
            EXPECT_FALSE(creation.createAndDestroy(failing)) << "refused at call " << failAt;
            EXPECT_EQ(failing.live, 0) << "refused at call " << failAt;
        }
    }
}

// Records hold 8-byte offsets: a bump allocator places them at their own
// alignment whatever the create asks for, even after an odd-sized part.
TEST(MotiveAllocationTests, RecordsInOneBlock_SitAtTheirOwnAlignment)
{
    alignas(16) unsigned char block[4096];
    memory::InPlaceAllocator allocator(block, sizeof(block));
    // Four bytes move the next free position off an 8-byte boundary. A create that asked for too
    // small an alignment would then get a misplaced record; the same is done again before the
    // state.
    allocator.Allocate(4, 4);
    BlendTreeConstant* trees[] = {CreateBlendTreeConstant(7, allocator)};
    allocator.Allocate(4, 4);
    StateConstant* state = CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, trees, 1, 0, 0, 0, true, allocator);
    ASSERT_NE(state, nullptr);
    // Covers the two records and two arrays reached through the state, since the arrays are placed
    // separately from the record that points to them.
    for (const void* record : {static_cast<const void*>(trees[0]), static_cast<const void*>(state),
                               static_cast<const void*>(state->m_LeafInfoArray.Get()),
                               static_cast<const void*>(state->m_BlendTreeConstantArray.begin())})
        EXPECT_EQ(reinterpret_cast<uintptr_t>(record) % alignof(OffsetPtr<int>), 0u);
}

// Everything evaluation needs is made when the records are created: many
// frames of state machines, clips and value blending ask the allocator nothing.
TEST(MotiveAllocationTests, Evaluation_MakesNoAllocatorCall)
{
    SmallMachine fixture;
    // The capacity of 4 is the same number given to the workspace and the output below, and covers
    // the four clips of the fixture.
    AnimationSetFixture set(fixture.clips, 4);
    CountingAllocator allocator;
    StateMachineMemory* memory = CreateStateMachineMemory(*fixture.machine, allocator);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*fixture.machine, 4, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(*fixture.machine, 4, allocator);
    ValueArray* parameters = CreateValueArray(*fixture.values, allocator);
    ValueArray* blended = CreateValueArray(*fixture.values, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*fixture.values, allocator);
    SetValueMask(*mask, true);
    ValueArrayMask* firstWrite = CreateValueArrayMask(*fixture.values, allocator);
    Clip clip;
    clip.m_DenseClip.m_CurveCount = 1;
    clip.m_DenseClip.m_FrameCount = 2;
    clip.m_DenseClip.m_SampleRate = 1.0f;
    // The clip refers to this local array: one curve, two frames, one frame per second, rising
    // from 0 to 1. The array has to outlive the evaluations below.
    float samples[] = {0.0f, 1.0f};
    clip.m_DenseClip.m_SampleArray.data.Set(samples);
    clip.m_DenseClip.m_SampleArray.count = 2;
    ClipMemory* clipMemory = CreateClipMemory(clip, 1, allocator);
    ClipOutput* clipOutput = CreateClipOutput(1, allocator);
    bool triggers[1] = {};
    workspace->m_ValuesConstant = fixture.values;
    workspace->m_TriggerFlags = triggers;
    const float weights[] = {1.0f};
    GotoStateInfo gotoState;

    const int made = allocator.allocations;
    // Calls are numbered from 0, so the next one would have the number `made` and be refused.
    // Refused calls are counted too, so a single request in the loop shows up in the comparison
    // afterwards.
    allocator.failAt = made;
    uint32_t transitions = 0;
    for (int frame = 0; frame < 200; ++frame)
    {
        // Holds 0.2 for twenty frames, then 0.8 for twenty, on either side of the 0.5 threshold.
        // Over 200 frames that is ten stretches and nine changes, of which at least eight must
        // start a transition.
        parameters->m_FloatValues[0] = (frame / 20) % 2 == 0 ? 0.2f : 0.8f;
        const StateMachineInput input{0.05f, parameters, weights, &gotoState};
        // Taken before the evaluation so that only the frame in which a transition begins is
        // counted, not the later frames it lasts.
        const bool before = memory->m_InTransition;
        EvaluateStateMachine(*fixture.machine, input, *output, *memory, *workspace, &set.set);
        transitions += !before && memory->m_InTransition ? 1 : 0;
        EvaluateClip(clip, ClipInput{frame * 0.01f}, *clipMemory, *clipOutput);
        const ValueArray* inputs[] = {parameters, parameters};
        const float halves[] = {0.5f, 0.5f};
        ValueArrayBlend(parameters, *blended, inputs, halves, 2, *mask);
        // Set again in each frame, so the layer blend does not depend on what an earlier frame
        // left in this mask. The flag passed below alternates between even and odd frames to run
        // both kinds of layer.
        SetValueMask(*firstWrite, true);
        ValueArrayLayerBlend(*parameters, *parameters, *mask, 0.5f, frame % 2 == 0, *blended, *firstWrite);
        ValueArraySub(*parameters, *blended, *mask);
        ValueArrayLoop(*parameters, *parameters, *blended, 0.5f, *mask);
    }
    EXPECT_EQ(allocator.allocations, made);
    EXPECT_GE(transitions, 8u) << "the states took turns";

    allocator.failAt = -1;
    // The records go in the reverse order of their creation. They came from the counting allocator
    // and not from the arena, so a live count of zero shows that each was given back in full.
    DestroyClipOutput(clipOutput, allocator);
    DestroyClipMemory(clipMemory, allocator);
    DestroyValueArrayMask(firstWrite, allocator);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArray(blended, allocator);
    DestroyValueArray(parameters, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineMemory(memory, allocator);
    EXPECT_EQ(allocator.live, 0);
}
} // namespace motive_allocation_tests
