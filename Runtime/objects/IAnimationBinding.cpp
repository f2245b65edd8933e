/*
 * Passes each registration straight to the one installed registrar and stores none, so
 * registrations made before it was installed are not replayed.
 */
#include "Runtime/objects/IAnimationBinding.h"

namespace
{
AnimationBindingRegistrar s_Registrar = nullptr;
} // namespace

AnimationBindingRegistrar SetAnimationBindingRegistrar(AnimationBindingRegistrar registrar)
{
    const AnimationBindingRegistrar previous = s_Registrar;
    s_Registrar = registrar;
    return previous;
}

void RegisterAnimationBinding(int classID, int customBindingType, IAnimationBinding* binding)
{
    if (s_Registrar != nullptr)
        s_Registrar(classID, customBindingType, binding);
}
