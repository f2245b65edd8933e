#pragma once

#include "Runtime/Mono/ScriptingMethodHandle.h"

// Filter flags of every method lookup; they combine.
enum ScriptingMethodFlags : int
{
    kScriptingMethodInstanceOnly = 1,
    kScriptingMethodStaticOnly = 2,
    kScriptingMethodNoParameters = 4,
    kScriptingMethodNoBaseClasses = 8,
};

// True when the handle passes the filter flags.
bool ScriptingMethodPassesFlags(const ScriptingMethodHandle& handle, int flags);

// Makes and destroys method handles for one kind of managed runtime.
class IScriptingMethodFactory
{
public:
    virtual ~IScriptingMethodFactory() = default;
    // The class's own first method of that name that passes the flags; none otherwise.
    virtual ScriptingMethodHandle* FindMethod(ScriptingClassPtr klass, const char* name, int flags) = 0;
    // None when the method's signature cannot be read.
    virtual ScriptingMethodHandle* CreateScriptingMethod(ScriptingMethodPtr method) = 0;
    // None is ignored.
    virtual void DestroyScriptingMethod(ScriptingMethodHandle* handle) = 0;
};

class ScriptingMethodFactory_Mono final : public IScriptingMethodFactory
{
public:
    ScriptingMethodHandle* FindMethod(ScriptingClassPtr klass, const char* name, int flags) override;
    ScriptingMethodHandle* CreateScriptingMethod(ScriptingMethodPtr method) override;
    void DestroyScriptingMethod(ScriptingMethodHandle* handle) override;
};
