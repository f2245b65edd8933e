/*
 * Walks the metadata of the engine's managed assembly and checks that its methods flagged as
 * internal calls have a native registered with Mono. CollectInternalCalls gathers the methods with
 * their full names; the test first checks that known names are among them and then looks each
 * method up. Calls without a native fail the test by name, unless their class is on the list of
 * exceptions. That list is compared as well, so an entry no longer needed fails too.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/tokentype.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using InternalCallCoverage = BindingsTestFixture;

// The method implementation flag of internal calls (ECMA-335 II.23.1.11).
constexpr uint32_t kMethodImplInternalCall = 0x1000;

// Managed classes whose natives belong to bindings this build does not have
// yet; every other internal call must resolve.
const std::set<std::string> kClassesWithNativesNotYetBuilt = {};

// Every method of the engine assembly flagged as an internal call, by its
// registered name ("Namespace.Class::method").
std::vector<std::pair<std::string, MonoMethod*>> CollectInternalCalls(MonoImage* image)
{
    std::vector<std::pair<std::string, MonoMethod*>> calls;
    // The table holds the types defined in this image, not those it merely refers to.
    const int typeCount = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    // Metadata rows are numbered from 1, so the loop includes typeCount itself.
    for (int row = 1; row <= typeCount; ++row)
    {
        // A token carries its table in the top byte and the row below it: row 5 of the type
        // definitions is 0x02000005.
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | uint32_t(row));
        // A type that cannot be loaded is passed over, and its methods are not checked.
        if (klass == nullptr)
            continue;
        // Mono keeps its place in the iterator: it must start as null for each class, and a null
        // method ends the walk.
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implFlags = 0;
            // The implementation flags come back through the pointer; the return value holds the
            // ordinary method flags, which are not needed here.
            mono_method_get_flags(method, &implFlags);
            if ((implFlags & kMethodImplInternalCall) == 0)
                continue;
            const std::string nameSpace = mono_class_get_namespace(klass);
            // A class without a namespace gets no leading dot, since the name has to match the
            // registered form.
            calls.emplace_back((nameSpace.empty() ? "" : nameSpace + ".") + mono_class_get_name(klass) +
                                   "::" + mono_method_get_name(method),
                               method);
        }
    }
    return calls;
}

TEST_F(InternalCallCoverage, EveryInternalCallOfTheEngineAssembly_HasARegisteredNative)
{
    MonoImage* engine = Manager().GetAssemblyImage(MonoManager::kEngineAssemblyIndex);
    ASSERT_NE(engine, nullptr);
    const auto calls = CollectInternalCalls(engine);
    // The walk itself must see calls of instance methods, properties, statics and value types.
    std::vector<std::string> names;
    for (const auto& call : calls)
        names.push_back(call.first);
    // If the walk found nothing, nothing would be unresolved either and the test would pass
    // without having checked a single call.
    for (const char* expected :
         {"NexilEngine.Transform::GetChild", "NexilEngine.GameObject::get_transform",
          "NexilEngine.Object::CompareBaseObjectsInternal", "NexilEngine.PlayerPrefs::TrySetInt",
          "NexilEngine.Quaternion::INTERNAL_CALL_Slerp", "NexilEngine.Time::get_time",
          "NexilEngine.Random::get_insideUnitSphere", "NexilEngine.Input::GetTouch", "NexilEngine.WWW::InitWWW",
          "NexilEngine.Application::LoadLevelAsync", "NexilEngine.Resources::Load",
          "NexilEngine.TouchScreenKeyboard::get_text", "NexilEngine.AssetBundle::Contains",
          "NexilEngine.AssetBundleCreateRequest::get_assetBundle",
          "NexilEngine.AssetBundleCreateRequest::DisableCompatibilityChecks", "NexilEngine.WWW::get_assetBundle",
          "NexilEngine.WWW::.ctor"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    std::vector<std::string> unresolved;
    // Records which listed classes still lack a native. Once every call of a listed class
    // resolves, the class is missing here and the comparison at the end fails.
    std::set<std::string> pendingClassesSeen;
    for (const auto& [name, method] : calls)
    {
        if (mono_lookup_internal_call(method) != nullptr)
            continue;
        // The class is the part before the first "::", so "NexilEngine.WWW::.ctor" gives
        // "NexilEngine.WWW".
        const std::string className = name.substr(0, name.find("::"));
        if (kClassesWithNativesNotYetBuilt.count(className) != 0)
            pendingClassesSeen.insert(className);
        else
            unresolved.push_back(name);
    }
    // Names are collected first and printed together, so one run shows every missing native.
    EXPECT_TRUE(unresolved.empty()) << ::testing::PrintToString(unresolved);
    // Once a class's natives exist, it leaves the list.
    EXPECT_EQ(pendingClassesSeen, kClassesWithNativesNotYetBuilt);
}
} // namespace
