/*
 * Swaps a registrar that appends to the caller's vector into the binding seam, and holds the
 * previous one in file state until removal.
 */
#include "tests/Runtime/Rendering/AnimationBindingRecorder.h"

#include "Runtime/objects/IAnimationBinding.h"

namespace
{
std::vector<AnimationBindingRegistration>* gLog = nullptr;
AnimationBindingRegistrar gSaved = nullptr;

void Record(int classID, int type, IAnimationBinding* binding)
{
    if (gLog != nullptr)
        gLog->push_back({classID, type, binding != nullptr});
}
} // namespace

void InstallAnimationBindingRecorder(std::vector<AnimationBindingRegistration>* log)
{
    gLog = log;
    // The setter hands back the registrar it replaces, which removal needs.
    gSaved = SetAnimationBindingRegistrar(&Record);
}

void RemoveAnimationBindingRecorder()
{
    SetAnimationBindingRegistrar(gSaved);
    gLog = nullptr;
}
