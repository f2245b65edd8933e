#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

// What the type cache asks to resolve managed classes; the script manager is
// the provider. A "native type" is the runtime's class itself.
class IScriptingTypeProvider
{
public:
    virtual ~IScriptingTypeProvider() = default;
    // The class by namespace and name; the assembly name is not used by the
    // managed runtime's provider.
    virtual ScriptingClassPtr LookupNativeType(const char* assembly, const char* nameSpace, const char* className) = 0;
    virtual ScriptingClassPtr TypeFromNativeType(ScriptingClassPtr nativeType) = 0;
    virtual void ReleaseProvidedType(ScriptingClassPtr nativeType) = 0;
};
