#pragma once

#include "Runtime/objects/Behaviour.h"

// Decides when Animation components advance: one list updated once per
// frame, one once per fixed step (the components that animate physics). A
// component is in at most one list, linked while it is enabled, active, not
// culled and has states. The player loop steps it (Update). Main thread only.
class AnimationManager
{
public:
    AnimationManager() = default;
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Appends the component's node to the fixed-step list or the frame list,
    // leaving the list it was in.
    void Link(BehaviourListNode& node, bool fixedStep);

    // The player loop's step: the fixed-step list inside a fixed step, the
    // frame list otherwise, at the time manager's current time; nothing
    // without a manager.
    static void Update();
    // One pass over one list. Each component goes back to the list just before
    // it updates, so it may leave or join lists, or remove others, meanwhile;
    // one removed from the pass is not visited, one that joins is not either.
    void UpdateList(bool fixedStep, double time);

    const BehaviourList& GetFrameList() const { return m_FrameList; }
    const BehaviourList& GetFixedList() const { return m_FixedList; }

private:
    BehaviourList m_FrameList;
    BehaviourList m_FixedList;
};

// Null outside the start-up and shut-down of the Animation class.
AnimationManager* GetAnimationManager();
void CreateAnimationManager();
// Unlinks every component and frees the manager.
void DestroyAnimationManager();
