#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Animator;

// The animators the player loop updates, in two lists: those stepped with
// the frame (normal and unscaled update modes) and those stepped with the
// physics' fixed step. Each animator knows its slot in its list; removal
// moves the last animator into the freed slot. The four passes are the
// player loop's animator steps: the first pass advances the state machines,
// fires clip events and applies root motion, the second writes the pose.
class AnimatorManager
{
public:
    virtual ~AnimatorManager() = default;
    virtual void FixedFirstPass();
    virtual void FixedSecondPass();
    virtual void FirstPass();
    virtual void SecondPass();

    // An enabled animator with a controller on an active game object, in no list yet.
    void AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);

    const std::vector<Animator*>& GetFrameList() const { return m_FrameList; }
    const std::vector<Animator*>& GetPhysicsList() const { return m_PhysicsList; }

private:
    std::vector<Animator*> m_FrameList;
    std::vector<Animator*> m_PhysicsList;
};

// Creates the global manager, which the player loop steps while it exists.
void CreateAnimatorManager();
void DestroyAnimatorManager();
AnimatorManager* GetAnimatorManager();

// The times the passes step by, from the time manager (all 0 without one).
struct AnimatorFrameTimes
{
    float deltaTime = 0.0f;
    float fixedDeltaTime = 0.0f;
    float timeScale = 1.0f;
    // The real time since the previous frame, unaffected by the time scale.
    double unscaledDeltaTime = 0.0;
};
AnimatorFrameTimes GetAnimatorFrameTimes();

// Both passes over any animators: the first pass (state machines, events,
// root motion) and the second (the pose written back), each as batches of
// one job per animator with the main-thread steps between them. Each
// animator steps by unscaledDeltaTime in the unscaled update mode, else by
// deltaTime. Runs the jobs on the main thread when there is no scheduler or
// no free job group.
void UpdateAnimatorBatch(Animator* const* animators, size_t count, float deltaTime, bool firstPass, bool secondPass,
                         float unscaledDeltaTime);

// How many jobs a batch of count animators is cut into (1: it runs in line on
// the calling thread), from the wall time an animator of the step took in line
// and on the workers (0: not yet measured) and the batches since the step last
// went the way that was not the faster one; every probeEvery-th batch goes
// that way.
size_t AnimatorBatchJobs(double inLine, double onWorkers, size_t count, size_t workers, uint32_t batchesSinceProbe,
                         uint32_t probeEvery);
