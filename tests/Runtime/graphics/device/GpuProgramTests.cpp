/*
 * Follows shader programs from source text to the bytes of their parameters. The first tests
 * choose a renderer kind on a globally installed recording device and check which program prefixes
 * it accepts, what text it is handed and which errors or console lines result. The parameter tests
 * then add vectors, matrices, textures and buffers, look them up by name ID and have their values
 * written from a property sheet into one packed buffer. Lookups depend on a name index that
 * additions make stale and that is rebuilt on demand.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Parameters are stored and looked up by number, so the tests translate names through the same
// table as the code they check.
int ID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

// A recording device installed as the global one, of a chosen renderer kind.
class ProgramSelectionTest : public ::testing::Test
{
protected:
    // The usability check receives only the source text, so it has to learn the renderer kind from
    // the global device.
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override { SetGfxDevice(nullptr); }

    TestGfxDevice m_Device;
};

std::vector<std::string> ErrorMessages(const CreateGpuProgramOutput& output)
{
    // The error list does not exist until something is reported; a missing one gives an empty
    // result.
    std::vector<std::string> messages;
    if (output.errors)
        for (const Prismal::ShaderError& error : *output.errors)
            messages.push_back(error.message);
    return messages;
}

struct UsabilityCase
{
    const char* source;
    int renderer;
    bool usable;
};

TEST_F(ProgramSelectionTest, CanUseGpuProgram_DecidesByPrefixAndRenderer)
{
    // "!!GLES" is also the start of "!!GLES3", so the longer prefix has to be told apart: kind 8
    // accepts the first and refuses the second, and kind 11 does the reverse. Text without a known
    // prefix, empty text and "!!error" count as usable here; they are dealt with at creation.
    const UsabilityCase cases[] = {
        {"!!GLES3#version 300 es", 11, true},
        {"!!GLES3#version 300 es", 8, false},
        {"!!GLES3#version 300 es", 10, false},
        {"!!GLES attribute", 8, true},
        {"!!GLES attribute", 10, true},
        {"!!GLES attribute", 11, false},
        {"!!ARBvp1.0 MOV", 8, false},
        {"3.0-!!ARBfp1.0", 11, false},
        {"!!GLSL void main", 8, false},
        {"vs_2_0 dcl", 11, false},
        {"sce_gs x", 8, false},
        {"vs_4_0_level_9 x", 8, false},
        {"abc", 8, true},
        {"", 11, true},
        {"!!error", 8, true},
        {"!!ARBvp1.0", 4, true},
        {"!!GLES3", 4, true},
    };
    for (const UsabilityCase& item : cases)
    {
        SCOPED_TRACE(std::string(item.source) + " on kind " + std::to_string(item.renderer));
        m_Device.SetRendererKind(item.renderer);
        EXPECT_EQ(CanUseGpuProgram(item.source), item.usable);
    }
}

TEST_F(ProgramSelectionTest, CanUseGpuProgram_AnnouncesTheRetiredATIPrograms)
{
    m_Device.SetRendererKind(8);
    // The recorder has to exist before the call, since it collects the console text printed during
    // its lifetime.
    ConsoleRecorder console;
    EXPECT_FALSE(CanUseGpuProgram("!!ATIfs1.0 x"));
    EXPECT_EQ(console.text(), "@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
}

TEST_F(ProgramSelectionTest, Creation_HandsTheTextAfterThePrefixToTheDeviceOfItsAPI)
{
    m_Device.SetRendererKind(11);
    CreateGpuProgramOutput output;
    // The result is null even though the program is accepted, so the recorded call is what proves
    // that the text was handed over.
    EXPECT_EQ(m_Device.CreateGpuProgram("!!GLES3#version 300 es\nX", output), nullptr);
    m_Device.SetRendererKind(8);
    EXPECT_EQ(m_Device.CreateGpuProgram("!!GLES attribute", output), nullptr);
    // Only the prefix is cut off. The space after "!!GLES" stays, which is why the second text
    // begins with one.
    EXPECT_EQ(m_Device.calls, (std::vector<std::string>{"CreateGlslGpuProgram(#version 300 es\nX)",
                                                        "CreateGlslGpuProgram( attribute)"}));
    EXPECT_EQ(output.errors, nullptr);
}

TEST_F(ProgramSelectionTest, Creation_OfTheOtherAPIsProgramIsSilentlyNull)
{
    ConsoleRecorder console;
    CreateGpuProgramOutput output;
    m_Device.SetRendererKind(8);
    EXPECT_EQ(m_Device.CreateGpuProgram("!!GLES3#version 300 es", output), nullptr);
    m_Device.SetRendererKind(11);
    EXPECT_EQ(m_Device.CreateGpuProgram("!!GLES attribute", output), nullptr);
    EXPECT_EQ(m_Device.CreateGpuProgram("ps_3_0 x", output), nullptr);
    // A program for another API is an expected case: it must not reach the device, report an error
    // or print anything.
    EXPECT_TRUE(m_Device.calls.empty());
    EXPECT_EQ(output.errors, nullptr);
    EXPECT_EQ(console.text(), "");
}

TEST_F(ProgramSelectionTest, Creation_ReportsErrorProgramsEmptyAndUnknownStrings)
{
    m_Device.SetRendererKind(8);
    struct Case
    {
        // A null error means that no error list may be created; an empty console string means that
        // nothing may be printed.
        const char* source;
        const char* error;
        const char* console;
    };
    // The message quotes at most the first ten characters: the long string is cut to "0123456789",
    // while "abc" appears whole.
    const Case cases[] = {
        {"!!error", nullptr, "Shader had programs with errors, disabling subshader\n"},
        {"", "Empty program string", ""},
        {"abc", "Unrecognized program string: abc ...", ""},
        {"0123456789abcdefghijklmno", "Unrecognized program string: 0123456789 ...", ""},
        {"!!ATIfs1.0", nullptr, "@TODO: found ATIfs1.0 shader; those are not supported anymore\n"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.source);
        ConsoleRecorder console;
        // A new output for each row keeps an earlier row's errors from being counted again.
        CreateGpuProgramOutput output;
        EXPECT_EQ(CreateGpuProgramFromSource(item.source, output), nullptr);
        EXPECT_EQ(console.text(), item.console);
        if (item.error)
        {
            EXPECT_EQ(ErrorMessages(output), std::vector<std::string>{item.error});
            // The list must exist before its first entry is read below.
            ASSERT_NE(output.errors, nullptr);
            // The complaint concerns the string as a whole, so it carries -1 and not a line
            // number.
            EXPECT_EQ(output.errors->begin()->line, -1);
            EXPECT_FALSE(output.errors->begin()->warning);
        }
        else
        {
            EXPECT_EQ(output.errors, nullptr);
        }
    }
}

TEST(GpuProgramParametersTest, Additions_CountTheirBlocksAndTheUsedNames)
{
    UsedPropertyNames used;
    GpuProgramParameters params;
    params.AddBufferParam(0, "_Buffer", &used);
    // Only buffers: nothing for the name index to do.
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusEmpty);
    params.AddVectorParam(3, kShaderParamFloat, 4, "_Color", -1, &used);
    // The first value parameter makes the name index stale, which the buffer before it did not.
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusDirty);
    params.AddMatrixParam(4, "_Rotation", 3, 3, -1, &used);
    params.AddTextureParam(0, -1, "_MainTex", 2, &used);
    // A second parameter of the same name counts its bytes once in the used set.
    params.AddVectorParam(9, kShaderParamFloat, 4, "_Color", -1, &used);

    // A buffer takes 4 bytes, a vector 16, a matrix 4 for its count plus 64 for its elements, and
    // a texture 80. Both "_Color" entries count here, giving 184.
    EXPECT_EQ(params.GetValuesSize(), 4 + 16 + 68 + 80 + 16);
    // The used set counts "_Color" once, so it comes to 184 - 16 = 168.
    EXPECT_EQ(used.valueBytes, 4 + 16 + 68 + 80);
    EXPECT_EQ(used.names, (std::set<int>{ID("_Buffer"), ID("_Color"), ID("_Rotation"), ID("_MainTex")}));
    // Only the two vectors and the matrix are value parameters; textures and buffers are kept
    // elsewhere.
    ASSERT_EQ(params.GetValueParams().size(), 3u);
    // The list is not sorted yet, so the matrix is still second, in the order of addition.
    const GpuProgramParameters::ValueParameter& matrix = params.GetValueParams()[1];
    EXPECT_EQ(matrix.rowCount, 3);
    EXPECT_EQ(matrix.colCount, 3);
    EXPECT_EQ(matrix.arraySize, 1);
}

TEST(GpuProgramParametersTest, BuiltinPerDrawNames_OnlyRecordTheirPlace)
{
    UsedPropertyNames used;
    GpuProgramParameters params;
    params.AddMatrixParam(7, "glstate_matrix_mvp", 4, 4, -1, &used);
    params.AddVectorParam(8, kShaderParamFloat, 4, "nexil_Scale", -1, &used);
    // These names are recognised as builtin, so they get no value block, no bytes and no entry in
    // the used set, only the index kept in the builtin parameters.
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(params.GetValuesSize(), 0);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusEmpty);
    EXPECT_TRUE(used.names.empty());
    EXPECT_EQ(params.GetBuiltinParams().matrices[0].index, 7);
    EXPECT_EQ(params.GetBuiltinParams().vector.index, 8);
}

TEST(GpuProgramParametersTest, MakeReady_SortsByNameAndFindsEitherOfTwoEqualNames)
{
    GpuProgramParameters params;
    const char* names[] = {"_Zeta", "_Alpha", "_Mid", "_Alpha"};
    for (int i = 0; i < 4; ++i)
        params.AddVectorParam(i, kShaderParamFloat, 4, names[i], -1, nullptr);
    params.MakeReady();
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusReady);
    ASSERT_EQ(params.GetNameIndex().size(), 4u);
    // Equal neighbours are allowed because "_Alpha" was added twice. The order is that of the
    // numeric IDs, which need not be alphabetical.
    for (size_t i = 1; i < params.GetNameIndex().size(); ++i)
        EXPECT_LE(params.GetNameIndex()[i - 1].nameID, params.GetNameIndex()[i].nameID);

    // The starting value 5 is one the lookup must overwrite: -1 reports that the parameter lies
    // outside any constant buffer.
    int cbIndex = 5;
    const GpuProgramParameters::ValueParameter* alpha = params.FindParam(ID("_Alpha"), &cbIndex);
    ASSERT_NE(alpha, nullptr);
    // Sorting does not promise which of the two equal names is found, so index 1 and index 3 are
    // both right.
    EXPECT_TRUE(alpha->index == 1 || alpha->index == 3);
    EXPECT_EQ(cbIndex, -1);
    EXPECT_EQ(params.FindParam(ID("_Zeta"))->index, 0);
    EXPECT_EQ(params.FindParam(ID("_NotThere")), nullptr);

    // Adding again makes the list dirty; a lookup makes it ready before it reads the index.
    params.AddVectorParam(4, kShaderParamFloat, 1, "_Beta", -1, nullptr);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusDirty);
    // No MakeReady call comes before this lookup, so it succeeds only if the lookup rebuilds the
    // index itself.
    ASSERT_NE(params.FindParam(ID("_Beta")), nullptr);
    EXPECT_EQ(params.FindParam(ID("_Beta"))->index, 4);
}

TEST(GpuProgramParametersTest, ConstantBufferMembers_AreFoundWithTheirBuffer)
{
    GpuProgramParameters params;
    // The buffer must be added before its members, which refer to it by its position, here 0.
    params.AddConstantBuffer({ID("Block"), {}, 32, 0});
    params.AddVectorParam(16, kShaderParamFloat, 4, "_InBlock", 0, nullptr);
    params.AddVectorParam(2, kShaderParamFloat, 4, "_Global", -1, nullptr);
    // A buffer index that names no buffer adds nothing.
    params.AddVectorParam(0, kShaderParamFloat, 4, "_Lost", 3, nullptr);
    int cbIndex = -1;
    const GpuProgramParameters::ValueParameter* member = params.FindParam(ID("_InBlock"), &cbIndex);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(cbIndex, 0);
    EXPECT_EQ(member->index, 16);
    EXPECT_EQ(params.FindParam(ID("_Lost")), nullptr);
    // 16 for the member and 16 for the global; the parameter with the bad buffer index adds no
    // bytes.
    EXPECT_EQ(params.GetValuesSize(), 32);
}

TEST(GpuProgramParametersTest, FindTextureParam_NeedsTheDimensionToo)
{
    GpuProgramParameters params;
    params.AddTextureParam(0, -1, "_Tex", 2, nullptr);
    params.AddTextureParam(1, -1, "_Tex", 4, nullptr);
    ASSERT_NE(params.FindTextureParam(ID("_Tex"), 4), nullptr);
    EXPECT_EQ(params.FindTextureParam(ID("_Tex"), 4)->index, 1);
    // The name exists with dimensions 2 and 4, but a lookup must match both name and dimension.
    EXPECT_EQ(params.FindTextureParam(ID("_Tex"), 3), nullptr);
}

TEST(GpuProgramParametersTest, PrepareValues_WritesTheBlocksInOrder)
{
    Prismal::PropertySheet sheet;
    sheet.SetFloat(ID("_Scalar"), 2.5f);
    sheet.SetVector(ID("_Color"), Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i + 1);
    // The sheet holds the matrix as a plain array of 16 floats, and the array's length is written
    // in front of the elements.
    sheet.SetFloatArray(ID("_Rotation"), 16, matrix);
    sheet.SetVector(ID("_InBlock"), Vector4f(9.0f, 8.0f, 7.0f, 6.0f));

    GpuProgramParameters params;
    params.AddConstantBuffer({ID("Block"), {}, 16, 0});
    params.AddVectorParam(5, kShaderParamFloat, 1, "_Scalar", -1, nullptr);
    params.AddVectorParam(0, kShaderParamFloat, 4, "_InBlock", 0, nullptr);
    params.AddMatrixParam(6, "_Rotation", 3, 3, -1, nullptr);
    params.AddTextureParam(0, -1, "_MainTex", 2, nullptr);
    params.AddBufferParam(1, "_Buffer", nullptr);
    params.AddVectorParam(7, kShaderParamFloat, 4, "_Color", -1, nullptr);

    // The 0xCD fill makes bytes that were never written stand out from zeros that were.
    std::vector<uint8_t> buffer(static_cast<size_t>(params.GetValuesSize()), 0xCD);
    GpuProgramValueRecorder recorder;
    bool missing = false;
    uint8_t* end = params.PrepareValues(&sheet, buffer.data(), buffer.data(), &recorder, &missing);
    // The end pointer must agree exactly with the announced size, since callers allocate the
    // buffer from that number.
    ASSERT_EQ(end - buffer.data(), params.GetValuesSize());

    // The globals in list order (sorted by name ID), then the block member, the texture, the buffer.
    const std::vector<GpuProgramParameters::ValueParameter>& globals = params.GetValueParams();
    const uint8_t* at = buffer.data();
    for (const GpuProgramParameters::ValueParameter& value : globals)
    {
        SCOPED_TRACE(Prismal::FastPropertyName::GetName(value.nameID));
        if (value.nameID == ID("_Rotation"))
        {
            int32_t count = 0;
            std::memcpy(&count, at, sizeof(count));
            // The count is 16 although the parameter was declared 3 x 3: it follows the array in
            // the sheet.
            EXPECT_EQ(count, 16);
            float stored[16];
            std::memcpy(stored, at + 4, sizeof(stored));
            EXPECT_EQ(std::memcmp(stored, matrix, sizeof(stored)), 0);
            at += 68;
            continue;
        }
        float words[4];
        // The bytes are copied out because the buffer is packed and a block need not start at an
        // address aligned for its type.
        std::memcpy(words, at, sizeof(words));
        if (value.nameID == ID("_Scalar"))
        {
            EXPECT_EQ(words[0], 2.5f);
            // A single float still fills a 16-byte block, and the unused words must be zero, not
            // the fill pattern.
            EXPECT_EQ(words[1], 0.0f);
            EXPECT_EQ(words[3], 0.0f);
        }
        else
        {
            // The only other global is "_Color", whose third component is 3.
            EXPECT_EQ(words[2], 3.0f);
        }
        at += 16;
    }
    float member[4];
    std::memcpy(member, at, sizeof(member));
    EXPECT_EQ(member[0], 9.0f);
    at += 16;
    Prismal::TexEnvBinding binding;
    std::memcpy(&binding, at, sizeof(binding));
    EXPECT_EQ(binding.nameID, ID("_MainTex"));
    at += 80;
    // Starting from -1 shows that the 0 was read from the buffer, as the handle written for a
    // buffer the sheet lacks.
    int32_t handle = -1;
    std::memcpy(&handle, at, sizeof(handle));
    EXPECT_EQ(handle, 0);

    // The texture and the buffer were not in the sheet: noted as missing, with their offsets.
    EXPECT_TRUE(missing);
    ASSERT_EQ(recorder.entries.size(), 2u);
    EXPECT_EQ(recorder.entries[0].nameID, ID("_MainTex"));
    // The texture block starts after the three globals and the block member: 100 + 16 = 116 bytes
    // from the start.
    EXPECT_EQ(recorder.entries[0].offset, 16u + 68u + 16u + 16u);
    EXPECT_EQ(recorder.entries[1].source, nullptr);
}

TEST(GpuProgramParametersTest, PrepareValues_KeepsAFullMatrixBlockForShortArrays)
{
    Prismal::PropertySheet sheet;
    const float three[3] = {1.0f, 2.0f, 3.0f};
    sheet.SetFloatArray(ID("_Short"), 3, three);
    GpuProgramParameters params;
    params.AddMatrixParam(0, "_Short", 4, 4, -1, nullptr);
    params.AddVectorParam(1, kShaderParamFloat, 4, "_After", -1, nullptr);
    std::vector<uint8_t> buffer(static_cast<size_t>(params.GetValuesSize()), 0xCD);
    // Three floats still occupy the full 4 + 64 bytes. A shorter block would move "_After" and
    // make the end pointer disagree with the size.
    EXPECT_EQ(params.PrepareValues(&sheet, buffer.data(), buffer.data()) - buffer.data(), 68 + 16);
    // Whatever the sheet answered, the bytes after it up to the next block are zero, never left over.
    float block[16];
    std::memcpy(block, buffer.data() + 4, sizeof(block));
    int32_t count = 0;
    std::memcpy(&count, buffer.data(), sizeof(count));
    // The count must not exceed the 16 elements that the block has room for.
    EXPECT_LE(count, 16);
    for (int i = count; i < 16; ++i)
        EXPECT_EQ(block[i], 0.0f) << i;
}

TEST(CreateGpuProgramOutputTest, CreatesEachPartOnDemandAndOwnsIt)
{
    CreateGpuProgramOutput output;
    EXPECT_EQ(output.params, nullptr);
    EXPECT_EQ(output.channels, nullptr);
    EXPECT_FALSE(output.perFogModeParams);
    // The returned reference leads to the object that the output owns, so a parameter added
    // through it is found again below.
    output.CreateParams().AddVectorParam(0, kShaderParamFloat, 4, "_X", -1, nullptr);
    // Newly created channels start out directly wired.
    EXPECT_TRUE(output.CreateChannels().IsDirectlyWired());
    EXPECT_TRUE(output.GetOrCreateErrors().empty());
    ASSERT_NE(output.params, nullptr);
    EXPECT_EQ(output.params->GetValueParams().size(), 1u);
}
} // namespace
