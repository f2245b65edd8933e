/*
 * Exercises the runtime shader classes from the inside out: queue names and pass tags, then
 * subshaders, the choice among them by level of detail, and finally what a pass does when it is
 * applied. Shaders are put together by hand from passes and tags, without parsing any source. Tags
 * have no effect until ParseTags or SelectSubShaderByLOD has read them, so tests change tags first
 * and call those afterwards. The fixture supplies a fake device and a log capture, and grab passes
 * go through hook functions that count into one global record.
 */
#include "FakeShaderDevice.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Prismal;

namespace
{
// Names and values are both turned into tag IDs, so the map holds pairs of integers and no text.
void Tag(ParserTagMap& tags, const char* name, const char* value)
{
    tags[GetShaderTagID(name)] = GetShaderTagID(value);
}

// Null leaves the pass untagged, which is not the same as an unknown light mode. The caller gets
// the one reference.
Pass* LightModePass(const char* lightMode)
{
    Pass* pass = new Pass(kPassNormal);
    if (lightMode)
        Tag(pass->tags, "LightMode", lightMode);
    return pass;
}

// The tags are set but not read yet; the caller parses and owns the result.
SubShader* MakeSubShader(std::initializer_list<const char*> lightModes, int lod = 0)
{
    SubShader* subShader = new SubShader();
    subShader->lod = lod;
    for (const char* mode : lightModes)
    {
        Pass* pass = LightModePass(mode);
        subShader->AddPass(pass);
        // AddPass took a reference of its own, so the one from creation is given up and the pass
        // lives as long as its subshaders hold it.
        pass->Release();
    }
    return subShader;
}

// The hooks are plain functions with no context argument, so what they count has to sit in a
// global.
struct GrabLog
{
    int taken = 0;
    int givenBack = 0;
    int grabs = 0;
    std::vector<int> boundNames;
    bool camera = true;
};
GrabLog gGrab;
// Only the addresses matter: they are distinct non-null handles that nobody looks inside.
int gTextures[16];

bool HasCamera()
{
    return gGrab.camera;
}
void* TakeTexture()
{
    // Wraps after 16, so handles are distinct as long as a test takes no more than that.
    return &gTextures[gGrab.taken++ % 16];
}
void GiveBack(void*)
{
    ++gGrab.givenBack;
}
void Grab(void*)
{
    ++gGrab.grabs;
}
void Bind(void*, int nameID)
{
    gGrab.boundNames.push_back(nameID);
}

class RuntimeShaderTests : public testing::Test
{
protected:
    void SetUp() override { InitPrismal(); }
    // The limit is global and would otherwise reach into the next test.
    void TearDown() override { SetGlobalMaximumShaderLOD(kNoShaderLODLimit); }

    FakeShaderDeviceScope scope;
    LogCapture log;
};
}

TEST_F(RuntimeShaderTests, ParseQueue_NamesWithSignedOffsets)
{
    struct Case
    {
        const char* name;
        bool ok;
        int queue;
    };
    // The offset is added to the named queue: Geometry is 2000, so "Geometry+1" is 2001, and
    // Transparent is 3000, so "Transparent -100" is 2900. Case is ignored and a space may stand
    // before the sign, but a sign without digits or letters after the name make the whole text
    // invalid.
    const Case cases[] = {
        {"overlay", true, 4000},     {"Geometry+1", true, 2001}, {"Transparent -100", true, 2900},
        {"Background", true, 1000},  {"AlphaTest-1", true, 2449}, {"Geometryx", false, 0},
        {"Alpha", false, 0},         {"Geometry+", false, 0},     {"", false, 0},
    };
    for (const Case& c : cases)
    {
        int queue = 0;
        EXPECT_EQ(ParseQueue(c.name, queue), c.ok) << c.name;
        // The queue is compared only on success; on failure the result is the false return alone.
        if (c.ok)
        {
            EXPECT_EQ(queue, c.queue) << c.name;
        }
    }
}

TEST_F(RuntimeShaderTests, PassTags_LightModeAndOptions)
{
    struct Case
    {
        const char* lightMode;
        bool lighting;
        int expected;
    };
    // Without a tag the lighting state decides between Always and Vertex. Case is ignored in tag
    // values, and an unknown value falls back to Always with a message.
    const Case cases[] = {
        {nullptr, false, kLightModeAlways}, {nullptr, true, kLightModeVertex},
        {"forwardbase", false, kLightModeForwardBase}, {"ShadowCollector", false, kLightModeShadowCollector},
        {"ForwardBaseX", false, kLightModeAlways},
    };
    for (const Case& c : cases)
    {
        Pass* pass = LightModePass(c.lightMode);
        pass->state.lighting = c.lighting;
        EXPECT_EQ(pass->ParseTags(), c.expected);
        EXPECT_EQ(pass->GetLightMode(), c.expected);
        pass->Release();
    }
    EXPECT_EQ(log.CountOf("Invalid lightMode: ForwardBaseX"), 1);

    Pass* pass = LightModePass(nullptr);
    Tag(pass->tags, "RequireOptions", "softvegetation");
    pass->ParseTags();
    EXPECT_TRUE(pass->RequiresSoftVegetation());
    pass->Release();
}

TEST_F(RuntimeShaderTests, SubShaderTags_PathFlagsShadowPassesQueueAndShadowCasting)
{
    struct Case
    {
        std::initializer_list<const char*> modes;
        int pathFlags;
    };
    // The flags add up per path: 1 vertex-lit, 2 lightmapped vertex-lit, 4 forward, 8 prepass. An
    // untagged pass gives 1 + 4 = 5, and shadow passes add nothing.
    const Case cases[] = {
        {{nullptr}, 5}, // ALWAYS only: vertex-lit and forward
        {{"Vertex", "VertexLMRGBM"}, 3},
        {{"ForwardBase", "ForwardAdd"}, 4},
        {{"PrepassBase", "ShadowCaster"}, 8},
        {{"ShadowCaster"}, 0},
    };
    for (const Case& c : cases)
    {
        SubShader* subShader = MakeSubShader(c.modes);
        subShader->ParseTags();
        EXPECT_EQ(subShader->pathFlags, c.pathFlags);
        delete subShader;
    }

    SubShader* subShader = MakeSubShader({"ForwardBase", "ShadowCaster", "ForwardAdd", "ShadowCaster"});
    // The value is arbitrary because the presence of the tag is enough. It sits on pass 2, the
    // ForwardAdd one.
    Tag(subShader->passes[2]->tags, "ShadowSupport", "anything");
    Tag(subShader->tags, "Queue", "Transparent+5");
    Tag(subShader->tags, "ForceNoShadowCasting", "TRUE");
    subShader->ParseTags();
    // Passes 1 and 3 both cast shadows; the first one found is kept.
    EXPECT_EQ(subShader->shadowCasterPass, 1);
    // -1 stands for no such pass.
    EXPECT_EQ(subShader->shadowCollectorPass, -1);
    EXPECT_TRUE(subShader->hasForwardAdd);
    EXPECT_TRUE(subShader->forwardAddShadows);
    EXPECT_EQ(subShader->renderQueue, 3005);
    EXPECT_FALSE(subShader->castsShadows);
    delete subShader;
}

TEST_F(RuntimeShaderTests, SelectSubShaderByLOD_ChoosesActiveAndPathsAndQueue)
{
    {
        IntShader shader;
        shader.subShaders = {MakeSubShader({"Vertex"}), MakeSubShader({"ForwardBase"})};
        shader.SelectSubShaderByLOD();
        EXPECT_EQ(shader.activeSubShader, 0);
        EXPECT_EQ(shader.pathSubShaders[kPathVertexLit], 0);
        EXPECT_EQ(shader.pathSubShaders[kPathForward], -1); // a better subshader already serves vertex-lit
        EXPECT_EQ(shader.renderQueue, 2000);
    }
    {
        IntShader shader;
        // With a limit of 250 the first subshader (300) is too detailed and the second (200) fits.
        shader.subShaders = {MakeSubShader({"Vertex"}, 300), MakeSubShader({"VertexLM", "ForwardBase"}, 200)};
        shader.maximumLOD = 250;
        shader.SelectSubShaderByLOD();
        EXPECT_EQ(shader.activeSubShader, 1);
        // VertexLM serves the lightmapped path only, so plain vertex-lit has no subshader.
        EXPECT_EQ(shader.pathSubShaders[kPathVertexLit], -1);
        EXPECT_EQ(shader.pathSubShaders[kPathVertexLitLightmapped], 1);
        EXPECT_EQ(shader.pathSubShaders[kPathForward], 1); // served by the same subshader, not a better one
        // Without its own limit the global one applies.
        shader.maximumLOD = -1;
        // Both 300 and 200 are above 100, so neither subshader fits.
        SetGlobalMaximumShaderLOD(100);
        shader.SelectSubShaderByLOD();
        EXPECT_EQ(shader.activeSubShader, 0); // nothing fits: the first
    }
    {
        IntShader shader;
        shader.subShaders = {MakeSubShader({nullptr}), MakeSubShader({nullptr})};
        Tag(shader.subShaders[0]->tags, "Queue", "Geometryx");
        Tag(shader.subShaders[1]->tags, "Queue", "Overlay");
        Tag(shader.subShaders[0]->tags, "IgnoreProjector", "yes");
        shader.SelectSubShaderByLOD();
        // A queue name that cannot be parsed falls back to Geometry, 2000.
        EXPECT_EQ(shader.renderQueue, 2000);
        // Once for the subshader's own queue, once for the shader's.
        EXPECT_EQ(log.CountOf("Undefined Queue: 'Geometryx'"), 2);
        // The value "yes" does not switch the option on; "TRUE" below does, once the selection has
        // run again.
        EXPECT_FALSE(shader.ignoreProjector);
        EXPECT_EQ(shader.GetSubShaderRenderQueue(1), 4000);
        EXPECT_EQ(shader.GetSubShaderRenderQueue(0), 2000);
        Tag(shader.subShaders[0]->tags, "IgnoreProjector", "TRUE");
        shader.SelectSubShaderByLOD();
        EXPECT_TRUE(shader.ignoreProjector);
        // GetTag returns the raw tag value, even one that was refused as a queue.
        EXPECT_EQ(shader.GetTag(GetShaderTagID("Queue"), false), GetShaderTagID("Geometryx"));
        EXPECT_EQ(shader.GetTag(GetShaderTagID("Nothing"), false), -1);
    }
}

TEST_F(RuntimeShaderTests, Passes_AreSharedByFallbackCopiesAndUsePass)
{
    SubShader* original = MakeSubShader({"Vertex", "ForwardBase"});
    original->passes[1]->name = "BASE";
    original->ParseTags();
    SubShader* copy = new SubShader(*original);
    EXPECT_EQ(copy->passes[0], original->passes[0]);
    EXPECT_EQ(original->passes[0]->GetRefCount(), 2);
    // A copy shares the passes but not the results of parsing: flags and queue are back at their
    // starting values until it is parsed itself.
    EXPECT_EQ(copy->pathFlags, 0);
    EXPECT_EQ(copy->renderQueue, -1);

    std::vector<Pass*> named;
    original->CollectPassesNamed("BASE", named);
    ASSERT_EQ(named.size(), 1u);
    // The original, the copy and the collected list hold one reference each, so the list's has to
    // be released by hand.
    EXPECT_EQ(named[0]->GetRefCount(), 3);
    Pass* front = new Pass(kPassNormal);
    copy->InsertPassAtFront(front);
    front->Release();
    EXPECT_EQ(copy->usablePasses, 3);
    EXPECT_EQ(copy->passes[0], front);

    delete original;
    // Deleting the original drops its reference; the copy and the list keep the pass alive.
    EXPECT_EQ(named[0]->GetRefCount(), 2);
    named[0]->Release();
    delete copy;
}

TEST_F(RuntimeShaderTests, Channels_FixedFunctionStagesFollowTheirTextureGeneration)
{
    PropertySheet sheet;
    const int reflect = FastPropertyName("_ReflectTex").index;
    const int plain = FastPropertyName("_PlainTex").index;
    // Cube reflection is computed from normals, so this stage needs the normal channel and no
    // texture coordinate.
    sheet.SetTexture(reflect, nullptr)->SetTexGenMode(kTexGenCubeReflect);
    sheet.SetTexture(plain, nullptr);
    Pass pass(kPassNormal);
    pass.state.colorMaterial = 1;
    pass.stages.resize(2);
    pass.stages[0].textureProperty = reflect;
    pass.stages[1].textureProperty = plain;
    const uint32_t mask = pass.GetChannels(&sheet);
    // Position is needed anyway, the normal comes from the reflecting stage, colour from
    // colorMaterial, and the first texture coordinate from the plain stage.
    EXPECT_EQ(mask, (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor) |
                        (1u << kShaderChannelTexCoord0));
    // Stage 1 also reads coordinate set 0, not the set with its own number.
    EXPECT_EQ(pass.channels.GetSourceForTarget(kVertexCompTexCoord0 + 1), kShaderChannelTexCoord0);

    // Explicit bindings: the generic coordinate goes to each stage without generation.
    Pass bound(kPassNormal);
    bound.stages = pass.stages;
    bound.channels.Bind(kShaderChannelTexCoord1, kVertexCompTexCoord);
    bound.GetChannels(&sheet);
    EXPECT_EQ(bound.channels.GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelNone);
    EXPECT_EQ(bound.channels.GetSourceForTarget(kVertexCompTexCoord0 + 1), kShaderChannelTexCoord1);
    // Position was not bound explicitly but is added all the same.
    EXPECT_EQ(bound.channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    // The generic target is gone once it has been spread over the stages.
    EXPECT_EQ(bound.channels.targetMap & (1u << kVertexCompTexCoord), 0u);
}

TEST_F(RuntimeShaderTests, GrabPasses_NamedOnesGrabOncePerCamera_UnnamedOnesEveryTime)
{
    // The record outlives a test, so it starts from fresh counts here.
    gGrab = GrabLog();
    ShaderRuntimeHooks hooks;
    hooks.hasCurrentCamera = HasCamera;
    hooks.takeGrabTexture = TakeTexture;
    hooks.giveBackGrabTexture = GiveBack;
    hooks.grabPixels = Grab;
    hooks.bindGrabTexture = Bind;
    const ShaderRuntimeLink link(hooks);

    Pass named(kPassGrab);
    named.grabTexture = FastPropertyName("_Refraction").index;
    Pass alsoNamed(kPassGrab);
    alsoNamed.grabTexture = named.grabTexture;
    Pass unnamed(kPassGrab);

    EXPECT_EQ(named.ApplyPass(0, nullptr, 0), nullptr);
    EXPECT_EQ(alsoNamed.ApplyPass(0, nullptr, 0), nullptr);
    // The second pass asks for the same name, so it only binds the texture that the first one
    // grabbed.
    EXPECT_EQ(gGrab.grabs, 1);
    unnamed.ApplyPass(0, nullptr, 0);
    unnamed.ApplyPass(0, nullptr, 0);
    EXPECT_EQ(gGrab.grabs, 3);
    EXPECT_EQ(gGrab.givenBack, 1); // the previous unnamed grab went back
    EXPECT_EQ(gGrab.boundNames, (std::vector<int>{named.grabTexture, named.grabTexture,
                                                  FastPropertyName("_GrabTexture").index,
                                                  FastPropertyName("_GrabTexture").index}));

    ReleaseTemporaryGrabTextures(); // the camera is done
    // One was returned earlier; the named texture and the last unnamed one make it 3.
    EXPECT_EQ(gGrab.givenBack, 3);
    named.ApplyPass(0, nullptr, 0);
    // The release ended the camera's share of the named grab, so the name is grabbed afresh.
    EXPECT_EQ(gGrab.grabs, 4);

    gGrab.camera = false;
    unnamed.ApplyPass(0, nullptr, 0);
    // Without a camera there is nothing to grab and the count stays at 4.
    EXPECT_EQ(gGrab.grabs, 4);
    // Clears what the last grabs left behind, so that it does not carry over into other tests.
    ForgetTemporaryGrabTextures();
}

TEST_F(RuntimeShaderTests, ApplyPass_NormalPassReturnsItsOwnChannelsWithoutAVertexVariant)
{
    Pass pass(kPassNormal);
    pass.channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    pass.state.GetOrCreateDeviceStates(0, nullptr);
    EXPECT_EQ(pass.ApplyPass(0, nullptr, 0), &pass.channels);
    // No program is active, so the fixed-function combiners follow the states.
    const std::vector<std::string> tail(scope.device.calls.end() - 2, scope.device.calls.end());
    // Only the last two calls are compared, which leaves the order of the earlier state calls
    // open.
    EXPECT_EQ(tail, (std::vector<std::string>{"SetStencilState", "SetTextureCombiners"}));
}

TEST_F(RuntimeShaderTests, ComputeValuesHash_FollowsTheKeyAndTheValuesTheProgramReads)
{
    ParserSubProgram parsed;
    parsed.sourceText = "ok";
    parsed.valueParams.push_back({"_HashedTint", 0, 0, 4});
    Program* program = new Program(1, 1);
    program->AddSubProgram(new SubProgram(parsed, nullptr, nullptr), 0);
    Pass pass(kPassNormal);
    pass.state.SetProgram(kShaderVertex, program);
    // The pass holds its own reference after SetProgram, so the creator's can go.
    program->Release();
    Pass other(kPassNormal);

    PropertySheet sheet;
    sheet.SetVectorXYZW(FastPropertyName("_HashedTint").index, 1, 2, 3, 4);
    const uint32_t hash = pass.ComputeValuesHash(5, &sheet);
    EXPECT_EQ(pass.ComputeValuesHash(5, &sheet), hash);
    EXPECT_NE(pass.ComputeValuesHash(6, &sheet), hash);
    EXPECT_NE(other.ComputeValuesHash(5, &sheet), hash); // another pass
    sheet.SetFloat(FastPropertyName("_NotRead").index, 9.0f);
    // The new property is not read by the program, so the hash must not move; otherwise passes
    // with equal inputs would look different.
    EXPECT_EQ(pass.ComputeValuesHash(5, &sheet), hash);
    // Only the last component changes, from 4 to 5, which is enough because the program reads all
    // four.
    sheet.SetVectorXYZW(FastPropertyName("_HashedTint").index, 1, 2, 3, 5);
    EXPECT_NE(pass.ComputeValuesHash(5, &sheet), hash);
}
