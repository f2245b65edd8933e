#pragma once

#include "Runtime/Mono/ScriptingArgumentBlock.h"

// The only way native code calls managed code: checks the call, makes it,
// keeps the exception it raised and logs it with the engine object named by
// the log context. Lives on the caller's stack; never shared.
class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethodHandle* methodHandle) : method(methodHandle) {}
    virtual ~ScriptingInvocationNoArgs() = default;
    ScriptingInvocationNoArgs(const ScriptingInvocationNoArgs&) = delete;
    ScriptingInvocationNoArgs& operator=(const ScriptingInvocationNoArgs&) = delete;

    // Calls the method; with an exception it is kept (and logged unless
    // logException is off) and the answer is null.
    virtual MonoObject* Invoke(MonoException** exception);
    // Whether the call may be made; logs why not.
    virtual bool Check();

    // Invokes with a private exception slot.
    MonoObject* InvokeNoException();
    // Invokes only when Check passes; null otherwise.
    MonoObject* CheckAndInvoke();
    // True only when no exception was raised and the method answered true.
    bool InvokeReturnBool();

    ScriptingMethodHandle* method = nullptr;
    MonoObject* object = nullptr;
    // Instance ID of the engine object named in the log; 0 for none.
    int32_t logContext = 0;
    bool logException = true;
    MonoException* exception = nullptr;

protected:
    MonoObject* InvokeWithArguments(ScriptingArgumentBlock& arguments, MonoException** exception);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethodHandle* methodHandle) : ScriptingInvocationNoArgs(methodHandle) {}
    // The class's method of that name (instance or static, any parameters,
    // base classes searched) through the script manager's method cache.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);

    MonoObject* Invoke(MonoException** exception) override;
    bool Check() override;

    void AddBoolean(bool value) { arguments.AddBoolean(value); }
    void AddInt(int32_t value) { arguments.AddInt(value); }
    void AddFloat(float value) { arguments.AddFloat(value); }
    void AddString(const char* text) { arguments.AddString(text); }
    void AddObject(MonoObject* value) { arguments.AddObject(value); }
    void AddArray(MonoArray* value) { arguments.AddArray(value); }

    ScriptingArgumentBlock arguments;
};

// A raw static call (no target object); refused with an error when the calling
// thread is not attached; an exception is logged without a context object and
// gives null.
MonoObject* InvokeMethodChecked(ScriptingMethodPtr method, void** arguments, MonoException** exception);
// The class's method of that name, whatever its parameter count, called as a static method.
MonoObject* CallMethodByName(ScriptingClassPtr klass, const char* methodName, void** arguments,
                             MonoException** exception);
MonoObject* CallMethodByName(ScriptingClassPtr klass, const char* methodName, void** arguments);
// The class looked up in "NexilEngine", "NexilEditor", then "NexilEditorInternal".
MonoObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments,
                                   MonoException** exception);
MonoObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments);
