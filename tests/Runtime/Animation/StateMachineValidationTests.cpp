/*
 * Breaks well-formed blend trees and state machines in one way at a time and checks the text the
 * validators answer with. An empty text means the data was accepted; otherwise the tests look for
 * a fragment of the expected report. Each table case builds its data anew in its own arena, so no
 * damage carries over. Trees are damaged as node shapes before the blob is made, machines after it
 * is made.
 */
#include "Runtime/Animation/motive/StateMachineValidation.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace motive;
using namespace motive_fixtures;

namespace state_machine_validation_tests
{
constexpr uint32_t kParameter = 5;

// A well-formed band tree over three children, for the cases to break.
std::vector<NodeShape> BandTree(uint32_t blendType)
{
    NodeShape root = Blend2d(blendType, kParameter, kParameter, {1, 2, 3}, {{1, 0}, {0, 1}, {-1, 0}});
    // Nine is three children times three, an entry for each child against each child; dropping a
    // single entry is enough for the polar tree to be refused.
    root.pairVectors.assign(9, Vector2f(1, 0));
    root.pairAvgMagInv.assign(9, 1.0f);
    // Neighbours are slots in the root's child list, 0 to 2, whereas the children above are node
    // indices, 1 to 3. So the case that names neighbour 3 is refused although node 3 exists.
    root.neighbors = {{1, 2}, {0}, {0}};
    return {root, Leaf(0), Leaf(1), Leaf(2)};
}

TEST(StateMachineValidationTests, BlendTrees_AreRefusedForEveryIndexOrCountThatWouldReachPastThem)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<NodeShape>&)> damage;
        const char* problem; // empty: well-formed
    };
    // Node 2 listing child 1 is out of order, because a child must come after its node. Node 1
    // then has two parents as well, yet the order is what is reported. Child 7 of a four-node tree
    // gets the same report, while children {1, 2, 2} are in order and fail for reaching node 2
    // twice.
    const Case cases[] = {
        {"a well-formed 1D tree", [](std::vector<NodeShape>& n) { n = {Blend1d(kParameter, {1, 2}, {0, 1}), Leaf(0), Leaf(1)}; }, ""},
        {"a well-formed polar tree", [](std::vector<NodeShape>&) {}, ""},
        {"a child before its node", [](std::vector<NodeShape>& n) { n[2].children = {1}; n[2].clipID = kNoClipID; n[2].blendType = 9; }, "out of order"},
        {"a child past the tree", [](std::vector<NodeShape>& n) { n[0].children[2] = 7; }, "out of order"},
        {"a node with two parents", [](std::vector<NodeShape>& n) { n[0].children[2] = 2; }, "two parents"},
        {"a missing threshold", [](std::vector<NodeShape>& n) { n = {Blend1d(kParameter, {1, 2}, {0}), Leaf(0), Leaf(1)}; }, "threshold"},
        {"thresholds that descend", [](std::vector<NodeShape>& n) { n = {Blend1d(kParameter, {1, 2}, {1, 0}), Leaf(0), Leaf(1)}; }, "ascend"},
        {"a missing position", [](std::vector<NodeShape>& n) { n[0].positions.pop_back(); }, "position"},
        {"short pair arrays", [](std::vector<NodeShape>& n) { n[0].pairAvgMagInv.pop_back(); }, "pair"},
        {"a missing neighbour list", [](std::vector<NodeShape>& n) { n[0].neighbors.pop_back(); }, "neighbour list"},
        {"a neighbour that is no child", [](std::vector<NodeShape>& n) { n[0].neighbors[1] = {3}; }, "neighbour that is not"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlobArena arena;
        std::vector<NodeShape> nodes = BandTree(kBlend2dPolarBands);
        c.damage(nodes);
        const std::string problem = ValidateBlendTree(*MakeBlendTree(arena, nodes));
        // The empty case needs an exact comparison: find with an empty fragment answers 0 for any
        // text, so the other branch would pass even for a refused tree.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // A directional blend reads only its positions.
    BlobArena arena;
    std::vector<NodeShape> directional = BandTree(kBlend2dDirectional);
    directional[0].pairVectors.clear();
    directional[0].neighbors.clear();
    EXPECT_EQ(ValidateBlendTree(*MakeBlendTree(arena, directional)), "");
}

TEST(StateMachineValidationTests, StateMachines_AreRefusedForStatesTransitionsAndTreesThatAreNotThere)
{
    struct Case
    {
        const char* what;
        std::function<void(StateMachineConstant&, StateConstant&, BlobArena&)> damage;
        const char* problem;
    };
    // The machine has two states and state 0 has one tree, so default state 2 and tree index 1 are
    // each the first value out of range.
    const Case cases[] = {
        {"a well-formed machine", [](StateMachineConstant&, StateConstant&, BlobArena&) {}, ""},
        {"a default state past the states", [](StateMachineConstant& m, StateConstant&, BlobArena&) { m.m_DefaultState = 2; }, "default state"},
        {"a destination past the states", [](StateMachineConstant&, StateConstant& s, BlobArena&) { s.m_TransitionConstantArray[0]->m_DestinationState = 5; }, "leads to state 5"},
        {"an any-state destination past the states", [](StateMachineConstant& m, StateConstant&, BlobArena& a) {
             TransitionConstant* wrong = MakeTransition(a, 9, {});
             // The machine is built with no any-state transitions, so the array needs a slot
             // before index 0 can be set.
             a.Fill(m.m_AnyStateTransitionConstantArray, std::vector<OffsetPtr<TransitionConstant>>(1));
             m.m_AnyStateTransitionConstantArray[0].Set(wrong);
         }, "leads to state 9"},
        {"a missing transition", [](StateMachineConstant&, StateConstant& s, BlobArena&) { s.m_TransitionConstantArray[0].Set(nullptr); }, "transition is missing"},
        {"a missing state", [](StateMachineConstant& m, StateConstant&, BlobArena&) { m.m_StateConstantArray[1].Set(nullptr); }, "state is missing"},
        {"a tree index past the trees", [](StateMachineConstant&, StateConstant& s, BlobArena&) { s.m_BlendTreeConstantIndexArray[0] = 1; }, "does not have"},
        {"motion sets unlike the machine's", [](StateMachineConstant& m, StateConstant&, BlobArena&) { m.m_MotionSetCount = 2; }, "motion sets"},
        {"a broken tree", [](StateMachineConstant&, StateConstant& s, BlobArena&) { s.m_BlendTreeConstantArray[0]->m_NodeArray[0].Set(nullptr); }, "lacks its node"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlobArena arena;
        TransitionConstant* onward = MakeTransition(arena, 1, {{kConditionBoolTrue, 1}});
        BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena.Allocator());
        StateConstant* first = CreateStateConstant(&onward, 1, 1.0f, true, false, 0.0f, &tree, 1, 1, 1, 0, true,
                                                   arena.Allocator());
        BlendTreeConstant* other = CreateBlendTreeConstant(1, arena.Allocator());
        StateConstant* second = CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &other, 1, 2, 2, 0, true,
                                                    arena.Allocator());
        // Position in this array is the state's index: second becomes 1, the destination that
        // onward names.
        StateConstant* states[] = {first, second};
        StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, arena.Allocator());
        // The damage comes after the machine was made, so cases that change first rely on the
        // machine referring to that state and not to a copy.
        c.damage(*machine, *first, arena);
        const std::string problem = ValidateStateMachine(*machine);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}
} // namespace state_machine_validation_tests
