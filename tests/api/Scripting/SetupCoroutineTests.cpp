/*
 * Calls the two entry points of the engine's managed SetupCoroutine class through the embedded
 * Mono runtime and checks which script methods a lookup by name reaches. Invoke turns the outcome,
 * be it a returned string, a null or an exception, into plain text for the tests to compare. The
 * scenario class ReflectionTarget serves as the target: an object of it for InvokeMember, its type
 * object for InvokeStatic.
 */
#include "tests/api/Support/EngineHostFixture.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <string>

namespace
{
// The engine's two entry points for calling a script method by name, called
// as the engine calls them.
class SetupCoroutineEntryPoints : public EngineHostFixture
{
protected:
    std::string Invoke(const char* entryPoint, MonoObject* targetOrType, const char* name, MonoObject* argument)
    {
        // The 3 is the parameter count: target or type, method name, argument. An overload with
        // another count is not found.
        MonoMethod* method = mono_class_get_method_from_name(EngineClass("SetupCoroutine"), entryPoint, 3);
        EXPECT_NE(method, nullptr) << entryPoint;
        if (method == nullptr)
            return "<no method>";
        // Reference arguments go into the array as the object pointers themselves, not as
        // addresses of them.
        void* arguments[] = {targetOrType, Text(name), argument};
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
        // With an exception slot given, Mono hands a managed exception back here. Its class name
        // comes without the namespace, as in "threw MissingMethodException".
        if (exception != nullptr)
            return std::string("threw ") + mono_class_get_name(mono_object_get_class(exception));
        if (result == nullptr)
            return "<null>";
        // mono_string_to_utf8 allocates a buffer that the caller owns, so the text is copied
        // before mono_free.
        char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(result));
        std::string copy = text;
        mono_free(text);
        return copy;
    }

    MonoObject* Target() { return mono_object_new(mono_domain_get(), ScenarioClass("ReflectionTarget")); }
    MonoObject* TargetType()
    {
        return reinterpret_cast<MonoObject*>(
            mono_type_get_object(mono_domain_get(), mono_class_get_type(ScenarioClass("ReflectionTarget"))));
    }
    MonoObject* Boxed(const char* text) { return reinterpret_cast<MonoObject*>(Text(text)); }
};

TEST_F(SetupCoroutineEntryPoints, InvokeMember_FindsPrivateInstanceMethodsByTheirArgument)
{
    EXPECT_EQ(Invoke("InvokeMember", Target(), "Echo", nullptr), "instance, no argument");
    EXPECT_EQ(Invoke("InvokeMember", Target(), "Echo", Boxed("x")), "instance, one argument x");
    EXPECT_EQ(Invoke("InvokeMember", Target(), "OnlyInstance", nullptr), "instance only");
}

TEST_F(SetupCoroutineEntryPoints, InvokeStatic_FindsPublicAndPrivateStaticMethodsByTheirArgument)
{
    EXPECT_EQ(Invoke("InvokeStatic", TargetType(), "StaticEcho", nullptr), "static, no argument");
    EXPECT_EQ(Invoke("InvokeStatic", TargetType(), "StaticEcho", Boxed("y")), "static, one argument y");
    EXPECT_EQ(Invoke("InvokeStatic", TargetType(), "OnlyStatic", nullptr), "static only");
}

TEST_F(SetupCoroutineEntryPoints, EachEntryPoint_NeverFindsTheOtherKindOfMethod)
{
    EXPECT_EQ(Invoke("InvokeMember", Target(), "OnlyStatic", nullptr), "threw MissingMethodException");
    EXPECT_EQ(Invoke("InvokeStatic", TargetType(), "OnlyInstance", nullptr), "threw MissingMethodException");
}

TEST_F(SetupCoroutineEntryPoints, FailuresOfTheLookupOrTheMethod_ReachTheCaller)
{
    EXPECT_EQ(Invoke("InvokeMember", Target(), "Missing", nullptr), "threw MissingMethodException");
    // The wrong kind of argument for the one-parameter form.
    EXPECT_EQ(Invoke("InvokeMember", Target(), "OnlyInstance", Boxed("unexpected")), "threw MissingMethodException");
    // Reflection wraps what the called method itself throws, whereas the failed lookups above
    // arrive as a plain MissingMethodException.
    EXPECT_EQ(Invoke("InvokeMember", Target(), "Thrower", nullptr), "threw TargetInvocationException");
}
} // namespace
