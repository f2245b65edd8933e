/*
 * Follows shader assets from text to runtime shader and through failure, storage, unloading and
 * reloading. A shader either owns the runtime shader parsed from its text or borrows the one of
 * the error shader, and most checks come down to which of the two it holds. Tests that compare
 * against the error shader install it first, before any shader has to fall back. The mapper, the
 * global maximum LOD, the list of error fallbacks and the language's current shader name are
 * shared between shaders, so the order of calls matters.
 */
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace
{
// Has both a vertex and a fragment program in its single pass, so it can stand in for a whole
// failing pass.
const char* const kErrorShaderText = R"(Shader "Hidden/InternalErrorShader" { SubShader { Pass {
    Program "vp" { SubProgram { "ok error vertex" } } Program "fp" { SubProgram { "ok error fragment" } } } } })";

class ShaderAssetTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        world.Start(device);
    }
    void TearDown() override
    {
        world.Stop();
        ObjectModelFixture::TearDown();
    }

    // Outlives world, which is declared after it and so destroyed first.
    FakeShaderDevice device;
    MaterialWorld world;
};

} // namespace

TEST_F(ShaderAssetTest, ErrorShader_ComesFromTheBuiltinResourcesAndStandsInForUnusableText)
{
    Shader* errorShader = world.InstallErrorShader(kErrorShaderText);
    ASSERT_NE(errorShader, nullptr);
    EXPECT_STREQ(errorShader->GetName(), "Hidden/InternalErrorShader");
    EXPECT_EQ(Shader::GetDefault(), errorShader);
    ASSERT_NE(errorShader->GetRuntimeShader(), nullptr);

    Shader* good = world.NewShader(FakeProgramShader("Good", "", ""));
    EXPECT_TRUE(good->IsSupported());
    EXPECT_TRUE(good->OwnsRuntimeShader());
    // Drops what was printed so far, so the search below sees just the output of the broken
    // shader.
    world.TakeConsole();

    LogCapture log;
    // Text the language cannot turn into a shader.
    Shader* broken = world.New<Shader>();
    // The braces are never closed, but the name comes before the damage, so the warning can still
    // say 'Broken'.
    EXPECT_FALSE(broken->SetScriptText("Shader \"Broken\" { SubShader { Pass { "));
    EXPECT_FALSE(broken->IsSupported());
    // The very same object, not a copy: a shader that falls back shares the runtime shader and
    // must not destroy it.
    EXPECT_EQ(broken->GetRuntimeShader(), errorShader->GetRuntimeShader());
    EXPECT_NE(world.TakeConsole().find("WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n"),
              std::string::npos);

    // New text that works gives the shader a runtime shader of its own again.
    EXPECT_TRUE(broken->SetScriptText(FakeProgramShader("Mended", "", "")));
    EXPECT_TRUE(broken->IsSupported());
    // The name follows the new text, replacing the one taken from the failed text.
    EXPECT_STREQ(broken->GetName(), "Mended");
    (void)log;
}

// A damaged text says what is wrong with it, naming the shader's file by the
// name the asset was stored under (the text's own name may be the damage),
// each error with its line, in the log with the shader's instance ID.
TEST_F(ShaderAssetTest, ADamagedText_LogsItsErrorsWithTheShadersFile)
{
    ASSERT_NE(world.InstallErrorShader(kErrorShaderText), nullptr);
    // The stored name decides the file when there is one: the second text has a control character
    // in its own name, yet its errors say "Toolkit/Unlit.shader". With an empty stored name, as in
    // the third case, the name parsed from the text is used.
    struct Case
    {
        const char* storedName;
        const char* text;
        const char* file;
    } cases[] = {
        {"Toolkit/Unlit", "Shader \"Toolkit/Unlit\" {\n SubShader {\n Pass { ZWrite Sideways } } }", "Toolkit/Unlit.shader"},
        {"Toolkit/Unlit", "Shader \"Tool\x01kit\" {\n\n SubShader { Pass { Cull } } }", "Toolkit/Unlit.shader"},
        {"", "Shader \"Only/Parsed\" { SubShader { Pass { Blend } } }", "Only/Parsed.shader"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Shader* shader = world.New<Shader>();
        // Must come before SetScriptText, which logs the errors while it parses and needs the name
        // by then.
        shader->SetName(c.storedName);
        // Created anew for each case, so errors of an earlier text cannot satisfy the checks of
        // this one.
        LogCapture log;
        EXPECT_FALSE(shader->SetScriptText(c.text));
        // An assertion, because the loop below would pass without checking anything if the log
        // were empty.
        ASSERT_GE(log.CountContaining(std::string("Shader error in '") + c.file + "': "), 1);
        // Goes through all captured entries, so a message without a line or with another instance
        // ID fails the test even if a correct one is there too.
        for (const LogCapture::Entry& entry : log.Entries())
        {
            EXPECT_NE(entry.message.find(" at line "), std::string::npos) << entry.message;
            EXPECT_EQ(entry.instanceID, shader->GetInstanceID());
        }
    }
    // A text that parses says nothing.
    LogCapture quiet;
    world.NewShader(FakeProgramShader("Good", "", ""));
    EXPECT_TRUE(quiet.Entries().empty());
}

TEST_F(ShaderAssetTest, NoSubShaders_PrintsTheWarningAndFallsBackToTheErrorShader)
{
    Shader* errorShader = world.InstallErrorShader(kErrorShaderText);
    ASSERT_NE(errorShader, nullptr);
    world.TakeConsole();
    // The language makes no runtime shader of a text without subshaders.
    Shader* empty = world.New<Shader>();
    // Well-formed text with a property but nothing to draw; it takes the same path as text that
    // fails to parse.
    EXPECT_FALSE(empty->SetScriptText(R"(Shader "Empty" { Properties { _X ("X", Float) = 0 } })"));
    EXPECT_FALSE(empty->IsSupported());
    const std::string console = world.TakeConsole();
    EXPECT_NE(console.find("WARNING: Shader Unsupported: 'Empty' - Setting to default shader.\n"), std::string::npos)
        << console;
    EXPECT_EQ(empty->GetRuntimeShader(), errorShader->GetRuntimeShader());
    // The name belongs to the asset and stays, although the runtime shader now comes from the
    // error shader.
    EXPECT_STREQ(empty->GetName(), "Empty");
    // It draws with the error shader's pass.
    Prismal::PropertySheet* sheet = empty->CreatePropertySheet();
    EXPECT_NE(empty->SetPass(0, 0, 0, sheet), nullptr);
    // The error shader has one subshader with one pass, so 5 is out of range and gives null
    // instead of another pass.
    EXPECT_EQ(empty->SetPass(0, 5, 0, sheet), nullptr);
    // The sheet from CreatePropertySheet is the caller's to release.
    sheet->Release();
}

TEST_F(ShaderAssetTest, SpecialPassesAndTags_AreFoundAcrossSubShadersIgnoringCase)
{
    // Only the middle subshader has shadow passes. Its tags vary the case of the key in one pass
    // and of the value in the other, and both must still be recognised.
    Shader* shader = world.NewShader(R"(Shader "Shadows" {
        SubShader { Tags { "RenderType" = "Opaque" } Pass { Program "vp" { SubProgram { "ok a" } } } }
        SubShader { Tags { "RenderType" = "Cutout" }
            Pass { Program "vp" { SubProgram { "ok b" } } }
            Pass { Tags { "LightMode" = "shadowcaster" } Program "vp" { SubProgram { "ok c" } } }
            Pass { Tags { "LIGHTMODE" = "ShadowCollector" } Program "vp" { SubProgram { "ok d" } } } }
        SubShader { Tags { "RenderType" = "Cutout" } Pass { Program "vp" { SubProgram { "ok e" } } } }
    })");
    ASSERT_TRUE(shader->IsSupported());
    Prismal::IntShader& runtime = *shader->GetRuntimeShader();
    ASSERT_EQ(runtime.subShaders.size(), 3u);
    // Index 0 of that subshader is its ordinary pass, so the caster is pass 1 and the collector
    // pass 2.
    EXPECT_EQ(shader->GetShadowCasterPass(), runtime.subShaders[1]->passes[1]);
    EXPECT_EQ(shader->GetShadowCollectorPass(), runtime.subShaders[1]->passes[2]);
    // A subshader without its own caster uses the shader's.
    EXPECT_EQ(shader->GetSubShaderSpecialPass(0), shader->GetShadowCasterPass());
    EXPECT_EQ(shader->GetSubShaderSpecialPass2(2), shader->GetShadowCollectorPass());

    const int renderType = Prismal::GetShaderTagID("RenderType");
    EXPECT_EQ(shader->FindSubShaderWithTag(renderType, Prismal::GetShaderTagID("Opaque")), 0);
    // Subshaders 1 and 2 both carry this value; the search runs from the front and stops at the
    // first match.
    EXPECT_EQ(shader->FindSubShaderWithTag(renderType, Prismal::GetShaderTagID("Cutout")), 1);
    EXPECT_EQ(shader->FindSubShaderWithTag(renderType, Prismal::GetShaderTagID("Transparent")), -1);

    // The flag is read at each call: once it is cleared, subshader 0 gets null although the shader
    // still has a caster to lend.
    runtime.subShaders[0]->castsShadows = false;
    EXPECT_EQ(shader->GetSubShaderSpecialPass(0), nullptr);
}

TEST_F(ShaderAssetTest, WrittenShader_ReadsBackBakedAndResolvesReferencesAmongItsDependencies)
{
    Shader* base = world.NewShader(FakeProgramShader("Base", "", ""));
    // Must be registered before the next shader is parsed, since its text looks up "Base" through
    // the mapper.
    world.Mapper().AddShader(base, "Base");
    Shader* user = world.NewShader(R"(Shader "User" { SubShader { Pass { Program "vp" { SubProgram { "ok u" } } } }
        Dependency "Helper" = "Base" Fallback "Base" })");
    ASSERT_TRUE(user->IsSupported());
    ASSERT_FALSE(user->IsBaked());
    // The name lookup went through the mapping and recorded the dependency.
    ASSERT_EQ(user->GetDependencies().size(), 1u);
    // The text names "Base" twice, as a dependency and as the fallback, but the list holds it
    // once.
    EXPECT_EQ(static_cast<Shader*>(user->GetDependencies()[0]), base);
    EXPECT_EQ(user->GetDependency("Helper"), base);
    EXPECT_EQ(user->GetDependency("Missing"), nullptr);

    Shader* copy = world.New<Shader>();
    // The copy goes through the stored form, which is what makes it baked; the shader it was
    // written from is not.
    ReadStoredBytes(*copy, StoredBytesOf(*user));
    EXPECT_TRUE(copy->IsBaked());
    ASSERT_EQ(copy->GetDependencies().size(), 1u);

    // A baked shader finds names among its dependencies only, old names included.
    std::vector<PPtr<Shader>> dependencies = copy->GetDependencies();
    // The last argument says whether the asking shader is baked. With true, the list is searched
    // and the mapper is left out.
    EXPECT_EQ(Shader::FindReferencedShader("Base", dependencies, true), base);
    EXPECT_EQ(Shader::FindReferencedShader("Other", dependencies, true), nullptr);
    Shader* decal = world.NewShader(FakeProgramShader("Decal", "", ""));
    std::vector<PPtr<Shader>> withDecal = {PPtr<Shader>(decal)};
    // This shader was not added to the mapper by the test. It is found because " Decal" translates
    // to "Decal", the name of a shader in the list.
    EXPECT_EQ(Shader::FindReferencedShader(" Decal", withDecal, true), decal);
    // Not baked: the mapping answers and the list grows once.
    std::vector<PPtr<Shader>> grown;
    // The first call adds the shader to the empty list; the second finds the same one and adds
    // nothing.
    EXPECT_EQ(Shader::FindReferencedShader("Base", grown, false), base);
    EXPECT_EQ(Shader::FindReferencedShader("Base", grown, false), base);
    EXPECT_EQ(grown.size(), 1u);
}

TEST_F(ShaderAssetTest, ReloadAll_ParsesEveryShaderAgainExceptTheErrorShader)
{
    Shader* errorShader = world.InstallErrorShader(kErrorShaderText);
    ASSERT_NE(errorShader, nullptr);
    // Kept to prove that this same object survives both unloading and reloading.
    Prismal::IntShader* shared = errorShader->GetRuntimeShader();
    Shader* shader = world.NewShader(FakeProgramShader("Reloaded", "", ""));
    // Created before the unload, so it has to cope with its shader's runtime shader being replaced
    // underneath it.
    Material* material = Material::CreateMaterial(shader, 0);

    std::vector<int> unloaded;
    Shader::UnloadAll(unloaded);
    // Both shaders are listed, the error shader too, although its runtime shader stays in place.
    EXPECT_EQ(unloaded.size(), 2u);
    // Between UnloadAll and ReloadAll the pointer is null and the shader is marked for parsing.
    // The list filled here is what ReloadAll needs to bring it back.
    EXPECT_EQ(shader->GetRuntimeShader(), nullptr);
    EXPECT_TRUE(shader->NeedsParsing());
    EXPECT_EQ(errorShader->GetRuntimeShader(), shared);

    Shader::ReloadAll(unloaded);
    ASSERT_NE(shader->GetRuntimeShader(), nullptr);
    EXPECT_TRUE(shader->IsSupported());
    // Other shaders may be borrowing this object, so replacing it would leave them with a dangling
    // pointer.
    EXPECT_EQ(errorShader->GetRuntimeShader(), shared);
    // The material draws through the new runtime shader.
    EXPECT_NE(material->SetPass(0, 0), nullptr);

    // The device's resource reload parses them too: their programs are made again.
    const int programsBefore = device.createdPrograms;
    GpuResourceReloadHooks reload;
    AddShaderReloads(reload);
    // Declared after the hooks it refers to, so it goes away before they do.
    const GpuResourceReloadLink reloadLink(reload);
    ReloadGpuResources(kReloadShaders);
    EXPECT_NE(shader->GetRuntimeShader(), nullptr);
    EXPECT_GT(device.createdPrograms, programsBefore);
}

TEST_F(ShaderAssetTest, GlobalMaximumLOD_ReselectsSubShadersOnlyWhenItChanges)
{
    Shader* shader = world.NewShader(R"(Shader "Lod" {
        SubShader { LOD 300 Pass { Program "vp" { SubProgram { "ok high" } } } }
        SubShader { LOD 100 Pass { Program "vp" { SubProgram { "ok low" } } } } })");
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    // 300 is above the limit of 200 and 100 is not, so the choice moves from the first subshader
    // to the second.
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
    // The same level again changes nothing, even where a subshader was picked by hand.
    shader->GetRuntimeShader()->activeSubShader = 0;
    Shader::SetGlobalMaximumLOD(200);
    // A new selection under the limit of 200 would have given 1; the 0 set by hand shows that none
    // was made.
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    // The limit is global, so it is lifted again here and does not reach shaders of later tests.
    Shader::SetGlobalMaximumLOD(Prismal::kNoShaderLODLimit);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
}

TEST_F(ShaderAssetTest, ErrorFallbacks_SwitchRecordedShadersToTheErrorShaderAfterTheFrame)
{
    Shader* errorShader = world.InstallErrorShader(kErrorShaderText);
    ASSERT_NE(errorShader, nullptr);
    // A GLSL fragment without its vertex half cannot run: the pass uses the error shader's programs.
    Shader* shader = world.NewShader(R"(Shader "HalfGlsl" { SubShader { Pass {
        Program "fp" { SubProgram { "glsl fragment" } } } } })");
    // Parsing does not notice the missing half; the shader counts as supported until a pass is
    // set.
    ASSERT_TRUE(shader->IsSupported());
    Prismal::PropertySheet* sheet = shader->CreatePropertySheet();
    // Setting the pass is what finds the failure and records the shader, by instance ID.
    shader->SetPass(0, 0, 0, sheet);
    sheet->Release();
    ASSERT_EQ(Shader::GetErrorFallbacks(), std::vector<int>{shader->GetInstanceID()});

    Shader::RecordErrorFallback(nullptr);
    // Until this call the shader keeps its own runtime shader; recording alone does not replace
    // it.
    Shader::ApplyErrorFallbacks();
    EXPECT_TRUE(Shader::GetErrorFallbacks().empty());
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), errorShader->GetRuntimeShader());
    // If it still asked for parsing, the next parse on demand would bring back the programs that
    // failed.
    EXPECT_FALSE(shader->NeedsParsing());
}

TEST_F(ShaderAssetTest, LoadedThreaded_DropsTheSharedRuntimeShaderUntilItIsParsedAgain)
{
    Shader* errorShader = world.InstallErrorShader(kErrorShaderText);
    ASSERT_NE(errorShader, nullptr);
    // A new shader points at the error shader's runtime shader until it is given text.
    Shader* shader = world.New<Shader>();
    EXPECT_EQ(shader->GetRuntimeShader(), errorShader->GetRuntimeShader());
    // Stores the text without parsing it, so the shader still borrows the error shader's runtime
    // shader when the next call runs.
    shader->AssignScriptText(FakeProgramShader("Threaded", "", ""));
    shader->AwakeAfterLoadThreaded();
    // Null instead of the borrowed object: a missing runtime shader tells that the text has yet to
    // be parsed.
    EXPECT_EQ(shader->GetRuntimeShader(), nullptr);
    EXPECT_TRUE(shader->NeedsParsing());

    // Parsing on demand keeps the language's current shader name as it was.
    Prismal::GetCurrentShaderName() = "Outer";
    // The current name is global to the language, and a parse on demand can happen while another
    // shader's name is set, so EnsureParsed has to put it back.
    shader->EnsureParsed();
    EXPECT_EQ(Prismal::GetCurrentShaderName(), "Outer");
    EXPECT_FALSE(shader->NeedsParsing());
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_STREQ(shader->GetName(), "Threaded");

    // A shader with its own runtime shader keeps it.
    shader->AwakeAfterLoadThreaded();
    // The same call as before now changes nothing, because the runtime shader is the shader's own
    // and not a borrowed one.
    EXPECT_FALSE(shader->NeedsParsing());
    EXPECT_TRUE(shader->IsSupported());
}
