/*
 * Starts one Mono runtime for the whole test process and gives tests access to a managed fixture
 * assembly. Start brings the runtime up, opens the assembly into s_Image, hands the bridge its
 * managed types and installs the fake texture callbacks. FixtureClass looks classes up in s_Image,
 * and CallFixture builds on it to invoke static methods, so both need Start to have run.
 */
#include "tests/Runtime/GameCenter/GameCenterTestRuntime.h"

#include "Runtime/GameCenter/GameCenterBridge.h"
#include "Runtime/GameCenter/GameCenterInternalCalls.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingBridgeHooks.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <gtest/gtest.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <optional>

namespace
{
constexpr const char* kNamespace = "NexilEngine.SocialPlatforms.GameCenter";
// Null until the fixture assembly is open, so it also tells Start whether there is anything left
// to do.
MonoImage* s_Image = nullptr;
// The bridge's link to the fake textures, for the test program's run.
std::optional<GameCenterTextureLink> s_Textures;

// Mono copies the value through the pointer, so name must be an int field of the object's class.
void SetIntField(MonoObject* object, const char* name, int value)
{
    mono_field_set_value(object, mono_class_get_field_from_name(mono_object_get_class(object), name), &value);
}

MonoObject* CreateFakeTexture(int width, int height, int format)
{
    MonoObject* texture = NewScriptingObject(GameCenterTestRuntime::FixtureClass("FakeTexture"));
    SetIntField(texture, "width", width);
    SetIntField(texture, "height", height);
    SetIntField(texture, "format", format);
    return texture;
}

bool LoadIntoFakeTexture(MonoObject* texture, const uint8_t*, size_t size)
{
    SetIntField(texture, "loadedBytes", int(size));
    return true;
}
} // namespace

void GameCenterTestRuntime::Start()
{
    if (s_Image != nullptr)
        return;
    // Mono reads this variable while it initialises, so it has to be set before
    // StartManagedRuntime.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    // The object model reaches the scripts' twins and behaviours as in the player, for the process.
    static const ScriptingLink s_ScriptingLink(ScriptingBridgeHooks());
    ASSERT_TRUE(StartManagedRuntime({"/usr/lib"}, "/etc"));
    RegisterGameCenterInternalCalls();
    MonoAssembly* assembly = mono_domain_assembly_open(GetScriptingRootDomain(), NEXIL_GAME_CENTER_FIXTURE_DLL);
    ASSERT_NE(assembly, nullptr);
    // Must be set before the FixtureClass calls below, which return null and record a failure
    // while the image is null.
    s_Image = mono_assembly_get_image(assembly);

    GameCenterManagedTypes types;
    types.platform = FixtureClass("GameCenterPlatform");
    types.userProfileData = FixtureClass("GcUserProfileData");
    types.achievementDescriptionData = FixtureClass("GcAchievementDescriptionData");
    types.achievementData = FixtureClass("GcAchievementData");
    types.scoreData = FixtureClass("GcScoreData");
    SetGameCenterManagedTypes(types);
    GameCenterTextureServices textures;
    textures.createTexture = &CreateFakeTexture;
    textures.loadImageIntoTexture = &LoadIntoFakeTexture;
    s_Textures.emplace(textures);
    CallFixture("MarkMainThread");
}

ScriptingClassPtr GameCenterTestRuntime::FixtureClass(const char* name)
{
    ScriptingClassPtr klass = s_Image != nullptr ? mono_class_from_name(s_Image, kNamespace, name) : nullptr;
    EXPECT_NE(klass, nullptr) << name;
    return klass;
}

std::string GameCenterTestRuntime::CallFixture(const char* method)
{
    MonoMethod* m = mono_class_get_method_from_name(FixtureClass("GameCenterPlatform"), method, 0);
    EXPECT_NE(m, nullptr) << method;
    if (m == nullptr)
        return std::string();
    MonoObject* exception = nullptr;
    // With an exception slot given, Mono stores a managed exception there, and the check below
    // turns it into a test failure.
    MonoObject* result = mono_runtime_invoke(m, nullptr, nullptr, &exception);
    EXPECT_EQ(exception, nullptr) << method;
    // A void method yields null and a boxed int has another class; both give "", so the cast below
    // sees strings only.
    if (result == nullptr || mono_object_get_class(result) != mono_get_string_class())
        return std::string();
    return ScriptingStringToStdString(reinterpret_cast<MonoString*>(result));
}

// The managed runtime keeps a few small blocks until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:libmono-2.0\n";
}
