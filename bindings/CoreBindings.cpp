#include "bindings/CoreBindings.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bindings/MathBindings.h"

void InstallCoreBindings()
{
    AddInternalCallRegistrar(&RegisterMathBindings);
    AddInternalCallRegistrar(&RegisterTextAssetBindings);
    AddInternalCallRegistrar(&RegisterBehaviourBindings);
    AddInternalCallRegistrar(&RegisterDebugBindings);
    AddInternalCallRegistrar(&RegisterMonoBehaviourBindings);
    AddInternalCallRegistrar(&RegisterObjectBindings);
    AddInternalCallRegistrar(&RegisterScriptableObjectBindings);
    AddInternalCallRegistrar(&RegisterComponentBindings);
    AddInternalCallRegistrar(&RegisterGameObjectBindings);
    AddInternalCallRegistrar(&RegisterGameObjectPrimitiveBindings);
    AddInternalCallRegistrar(&RegisterTransformBindings);
    AddInternalCallRegistrar(&RegisterPlayerPrefsBindings);
    AddInternalCallRegistrar(&RegisterApplicationBindings);
    AddInternalCallRegistrar(&RegisterAnimationCurveBindings);
    AddInternalCallRegistrar(&RegisterGradientBindings);
    AddInternalCallRegistrar(&RegisterRectOffsetBindings);
    AddInternalCallRegistrar(&RegisterGUIStyleBindings);
    AddInternalCallRegistrar(&RegisterGUIStyleStateBindings);
}
