#include "bindings/CoreBindings.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bindings/MathBindings.h"

void InstallCoreBindings()
{
    AddInternalCallRegistrar(&RegisterMathBindings);
    AddInternalCallRegistrar(&RegisterBehaviourBindings);
    AddInternalCallRegistrar(&RegisterMonoBehaviourBindings);
    AddInternalCallRegistrar(&RegisterObjectBindings);
    AddInternalCallRegistrar(&RegisterScriptableObjectBindings);
    AddInternalCallRegistrar(&RegisterComponentBindings);
    AddInternalCallRegistrar(&RegisterGameObjectBindings);
    AddInternalCallRegistrar(&RegisterTransformBindings);
    AddInternalCallRegistrar(&RegisterPlayerPrefsBindings);
}
