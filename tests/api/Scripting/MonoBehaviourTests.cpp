#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptingMethodHandle.h"

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>

#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;
using MonoBehaviourApi = EngineHostFixture;

TEST_F(MonoBehaviourApi, EnginesConstructor_LetsTheScriptsOwnInitializersAndConstructorRun)
{
    AddScript(*NewGameObject("Holder"), "ConstructedScript");
    EXPECT_EQ(TakeJournal(), (Journal{"constructed initialized"}));
    EXPECT_TRUE(LoggedContaining("MissingMethodException").empty());
}

// The engine's method table of a script class takes in every method of its
// base classes, among them the open generic members of Component and GameObject;
// an entry is made at the first call, not when the table is filled.
TEST_F(MonoBehaviourApi, MethodHandlesOfGenericMembers_GetNoUnmanagedEntryWhileOthersDo)
{
    IScriptingMethodFactory& factory = Manager().GetScriptingMethodCache().GetFactory();
    const int directCallsBefore = UseDirectAotCalls;
    UseDirectAotCalls = 1;
    struct Case
    {
        const char* method;
        bool generic;
    };
    for (const Case& c : {Case{"GetComponents", true}, Case{"GetComponentInChildren", true},
                          Case{"get_transform", false}})
    {
        SCOPED_TRACE(c.method);
        // The parameterless form: the generic one, or the property getter.
        MonoMethod* method = mono_class_get_method_from_name(EngineClass("Component"), c.method, 0);
        ASSERT_NE(method, nullptr);
        ScriptingMethodHandle* handle = factory.CreateScriptingMethod(method);
        ASSERT_NE(handle, nullptr);
        // Nothing is asked of the runtime before the first call.
        EXPECT_NE(handle->directEntryState.load(), ScriptingMethodHandle::kDirectEntryMade);
        EXPECT_EQ(DirectEntryOf(*handle) == nullptr, c.generic);
        // The answer is kept: a second look gives the same.
        EXPECT_EQ(DirectEntryOf(*handle) == nullptr, c.generic);
        EXPECT_NE(handle->directEntryState.load(), ScriptingMethodHandle::kDirectEntryNotYetMade);
        factory.DestroyScriptingMethod(handle);
    }
    UseDirectAotCalls = directCallsBefore;
}
} // namespace
