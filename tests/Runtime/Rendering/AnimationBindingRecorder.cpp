#include "tests/Runtime/Rendering/AnimationBindingRecorder.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/GameObject.h"

namespace
{
std::vector<AnimationBindingRegistration>* gLog = nullptr;
MonoBehaviourHooks gSaved;

void Record(int classID, int type, IAnimationBinding* binding)
{
    if (gLog != nullptr)
        gLog->push_back({classID, type, binding != nullptr});
}
} // namespace

void InstallAnimationBindingRecorder(std::vector<AnimationBindingRegistration>* log)
{
    gLog = log;
    MonoBehaviourHooks hooks = GetMonoBehaviourHooks();
    hooks.registerAnimationBinding = &Record;
    gSaved = SetMonoBehaviourHooks(hooks);
}

void RemoveAnimationBindingRecorder()
{
    SetMonoBehaviourHooks(gSaved);
    gLog = nullptr;
}
