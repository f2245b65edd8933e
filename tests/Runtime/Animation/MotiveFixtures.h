#pragma once

#include "Runtime/Animation/motive/AnimationSet.h"
#include "Runtime/Animation/motive/BlendTree.h"
#include "Runtime/Animation/motive/ClipConstant.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/Skeleton.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "Runtime/Animation/motive/ValueArray.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Records of the animation runtime made in code for its tests.
namespace motive_fixtures
{
// Lane by lane within the tolerance.
void ExpectNear4(const motive::float4& a, const motive::float4& b, float tolerance = 1e-5f);
void ExpectNearXform(const motive::xform& a, const motive::xform& b, float tolerance = 1e-5f);

// The heap through a count of calls; with a failure point set, the call of
// that number (0 the first) and every later one answer null.
class CountingAllocator final : public motive::memory::Allocator
{
public:
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;

    int allocations = 0;
    int deallocations = 0;
    int live = 0;
    int failAt = -1;
};

// Blobs made in one chain of blocks, freed with the fixture.
class BlobArena
{
public:
    motive::memory::Allocator& Allocator() { return m_Allocator; }

    template <class T> T* New()
    {
        void* memory = m_Allocator.Allocate(sizeof(T), alignof(T));
        return new (memory) T{};
    }
    template <class T> void Fill(motive::OffsetArray<T>& array, const std::vector<T>& values)
    {
        T* elements = values.empty() ? nullptr : static_cast<T*>(m_Allocator.Allocate(values.size() * sizeof(T), 16));
        for (size_t i = 0; i < values.size(); ++i)
            new (&elements[i]) T(values[i]);
        array.data.Set(elements);
        array.count = uint32_t(values.size());
    }

    // Values of the given (ID, type) pairs, numbered within their kinds.
    motive::ValueArrayConstant* Values(std::initializer_list<std::pair<uint32_t, uint32_t>> idsAndTypes);
    // A compiled clip of the length, with no curves.
    motive::ClipMuscleConstant* ClipOfLength(float startTime, float stopTime);
    // Nodes under the given parents (node i's identifier 100 + i unless
    // given), each with the axes of the same index where there are any.
    motive::Skeleton* MakeSkeleton(const std::vector<int32_t>& parents, const std::vector<motive::Axes>& axes = {},
                                   const std::vector<uint32_t>& ids = {});
    motive::SkeletonPose* MakePose(const std::vector<motive::xform>& transforms);

private:
    motive::memory::ChainedAllocator m_Allocator{4096};
};

// One node of a tree made by MakeBlendTree.
struct NodeShape
{
    uint32_t blendType = motive::kBlend1d;
    uint32_t eventID = motive::kNoBlendEventID;
    uint32_t eventYID = motive::kNoBlendEventID;
    std::vector<uint32_t> children;
    std::vector<float> thresholds;
    std::vector<Vector2f> positions;
    std::vector<float> magnitudes;
    std::vector<Vector2f> pairVectors;
    std::vector<float> pairAvgMagInv;
    std::vector<std::vector<uint32_t>> neighbors;
    uint32_t clipID = motive::kNoClipID;
    float duration = 1.0f;
    float cycleOffset = 0.0f;
    bool mirror = false;
};

NodeShape Leaf(uint32_t clipID, float duration = 1.0f);
NodeShape Blend1d(uint32_t eventID, std::vector<uint32_t> children, std::vector<float> thresholds);
NodeShape Blend2d(uint32_t blendType, uint32_t eventID, uint32_t eventYID, std::vector<uint32_t> children,
                 std::vector<Vector2f> positions);
motive::BlendTreeConstant* MakeBlendTree(BlobArena& arena, const std::vector<NodeShape>& nodes);

// A transition of the given conditions (mode, event ID, threshold, exit time).
struct ConditionShape
{
    uint32_t mode;
    uint32_t eventID = 0;
    float threshold = 0.0f;
    float exitTime = 0.0f;
};
motive::TransitionConstant* MakeTransition(BlobArena& arena, uint32_t destination,
                                           std::initializer_list<ConditionShape> conditions, float duration = 0.0f,
                                           float offset = 0.0f, bool atomic = true, bool toSelf = false);

// An animation set of one clip slot per compiled clip (null for a missing one).
struct AnimationSetFixture
{
    explicit AnimationSetFixture(std::vector<const motive::ClipMuscleConstant*> clips, uint32_t capacity = 8);
    std::vector<motive::AnimationSetClip> slots;
    motive::AnimationSet set;
};

// A state machine's evaluation records, made for one constant.
struct StateMachineRun
{
    StateMachineRun(const motive::StateMachineConstant& constant, const motive::ValueArrayConstant& values,
                    uint32_t capacity = 8);
    ~StateMachineRun();

    // One evaluation of dt seconds.
    void Step(const motive::StateMachineConstant& constant, const motive::AnimationSet* set, float dt);

    motive::memory::MotiveAllocator allocator{kMemAnimation};
    motive::StateMachineMemory* memory = nullptr;
    motive::StateMachineWorkspace* workspace = nullptr;
    motive::StateMachineOutput* output = nullptr;
    motive::ValueArray* values = nullptr;
    std::unique_ptr<bool[]> triggerFlags;
    std::vector<float> motionSetWeights;
    motive::GotoStateInfo gotoState;
};
} // namespace motive_fixtures
