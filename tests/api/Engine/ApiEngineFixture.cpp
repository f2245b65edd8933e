/*
 * Gives API tests an engine host with two script assemblies, a log capture for each test and short
 * ways to call managed static methods. Invoke, Call and CallEngine choose the image by namespace
 * through ImageOf and pass the rest to the base's static-call helpers. The log capture exists only
 * while the base is set up.
 */
#include "tests/api/Engine/ApiEngineFixture.h"

#include "Runtime/Mono/ScriptingWrapper.h"
#include "bindings/CoreBindings.h"

#include <mono/metadata/appdomain.h>

namespace
{
const char* const kScenarioAssemblyName = "ApiScenarios.dll";
// Holds a class named like the engine's log class, apart from the scenarios that log.
const char* const kNoLocationAssemblyName = "ApiNoLocationScenario.dll";
// Index of the second name in the list the constructor passes to EngineHostOptions; the two have
// to change together.
constexpr int kNoLocationAssemblyPosition = 1;
const char* const kScenarioNamespace = "ApiScenarios";
const char* const kEngineNamespace = "NexilEngine";
} // namespace

ApiEngineFixture::ApiEngineFixture()
    : EngineHostTest(EngineHostOptions({kScenarioAssemblyName, kNoLocationAssemblyName}))
{
}

void ApiEngineFixture::SetUp()
{
    EngineHostTest::SetUp();
    m_Log = std::make_unique<LogCapture>();
}

void ApiEngineFixture::TearDown()
{
    // Released before the base tears down, the reverse of SetUp, so the capture does not outlast
    // the host it was started under.
    m_Log.reset();
    EngineHostTest::TearDown();
}

MonoImage* ApiEngineFixture::ImageOf(const char* nameSpace)
{
    // The std::string makes this a comparison of text; == on two char pointers would compare
    // addresses. Any namespace but the engine's goes to the default script image.
    return std::string(nameSpace) == kEngineNamespace ? Host().EngineImage() : Host().ScriptImage();
}

std::string ApiEngineFixture::CallNoLocationTrace()
{
    // Names its image directly, because ImageOf would answer the engine's image for this namespace
    // and the engine's own Debug would be searched.
    return CallStatic(Host().ScriptImage(kNoLocationAssemblyPosition), kEngineNamespace, "Debug", "TraceHere");
}

MonoObject* ApiEngineFixture::Invoke(const char* nameSpace, const char* className, const char* methodName,
                                     std::vector<void*> arguments)
{
    return InvokeStatic(ImageOf(nameSpace), nameSpace, className, methodName, std::move(arguments));
}

std::string ApiEngineFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallStatic(ImageOf(kScenarioNamespace), kScenarioNamespace, className, methodName, std::move(arguments));
}

std::string ApiEngineFixture::CallEngine(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallStatic(ImageOf(kEngineNamespace), kEngineNamespace, className, methodName, std::move(arguments));
}

Object* ApiEngineFixture::NewLooseObject(int classID)
{
    // The qualifier is needed: the bare name would find this member and recurse.
    Object* object = EngineHost::NewLooseObject(classID);
    // An ASSERT cannot be used in a function that returns a value, so after a failure null still
    // reaches the caller.
    EXPECT_NE(object, nullptr);
    return object;
}

MonoObject* ApiEngineFixture::Wrapper(Object* object)
{
    return GetScriptingWrapper(object);
}

MonoString* ApiEngineFixture::ManagedString(const std::string& text)
{
    // The length counts UTF-8 bytes, not characters.
    return mono_string_new_len(mono_domain_get(), text.data(), unsigned(text.size()));
}

std::string ApiEngineFixture::ScenarioSource(const char* fileName)
{
    return std::string(NEXIL_API_SCENARIO_FOLDER) + "/" + fileName;
}

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindings);
}
