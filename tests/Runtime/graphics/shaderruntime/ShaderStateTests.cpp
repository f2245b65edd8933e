/*
 * Checks how ShaderState turns literal and property-driven values into device states, and what
 * Apply sends to a fake device. The fixture installs error-shader hooks and saves the graphics
 * capabilities, and its teardown undoes changes to that global state. Most tests set fields on a
 * state, put values in a PropertySheet, and read back descriptions, device entries or the device's
 * call log. Tests that apply a state first call GetOrCreateDeviceStates, and those needing a
 * per-value lookup also call CollectPropertyDependencies before Apply.
 */
#include "FakeShaderDevice.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/shaderruntime/ShaderState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

using namespace Prismal;

namespace
{
int Id(const char* name)
{
    return FastPropertyName(name).index;
}

// Makes a value that is looked up in a property sheet by ID, unlike ParserValue(1.0f), which
// carries its number itself.
ParserValue Prop(const char* name)
{
    ParserValue value;
    value.propertyID = Id(name);
    return value;
}

// Builds a program with a single variant compiled from the given source. The caller owns the first
// reference and must Release it; a ShaderState that accepts the program adds its own.
Program* MakeProgram(int type, const char* source, const std::vector<ParserValueParam>& values = {})
{
    ParserSubProgram parsed;
    parsed.sourceText = source;
    parsed.valueParams = values;
    Program* program = new Program(1, type);
    program->AddSubProgram(new SubProgram(parsed, nullptr, nullptr), 0);
    return program;
}

// Indexed by shader type and borrowed, not owned: the test that fills it also releases the
// programs. SetUp resets each slot to null.
Program* gErrorPrograms[kShaderTypeCount];
std::vector<int> gErrorUses;

// Copies kShaderTypeCount pointers into the caller's array of six, so that count must not exceed
// six. It reports success even when the slots are null.
bool ErrorShaderPrograms(Program* programs[6])
{
    std::copy(gErrorPrograms, gErrorPrograms + kShaderTypeCount, programs);
    return true;
}

void RecordErrorUse(int instanceID)
{
    gErrorUses.push_back(instanceID);
}

int FogModeTwo()
{
    return 2;
}

class ShaderStateTests : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPrismal();
        // A copy taken before the test body runs, so that TearDown can write it back after a test
        // has changed the global capabilities.
        caps = GetGraphicsCaps();
        gErrorUses.clear();
        std::fill(gErrorPrograms, gErrorPrograms + kShaderTypeCount, nullptr);
        ShaderRuntimeHooks hooks;
        hooks.getErrorShaderPrograms = ErrorShaderPrograms;
        hooks.recordErrorShaderUse = RecordErrorUse;
        // The link is optional so that it can be built here, once the hooks are filled in, and
        // dropped in TearDown before the other globals are restored.
        link.emplace(hooks);
        // The state values as a new pass starts them.
        state.blendSrc = ParserValue(1.0f);
        state.colorMask = ParserValue(15.0f);
        state.zWrite = ParserValue(1.0f);
        state.zTest = ParserValue(4.0f);
        state.cull = ParserValue(2.0f);
    }
    void TearDown() override
    {
        link.reset();
        GetGraphicsCaps() = caps;
        // Switched back on for the tests that follow, since one test turns this global off.
        gShaderStencilEnabled = true;
    }

    // Builds the four descriptions and returns just the stencil one. With no sheet given, literal
    // values are all it can read.
    StencilStateDesc Stencil(const PropertySheet* from = nullptr)
    {
        BlendStateDesc blend;
        DepthStateDesc depth;
        RasterStateDesc raster;
        StencilStateDesc stencil;
        state.BuildDescriptions(from, blend, depth, raster, stencil);
        return stencil;
    }

    // Declared before the state so that it is destroyed after it: members go in reverse order, and
    // the fake device is still there when the state lets go of its objects.
    FakeShaderDeviceScope scope;
    GraphicsCapabilities caps;
    std::optional<ShaderRuntimeLink> link;
    ShaderState state;
    PropertySheet sheet;
};
}

// Enum-like values lose their fraction first and are then limited to their range. A source blend
// of 12.7 becomes 12 and then 10, a write mask of -3 becomes 0, and a cull value of 7 becomes 2.
TEST_F(ShaderStateTests, Descriptions_TruncateThenClampPropertyValues)
{
    state.blendSrc = Prop("_Src");
    state.colorMask = Prop("_M");
    state.offsetFactor = ParserValue(-1.5f);
    state.offsetUnits = ParserValue(-2.7f);
    state.cull = Prop("_Cull");
    struct Case
    {
        float src, mask, cullValue;
        int srcBlend, writeMask, cullMode;
    };
    // Each row has one set of inputs and the integers expected from them. The rows cover values
    // above the range, below it and inside it; -0.9 truncates to 0 without needing the clamp.
    const Case cases[] = {
        {12.7f, -3.0f, 1.9f, 10, 0, 1},
        {4.9f, 20.0f, 7.0f, 4, 15, 2},
        {-0.9f, 7.5f, -5.0f, 0, 7, 0},
    };
    for (const Case& c : cases)
    {
        sheet.SetFloat(Id("_Src"), c.src);
        sheet.SetFloat(Id("_M"), c.mask);
        sheet.SetFloat(Id("_Cull"), c.cullValue);
        BlendStateDesc blend;
        DepthStateDesc depth;
        RasterStateDesc raster;
        StencilStateDesc stencil;
        state.BuildDescriptions(&sheet, blend, depth, raster, stencil);
        EXPECT_EQ(blend.srcBlend, c.srcBlend) << c.src;
        EXPECT_EQ(blend.renderTargetWriteMask, c.writeMask) << c.mask;
        EXPECT_EQ(raster.cullMode, c.cullMode) << c.cullValue;
        // -2.7 is cut toward zero; rounding down would give -3. The slope factor next to it stays
        // a float and keeps its -1.5.
        EXPECT_EQ(raster.depthBias, -2);
        EXPECT_FLOAT_EQ(raster.slopeScaledDepthBias, -1.5f);
        EXPECT_TRUE(depth.depthWrite);
        EXPECT_EQ(depth.depthFunc, 4);
    }
    // A property no sheet holds reads 0.
    state.zTest = Prop("_NoSuchZTest");
    BlendStateDesc blend;
    DepthStateDesc depth;
    RasterStateDesc raster;
    StencilStateDesc stencil;
    state.BuildDescriptions(&sheet, blend, depth, raster, stencil);
    EXPECT_EQ(depth.depthFunc, 0);
}

TEST_F(ShaderStateTests, Stencil_TheGeneralGroupGoesToTheFacesThatAreDrawn)
{
    state.stencil.comp = ParserValue(3.0f); // Equal
    state.stencil.pass = ParserValue(2.0f); // Replace
    struct Case
    {
        float cull;
        int front, back;
    };
    // Cull 1 leaves the front face at the default comparison 8 and gives the group to the back,
    // cull 2 does the reverse, and cull 0 gives it to both faces.
    const Case cases[] = {{1.0f, 8, 3}, {0.0f, 3, 3}, {2.0f, 3, 8}};
    for (const Case& c : cases)
    {
        state.cull = ParserValue(c.cull);
        const StencilStateDesc desc = Stencil();
        EXPECT_TRUE(desc.stencilEnable);
        EXPECT_EQ(desc.stencilFuncFront, c.front) << c.cull;
        EXPECT_EQ(desc.stencilFuncBack, c.back) << c.cull;
        // The operation must travel with the comparison: a face that got Equal (3) also has
        // Replace (2), and a face left at the default has 0.
        EXPECT_EQ(desc.stencilPassOpFront, c.front == 3 ? 2 : 0) << c.cull;
    }

    // A front group of its own, with out-of-range values clamped.
    ShaderState own;
    // The general group is untouched here. The front comparison 12 is limited to 8 and the
    // depth-fail operation 9 to 7, while the back face stays at 8. The stencil is still enabled
    // although both comparisons end up as 8.
    own.cull = ParserValue(2.0f);
    own.stencilFront.comp = ParserValue(12.0f);
    own.stencilFront.zFail = ParserValue(9.0f);
    BlendStateDesc blend;
    DepthStateDesc depth;
    RasterStateDesc raster;
    StencilStateDesc desc;
    own.BuildDescriptions(nullptr, blend, depth, raster, desc);
    EXPECT_TRUE(desc.stencilEnable);
    EXPECT_EQ(desc.stencilFuncFront, 8);
    EXPECT_EQ(desc.stencilZFailOpFront, 7);
    EXPECT_EQ(desc.stencilFuncBack, 8);
}

TEST_F(ShaderStateTests, Stencil_MasksAloneLeaveItOff_AndKeepTheirLowEightBits)
{
    // This literal is 496. Keeping the low eight bits gives 0xF0, or 240, where a clamp would have
    // given 255. The write mask 15.9 is truncated to 15.
    state.stencilReadMask = ParserValue(0x1F0.0p0f);
    state.stencilWriteMask = ParserValue(15.9f);
    const StencilStateDesc desc = Stencil();
    EXPECT_FALSE(desc.stencilEnable);
    EXPECT_EQ(desc.readMask, 0xF0);
    EXPECT_EQ(desc.writeMask, 15);
    // A property-driven comparison is never the default group, whatever its value.
    state.stencil.comp = Prop("_StencilComp");
    sheet.SetFloat(Id("_StencilComp"), 8.0f);
    EXPECT_TRUE(Stencil(&sheet).stencilEnable);
}

// The ID list passed in is also an output: it starts with the shader's declared properties and
// gains the undeclared ones that the state reads.
TEST_F(ShaderStateTests, Dependencies_OnlyUndeclaredUserPropertiesMakeTheStateHash)
{
    PropertySheet defaults;
    defaults.SetFloat(Id("_Declared"), 1.0f);
    std::vector<int> shaderIDs = {Id("_Declared")};

    state.CollectPropertyDependencies(&defaults, shaderIDs);
    EXPECT_FALSE(state.DependsOnProperties());
    EXPECT_TRUE(state.GetDependentProperties().empty());

    // Two fields read the same property, yet it must appear once in the dependency list.
    state.blendSrc = Prop("_Declared");
    state.blendDst = Prop("_Declared");
    state.zTest = Prop("_Time"); // built-in: read, never a dependency
    state.alphaTestRef = Prop("_Cutoff"); // read at every Apply instead
    state.CollectPropertyDependencies(&defaults, shaderIDs);
    // A declared property is listed as a dependency but does not by itself make the state depend
    // on properties; the default sheet already has a value for it.
    EXPECT_FALSE(state.DependsOnProperties());
    EXPECT_EQ(state.GetDependentProperties(), std::vector<int>{Id("_Declared")});

    // One undeclared property is enough to flip the answer. Collecting again must not repeat
    // _Declared in either list.
    state.stencilBack.fail = Prop("_Undeclared");
    state.CollectPropertyDependencies(&defaults, shaderIDs);
    EXPECT_TRUE(state.DependsOnProperties());
    EXPECT_EQ(state.GetDependentProperties(), (std::vector<int>{Id("_Declared"), Id("_Undeclared")}));
    EXPECT_EQ(shaderIDs, (std::vector<int>{Id("_Declared"), Id("_Undeclared")}));
}

// Compares the whole call log, so an added, missing or reordered device call fails the test.
TEST_F(ShaderStateTests, Apply_SendsFogProgramsLightingColourThenTheFourStates)
{
    state.lighting = true;
    state.color = ParserColor(0.25f, 0.5f, 0.75f, 1.0f);
    state.alphaTestRef = Prop("_Cutoff");
    state.stencilRef = ParserValue(3.9f);
    sheet.SetFloat(Id("_Cutoff"), 0.5f);
    // Creates the entry whose state objects Apply binds below; the test compares the bound blend
    // object with entry 0.
    state.GetOrCreateDeviceStates(0, GetGlobalProperties());

    // The result is null because no vertex program is set, so there are no channels to return.
    EXPECT_EQ(state.Apply(0, &sheet, 0), nullptr);
    const std::vector<std::string> expected = {"DisableFog",    "SetShadersMainThread", "SetFFLighting(on)",
                                               "SetMaterial",   "SetColor",             "SetBlendState",
                                               "SetDepthState", "SetRasterState",       "SetStencilState"};
    EXPECT_EQ(scope.device.calls, expected);
    EXPECT_EQ(scope.device.boundBlend, state.GetDeviceStates()[0].blend);
    EXPECT_FLOAT_EQ(scope.device.boundAlphaRef, 0.5f);
    // The reference value is truncated like the others: 3.9 is sent as 3.
    EXPECT_EQ(scope.device.boundStencilRef, 3);
    EXPECT_FLOAT_EQ(scope.device.lastColor[2], 0.75f);

    // Unlit, no vertex program: no material. Global fog mode through the hook;
    // the stencil switch off leaves the stencil alone.
    scope.device.calls.clear();
    state.lighting = false;
    // -1 means the pass sets no fog mode of its own, so Apply asks the getGlobalFogMode hook and
    // gets 2.
    state.fogMode = -1;
    // Starts from the hooks already installed, so the fixture's error-shader hooks stay in place
    // next to the fog one.
    ShaderRuntimeHooks hooks = GetShaderRuntimeHooks();
    hooks.getGlobalFogMode = FogModeTwo;
    // A local, so it is destroyed when the test body ends, before TearDown resets the fixture's
    // own link. The two links must end in that nested order.
    const ShaderRuntimeLink withFog(hooks);
    gShaderStencilEnabled = false;
    state.Apply(0, &sheet, 0);
    const std::vector<std::string> unlit = {"EnableFog",    "SetShadersMainThread", "SetFFLighting(off)", "SetColor",
                                            "SetBlendState", "SetDepthState",       "SetRasterState"};
    EXPECT_EQ(scope.device.calls, unlit);
    EXPECT_EQ(scope.device.fogMode, 2);
}

TEST_F(ShaderStateTests, Apply_LiteralStatesUseTheCallersKeyOrTheFirstEntry_PropertyStatesHashTheirValues)
{
    state.GetOrCreateDeviceStates(0, GetGlobalProperties());
    std::vector<int> none;
    state.CollectPropertyDependencies(nullptr, none);
    EXPECT_FALSE(state.DependsOnProperties());
    state.Apply(12345, &sheet, 0); // an unknown key: the first entry
    EXPECT_EQ(state.GetDeviceStates().size(), 1u);
    EXPECT_EQ(scope.device.boundBlend, state.GetDeviceStates()[0].blend);

    ShaderState driven;
    driven.blendSrc = Prop("_SrcBlend");
    driven.colorMask = ParserValue(15.0f);
    // Makes the first entry from the global properties. It is counted in the sizes below, so the
    // first property value applied brings the list to two.
    driven.GetOrCreateDeviceStates(0, GetGlobalProperties());
    std::vector<int> ids;
    driven.CollectPropertyDependencies(nullptr, ids);
    ASSERT_TRUE(driven.DependsOnProperties());

    sheet.SetFloat(Id("_SrcBlend"), 5.0f);
    driven.Apply(0, &sheet, 0);
    // Kept so that the end of the test can show that going back to 5 binds this very object, not
    // an equal new one.
    const BlendStateObject* five = scope.device.boundBlend;
    EXPECT_EQ(five->sourceState.srcBlend, 5);
    driven.Apply(0, &sheet, 0); // unchanged values: the same entry
    EXPECT_EQ(driven.GetDeviceStates().size(), 2u);
    sheet.SetFloat(Id("_SrcBlend"), 10.0f);
    driven.Apply(0, &sheet, 0);
    EXPECT_EQ(driven.GetDeviceStates().size(), 3u);
    EXPECT_EQ(scope.device.boundBlend->sourceState.srcBlend, 10);
    sheet.SetFloat(Id("_SrcBlend"), 5.0f);
    driven.Apply(0, &sheet, 0);
    EXPECT_EQ(driven.GetDeviceStates().size(), 3u);
    EXPECT_EQ(scope.device.boundBlend, five);
}

// A program can be set and still have no variant to draw with. In that case both the vertex and
// the fragment stage are replaced by the error shader's, and the instance ID is reported.
TEST_F(ShaderStateTests, Programs_GlslFragmentWithoutVertexDrawsWithTheErrorShader)
{
    Program* errorVertex = MakeProgram(1, "ok error vertex");
    Program* errorFragment = MakeProgram(2, "glsl error fragment");
    gErrorPrograms[kShaderVertex] = errorVertex;
    gErrorPrograms[kShaderFragment] = errorFragment;

    Program* fragment = MakeProgram(2, "glsl fragment");
    Program* emptyVertex = new Program(0, 1);
    emptyVertex->SetGpuProgramID(1); // runs, but has no variant
    state.SetProgram(kShaderVertex, emptyVertex);
    state.SetProgram(kShaderFragment, fragment);
    state.GetOrCreateDeviceStates(0, GetGlobalProperties());
    const ChannelAssigns* channels = state.Apply(0, &sheet, 77);
    // The channels must come from the program actually bound, which is the error vertex program,
    // not the one set on the state.
    EXPECT_EQ(channels, &errorVertex->GetSubProgram(0)->GetChannels());
    EXPECT_EQ(scope.device.boundPrograms[kShaderVertex], errorVertex->GetSubProgram(0)->GetGpuProgram());
    EXPECT_EQ(scope.device.boundPrograms[kShaderFragment], errorFragment->GetSubProgram(0)->GetGpuProgram());
    EXPECT_EQ(gErrorUses, std::vector<int>{77});

    // A vertex program without a fragment program draws with its own.
    ShaderState own;
    Program* vertex = MakeProgram(1, "glsl vertex");
    own.SetProgram(kShaderVertex, vertex);
    own.GetOrCreateDeviceStates(0, GetGlobalProperties());
    EXPECT_EQ(own.Apply(0, &sheet, 5), &vertex->GetSubProgram(0)->GetChannels());
    EXPECT_EQ(scope.device.boundPrograms[kShaderVertex], vertex->GetSubProgram(0)->GetGpuProgram());
    // Still the single 77 from the first Apply: drawing instance 5 with its own vertex program
    // reports no error use.
    EXPECT_EQ(gErrorUses, std::vector<int>{77});

    // Gives up the references from creation. The two states still hold theirs on the programs set
    // on them until they are destroyed.
    for (Program* program : {errorVertex, errorFragment, fragment, emptyVertex, vertex})
        program->Release();
}

// The count goes from 1 to 2 on SetProgram and back to 1 on ReleasePrograms. The return value is
// the mask of vertex channels the program needs, and 0 for a refused or null program.
TEST_F(ShaderStateTests, SetProgram_HoldsAReference_AndRefusesAProgramThatCannotRun)
{
    Program* runs = MakeProgram(1, "ok");
    Program* refused = MakeProgram(2, "bad");
    EXPECT_EQ(state.SetProgram(kShaderVertex, runs), 1u << kShaderChannelVertex);
    EXPECT_EQ(runs->GetRefCount(), 2);
    EXPECT_EQ(state.SetProgram(kShaderFragment, refused), 0u);
    EXPECT_EQ(state.SetProgram(kShaderGeometry, nullptr), 0u);
    EXPECT_EQ(state.GetProgram(kShaderFragment), nullptr);
    // The refused fragment program leaves its slot null, but the state remembers the refusal and
    // reports itself unsupported.
    EXPECT_FALSE(state.IsSupported());
    state.ReleasePrograms();
    EXPECT_EQ(runs->GetRefCount(), 1);
    runs->Release();
    refused->Release();
}

TEST_F(ShaderStateTests, Apply_OnAThreadableDeviceFillsTheChosenVariantsValues)
{
    scope.device.SetThreadable(true);
    Program* vertex = MakeProgram(1, "ok", {{"_Tint", 0, 0, 4}});
    state.SetProgram(kShaderVertex, vertex);
    state.GetOrCreateDeviceStates(0, GetGlobalProperties());
    sheet.SetVectorXYZW(Id("_Tint"), 1.0f, 2.0f, 3.0f, 4.0f);
    state.Apply(0, &sheet, 0);
    // Second in the log, in the place SetShadersMainThread has on a device that is not threadable.
    EXPECT_EQ(scope.device.calls[1], "SetShadersThreadable");
    // Four floats of four bytes each. This is an ASSERT because the memcpy below reads 16 bytes
    // and must not run on a shorter buffer.
    ASSERT_EQ(scope.device.lastValues.size(), 16u);
    float values[4];
    std::memcpy(values, scope.device.lastValues.data(), sizeof(values));
    EXPECT_EQ(values[2], 3.0f);
    vertex->Release();
}

TEST_F(ShaderStateTests, IsSupported_ChecksTheBlendOfTheFirstEntryAgainstTheCapabilities)
{
    struct Case
    {
        float src, dst, srcAlpha, dstAlpha, op;
        bool srcDstColor, separateAlpha, sub, minMax, logic;
        bool supported;
    };
    // Mostly pairs of the same blend without and with the capability it needs. The Max row has
    // subtraction enabled and still fails, so one capability does not stand in for another;
    // likewise operation 9 fails with both subtraction and min/max present.
    const Case cases[] = {
        {1, 0, 1, 0, 0, false, false, false, false, false, true},
        {3, 0, 3, 0, 0, false, false, false, false, false, false}, // SrcColor as its own source
        {3, 0, 3, 0, 0, true, false, false, false, false, true},
        {1, 2, 1, 2, 0, false, false, false, false, false, false}, // DstColor as destination
        {5, 10, 1, 0, 0, false, false, false, false, false, false}, // separate alpha
        {5, 10, 1, 0, 0, false, true, false, false, false, true},
        {1, 1, 1, 1, 2, false, false, false, false, false, false}, // RevSub
        {1, 1, 1, 1, 2, false, false, true, false, false, true},
        {1, 1, 1, 1, 4, false, false, true, false, false, false}, // Max
        {1, 1, 1, 1, 4, false, false, false, true, false, true},
        {1, 1, 1, 1, 9, false, false, true, true, false, false}, // a logic operation
        {1, 1, 1, 1, 9, false, false, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        GraphicsCapabilities& gfx = GetGraphicsCaps();
        gfx.hasSrcDstColorBlendFactors = c.srcDstColor;
        gfx.hasSeparateAlphaBlend = c.separateAlpha;
        gfx.hasBlendSub = c.sub;
        gfx.hasBlendMinMax = c.minMax;
        gfx.hasBlendLogicOps = c.logic;
        // A new state for each row, because the check looks at the first entry and a reused state
        // would already have one from an earlier row.
        ShaderState s;
        s.blendSrc = ParserValue(c.src);
        s.blendDst = ParserValue(c.dst);
        s.blendSrcAlpha = ParserValue(c.srcAlpha);
        s.blendDstAlpha = ParserValue(c.dstAlpha);
        s.blendOp = ParserValue(c.op);
        s.blendOpAlpha = ParserValue(c.op);
        s.GetOrCreateDeviceStates(0, GetGlobalProperties());
        EXPECT_EQ(s.IsSupported(), c.supported) << c.src << " " << c.dst << " op " << c.op;
    }
}

// The hash alone must not identify an entry: the stored values have to be compared too, or the
// second pair would draw with the first pair's blend state.
TEST_F(ShaderStateTests, Apply_ValuesWhoseHashesCollideGetEntriesOfTheirOwn)
{
    state.blendSrc = Prop("_CollidingSrc");
    state.blendDst = Prop("_CollidingDst");
    state.GetOrCreateDeviceStates(0, GetGlobalProperties());
    // Must come before the search, which hashes exactly the properties collected here.
    std::vector<int> ids;
    state.CollectPropertyDependencies(nullptr, ids);
    ASSERT_TRUE(state.DependsOnProperties());

    // Two value pairs whose 32-bit hashes are equal, found by search (one
    // value alone cannot collide: the hash of four bytes is a permutation).
    using Values = std::pair<float, float>;
    // Maps each hash to the first value pair that produced it.
    std::unordered_map<int, Values> seen;
    Values first{0.0f, 0.0f};
    Values second{0.0f, 0.0f};
    // Up to 400,000 distinct pairs. With an evenly spread 32-bit hash that gives about 400,000² /
    // 2 / 2³², or roughly 18 expected collisions. Equal first and second mean that nothing has
    // been found yet.
    for (int i = 0; i < 1000 && first == second; ++i)
    {
        for (int j = 0; j < 400 && first == second; ++j)
        {
            const Values values{static_cast<float>(i) * 0.25f, static_cast<float>(j) * 0.25f};
            sheet.SetFloat(Id("_CollidingSrc"), values.first);
            sheet.SetFloat(Id("_CollidingDst"), values.second);
            // emplace leaves an existing element alone, so on a collision the iterator points at
            // the earlier pair with the same hash.
            const auto [at, added] =
                seen.emplace(ComputeFloatPropertiesHash(state.GetDependentProperties(), &sheet), values);
            if (!added)
            {
                first = at->second;
                second = values;
            }
        }
    }
    ASSERT_NE(first, second) << "no colliding pair found";

    for (const Values& values : {first, second})
    {
        sheet.SetFloat(Id("_CollidingSrc"), values.first);
        sheet.SetFloat(Id("_CollidingDst"), values.second);
        state.Apply(0, &sheet, 0);
    }
    // The entry made at the start plus one for each pair, even though the last two share a key.
    ASSERT_EQ(state.GetDeviceStates().size(), 3u);
    EXPECT_EQ(state.GetDeviceStates()[1].key, state.GetDeviceStates()[2].key);
    // Applying the first pair again finds its own entry, not the second's.
    sheet.SetFloat(Id("_CollidingSrc"), first.first);
    sheet.SetFloat(Id("_CollidingDst"), first.second);
    state.Apply(0, &sheet, 0);
    EXPECT_EQ(state.GetDeviceStates().size(), 3u);
    EXPECT_EQ(scope.device.boundBlend, state.GetDeviceStates()[1].blend);

    // A NaN value finds its own entry again instead of adding one per draw.
    sheet.SetFloat(Id("_CollidingSrc"), std::numeric_limits<float>::quiet_NaN());
    state.Apply(0, &sheet, 0);
    state.Apply(0, &sheet, 0);
    // Two applies add one entry, taking three to four. NaN is not equal to itself, so a lookup
    // using float equality would miss and reach five.
    EXPECT_EQ(state.GetDeviceStates().size(), 4u);
}
