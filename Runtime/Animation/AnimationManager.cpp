/*
 * Steps animation components from one of two lists per call, through a single manager that the
 * functions at the end create and destroy. Update picks the list, and UpdateList moves its nodes
 * to a local list, putting each back before updating it.
 */
#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/GameTimeSource.h"

namespace
{
AnimationManager* s_Manager = nullptr;
} // namespace

AnimationManager::~AnimationManager()
{
    m_FrameList.UnlinkAll();
    m_FixedList.UnlinkAll();
}

void AnimationManager::Link(BehaviourListNode& node, bool fixedStep)
{
    (fixedStep ? m_FixedList : m_FrameList).PushBack(node);
}

void AnimationManager::Update()
{
    if (s_Manager == nullptr)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    const bool fixedStep = time != nullptr && time->IsUsingFixedTimeStep();
    s_Manager->UpdateList(fixedStep, GetGameTime());
}

void AnimationManager::UpdateList(bool fixedStep, double time)
{
    BehaviourList& list = fixedStep ? m_FixedList : m_FrameList;
    BehaviourList pass;
    // Emptying the shared list first bounds the pass: nodes put back at its end would otherwise
    // come round again and the loop would not finish.
    pass.SpliceBack(list);
    while (BehaviourListNode* node = pass.First())
    {
        list.PushBack(*node);
        static_cast<Animation*>(node->GetOwner())->UpdateAnimation(time);
    }
}

AnimationManager* GetAnimationManager()
{
    return s_Manager;
}

void CreateAnimationManager()
{
    if (s_Manager == nullptr)
        s_Manager = new AnimationManager();
}

void DestroyAnimationManager()
{
    delete s_Manager;
    s_Manager = nullptr;
}
