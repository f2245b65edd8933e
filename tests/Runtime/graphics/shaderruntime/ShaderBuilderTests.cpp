/*
 * Builds shaders from source text on a fake device and checks what the builder keeps, shares,
 * drops and reports. Each test goes through the fixture's Build, which parses the text, records
 * diagnostics in one error list and remembers the shader for deletion. Shader lookups by name are
 * answered from a global map that a test fills itself, so a referenced shader must be registered
 * before the one that names it is built. Messages that do not reach the error list are caught from
 * the console, and many checks turn on which of the two received a message.
 */
#include "FakeShaderDevice.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/shaderruntime/ShaderBuilder.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <map>
#include <memory>
#include <optional>

using namespace Prismal;

namespace
{
// The hooks are plain functions without access to the fixture, so what they share is global and
// SetUp empties it. The map does not own its shaders.
std::map<std::string, const IntShader*> gShaders;
std::vector<std::string> gLookups;
std::string gConsole;

const IntShader* FindShader(const std::string& name, void*, bool)
{
    // Recorded before the search, so failed lookups are listed too, in the order they were asked.
    gLookups.push_back(name);
    const auto found = gShaders.find(name);
    return found == gShaders.end() ? nullptr : found->second;
}

// Appends, so the output of several builds in one test runs together. A message over 1023
// characters is cut by the buffer.
int CaptureConsole(int, const char* format, va_list args)
{
    char buffer[1024];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    gConsole += buffer;
    return 0;
}

class ShaderBuilderTests : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPrismal();
        // A full copy, because tests write straight into the global capabilities and TearDown must
        // put them back for the next test.
        caps = GetGraphicsCaps();
        gShaders.clear();
        gLookups.clear();
        gConsole.clear();
        ShaderRuntimeHooks hooks;
        hooks.findShaderByName = FindShader;
        link.emplace(hooks);
        SetConsoleHook(CaptureConsole);
    }
    void TearDown() override
    {
        SetConsoleHook(nullptr);
        link.reset();
        GetGraphicsCaps() = caps;
        // The fake device is a member, so it is still alive while the shaders release what they
        // made on it.
        for (IntShader* shader : built)
            delete shader;
    }

    // The parse tree dies on return, so tests see just the finished shader. The error list is not
    // emptied here: a test that builds twice and compares messages clears it in between.
    IntShader* Build(const std::string& text)
    {
        std::unique_ptr<ParserShader> tree;
        IntShader* shader = ParseShaderAndCreate(text.c_str(), text.size(), nullptr, false, &tree, &errors,
                                                 kPlatformGLES);
        if (shader)
            built.push_back(shader);
        return shader;
    }

    std::vector<std::string> Messages() const
    {
        // The suffix makes the severity part of each comparison, so a warning turned error fails
        // the test.
        std::vector<std::string> messages;
        for (const ShaderError& error : errors)
            messages.push_back(error.message + (error.warning ? " (warning)" : " (error)"));
        return messages;
    }

    // Declared first and therefore destroyed last, after the runtime link and the error list.
    FakeShaderDeviceScope scope;
    GraphicsCapabilities caps;
    std::optional<ShaderRuntimeLink> link;
    ShaderErrors errors;
    // Owns the shaders; a test must not delete what Build returned.
    std::vector<IntShader*> built;
};

const char* kPrograms = R"(Program "vp" { SubProgram { "ok vertex" } } Program "fp" { SubProgram { "ok fragment" } })";
}

// A shader naming itself as fallback gets a warning and loses the fallback, while a missing
// dependency is reported on the console alone. Neither stops the build.
TEST_F(ShaderBuilderTests, Defaults_FallbackAndDependencies)
{
    IntShader* shader = Build(R"(Shader "X" {
        Properties {
            _Color ("Colour", Color) = (1, 0.5, 0, 1)
            _Shininess ("Shininess", Range(0, 1)) = 0.25
            _MainTex ("Base", 2D) = "white" {}
        }
        SubShader { Pass { Blend [_SrcBlend] One } }
        Dependency "Pal" = "Missing/Shader"
        Fallback "X"
    })");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"can't fallback to the same shader name 'X' (warning)"});
    EXPECT_TRUE(shader->fallback.empty());
    EXPECT_NE(gConsole.find("Shader 'X': dependency 'Pal' shader 'Missing/Shader' not found\n"), std::string::npos);

    const PropertySheet& defaults = *shader->defaultProperties;
    EXPECT_TRUE(defaults.IsColorProperty(FastPropertyName("_Color").index));
    EXPECT_EQ(defaults.GetFloats().at(FastPropertyName("_Shininess").index), 0.25f);
    const TexEnv* env = defaults.GetTexEnv(FastPropertyName("_MainTex").index);
    ASSERT_NE(env, nullptr);
    // Compares addresses, not values: the texture entry must point at the _MainTex_ST vector
    // stored in this same sheet, or at nothing if the sheet has no such vector.
    EXPECT_EQ(env->GetScaleOffsetValue(), defaults.GetVectors().count(FastPropertyName("_MainTex_ST").index)
                                              ? &defaults.GetVectors().at(FastPropertyName("_MainTex_ST").index)
                                              : nullptr);

    // _SrcBlend is not declared: the state hashes it at draw time.
    const Pass& pass = *shader->subShaders[0]->passes[0];
    EXPECT_TRUE(pass.state.DependsOnProperties());
    EXPECT_EQ(shader->stateProperties, std::vector<int>{FastPropertyName("_SrcBlend").index});
    EXPECT_EQ(pass.propertyDependencies.count(FastPropertyName("_SrcBlend").index), 1u);
    EXPECT_NE(pass.textureCombiners, nullptr); // the support check made them
}

// A used pass is the same object as the original, not a copy, and is searched for in the first
// subshader of the named shader.
TEST_F(ShaderBuilderTests, UsePass_SplitsAtTheLastSlashAndSharesTheFirstSubshadersPasses)
{
    IntShader* other = Build(R"(Shader "Some/Shader" {
        SubShader { Pass { Name "Base" } }
        SubShader { Pass { Name "Second" } } })");
    ASSERT_NE(other, nullptr);
    gShaders["Some/Shader"] = other;
    Pass* base = other->subShaders[0]->passes[0];
    // Pass names are stored in upper case, which is why the UsePass lines below spell them that
    // way.
    ASSERT_EQ(base->name, "BASE");

    IntShader* shader = Build(R"(Shader "U" {
        SubShader { UsePass "Diffuse" }
        SubShader { UsePass "Some/Shader/SECOND" }
        SubShader { UsePass "Some/Shader/BASE" Pass { } } })");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"UsePass: unable to separate shader/passname part in 'Diffuse' (error)"});
    ASSERT_EQ(shader->subShaders.size(), 1u); // the malformed one and the one naming a second-subshader pass are gone
    ASSERT_EQ(shader->subShaders[0]->passes.size(), 2u);
    EXPECT_EQ(shader->subShaders[0]->passes[0], base);
    // One reference from each of the two shaders.
    EXPECT_EQ(base->GetRefCount(), 2);
    // 'Diffuse' has no slash and fails before any lookup. 'Some/Shader/BASE' splits into
    // 'Some/Shader' and 'BASE', so the other two lines ask for the same name.
    EXPECT_EQ(gLookups, (std::vector<std::string>{"Some/Shader", "Some/Shader"}));
}

// Pass P has no programs and cannot run without fixed function. The caster has both, so it stays,
// but a subshader left with nothing else is marked as needing a default pass.
TEST_F(ShaderBuilderTests, WithoutFixedFunction_ShadowPassesStayAndTheSubshaderNeedsADefaultPass)
{
    GetGraphicsCaps().hasFixedFunction = false;
    // The programs land inside the second pass; the closing braces after them end the pass, the
    // subshader and the shader.
    const std::string text = std::string(R"(Shader "NoFF" { SubShader {
        Pass { Name "P" }
        Pass { Name "Caster" Tags { "LightMode" = "ShadowCaster" } )") + kPrograms + " } } }";
    IntShader* shader = Build(text);
    ASSERT_NE(shader, nullptr);
    EXPECT_NE(gConsole.find("WARNING: Shader Unsupported: 'NoFF' - Pass 'P' removed.\n"), std::string::npos);
    const SubShader& subShader = *shader->subShaders[0];
    ASSERT_EQ(subShader.passes.size(), 1u);
    EXPECT_EQ(subShader.passes[0]->name, "CASTER");
    EXPECT_TRUE(subShader.needsDefaultPass);
}

// The same unsupported blend operation has two outcomes: in a Vertex pass it costs the whole
// subshader, in a VertexLMRGBM pass just that pass.
TEST_F(ShaderBuilderTests, WithFixedFunction_UnsupportedLightmapRGBMPassesGoSilently_OthersRejectTheSubshader)
{
    GetGraphicsCaps().hasBlendSub = false;
    IntShader* shader = Build(R"(Shader "FF" {
        SubShader { Pass { Tags { "LightMode" = "Vertex" } BlendOp Sub } }
        SubShader {
            Pass { Tags { "LightMode" = "VertexLMRGBM" } BlendOp Sub }
            Pass { Tags { "LightMode" = "Vertex" } } } })");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->subShaders.size(), 1u);
    EXPECT_EQ(shader->subShaders[0]->passes.size(), 1u);
    EXPECT_EQ(shader->subShaders[0]->usablePasses, 1);
    // The support check says why each pass cannot run; the removals themselves say nothing.
    EXPECT_NE(gConsole.find("Unsupported: 'FF' - Pass '' shader state not supported\n"), std::string::npos);
    EXPECT_EQ(gConsole.find("removed"), std::string::npos);
    EXPECT_EQ(gConsole.find("Has unsupported passes"), std::string::npos);
}

// With every combiner refused no subshader survives and the result is null. Fallback Off silences
// the warning about it.
TEST_F(ShaderBuilderTests, NothingLeft_WarnsUnlessFallbackOff)
{
    scope.device.refuseCombiners = true;
    EXPECT_EQ(Build(R"(Shader "None" { SubShader { Pass { } } })"), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No subshaders can run on this graphics card (warning)"});
    EXPECT_NE(gConsole.find("Unsupported: 'None' - Invalid texture combiner\n"), std::string::npos);

    errors.clear();
    EXPECT_EQ(Build(R"(Shader "None" { SubShader { Pass { } } Fallback Off })"), nullptr);
    EXPECT_TRUE(errors.empty());
    // No shader exists to hold a combiner, so failed builds must have released their own.
    EXPECT_EQ(scope.device.liveCombiners, 0);
}

// Fallback subshaders are appended after the shader's own. An unknown fallback is no failure while
// an own subshader remains.
TEST_F(ShaderBuilderTests, Fallback_AppendsCopiesSharingThePasses_AndParseErrorsBuildNothing)
{
    IntShader* diffuse = Build(R"(Shader "Diffuse" { SubShader { Pass { Name "D" } } })");
    gShaders["Diffuse"] = diffuse;
    IntShader* shader = Build(R"(Shader "F" { SubShader { Pass { } } Fallback "Diffuse" })");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->subShaders.size(), 2u);
    // The same pointer: the subshader is copied, its passes are shared.
    EXPECT_EQ(shader->subShaders[1]->passes[0], diffuse->subShaders[0]->passes[0]);

    IntShader* missing = Build(R"(Shader "G" { SubShader { Pass { } } Fallback "Nowhere" })");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->subShaders.size(), 1u);
    EXPECT_NE(gConsole.find("Shader 'G': fallback shader 'Nowhere' not found\n"), std::string::npos);

    std::unique_ptr<ParserShader> tree;
    const std::string broken = R"(Shader "B" { SubShader { } })";
    EXPECT_EQ(ParseShaderAndCreate(broken.c_str(), broken.size(), nullptr, false, &tree, &errors, kPlatformGLES),
              nullptr);
    EXPECT_TRUE(HasShaderErrors(errors));
}
