/*
 * Pins down what the base device does by itself, using a test device that records the backend
 * calls it receives. The tests read the effect from that call list, from captured log messages or
 * from the device's builtin shader values. Several of them touch process-wide state: the texture
 * ID counter, the capabilities, the render event runner and the installed device. They put back
 * what they replace, since later tests rely on starting without it.
 */
#include "Runtime/ShaderLanguage/ParserShaderState.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

namespace
{
// This binary's only caller of CreateTextureID, so that the first ID it sees is the process's first.
TEST(GfxDeviceTests, CreateTextureID_StartsAt11AndStaysUniqueAcrossThreads)
{
    TestGfxDevice device;
    EXPECT_EQ(device.CreateTextureID(), 11);

    constexpr int kPerThread = 5000;
    std::vector<int> first;
    std::vector<int> second;
    // Each thread appends to its own vector, so the ID counter is the only thing the two threads
    // contend for.
    std::thread other([&] {
        for (int i = 0; i < kPerThread; ++i)
            second.push_back(device.CreateTextureID());
    });
    for (int i = 0; i < kPerThread; ++i)
        first.push_back(device.CreateTextureID());
    // The second vector may be read only after the join; before it, the other thread could still
    // be appending.
    other.join();

    std::set<int> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    // A duplicate ID would shrink the set below 10000. With the smallest at 12 and the largest at
    // 10011, the full count also proves that no ID was skipped.
    EXPECT_EQ(all.size(), size_t(2 * kPerThread));
    EXPECT_EQ(*all.begin(), 12);
    EXPECT_EQ(*all.rbegin(), 11 + 2 * kPerThread);
    // Interleaving may leave gaps in one thread's list, but the IDs it receives still rise.
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
}

TEST(GfxDeviceTests, Construction_SetsTheBaseFields)
{
    TestGfxDevice device;
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int slot = 0; slot < kBuiltinVectorParamCount; ++slot)
    {
        // The eight consecutive light position slots start as (1, 0, 0, 0); the remaining vectors
        // start at zero.
        const bool lightPosition = slot >= kShaderVecLightPosition0 && slot < kShaderVecLightPosition0 + 8;
        EXPECT_EQ(values.vectors[slot], Vector4f(lightPosition ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f)) << slot;
    }
    EXPECT_EQ(values.perDrawVector, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    // Until a program supplies its own indices, the shader types share one default block, so the
    // addresses are compared and not the contents.
    for (int type = 0; type < kShaderTypeCount; ++type)
        EXPECT_EQ(device.GetBuiltinParamIndices(type), &device.GetDefaultBuiltinParamIndices());
    EXPECT_FALSE(device.IsInsideFrame());
    EXPECT_FALSE(device.IsRecording());
    EXPECT_FALSE(device.IsThreadable());
    EXPECT_FALSE(device.GetInvertProjectionMatrix());
    EXPECT_EQ(device.GetBackBufferColorSurface(), nullptr);
    EXPECT_EQ(device.GetBackBufferDepthSurface(), nullptr);
    EXPECT_EQ(device.GetBackBufferDepthFormat(), kDepthFormatNone);
    EXPECT_EQ(device.GetActiveRenderTexture(), nullptr);
    EXPECT_EQ(device.GetFrameStats().screenBytes, 49152);
}

TEST(GfxDeviceTests, SetInvertProjectionMatrix_FlipsYOnlyWhenTheFlagChanges)
{
    TestGfxDevice device;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    Matrix4x4f& projection = values.matrices[kShaderMatProj];
    // Element i holds i + 1, so element 5 starts as 6 and element 13 as 14, and a changed sign is
    // easy to spot.
    for (int i = 0; i < 16; ++i)
        projection[i] = float(i + 1);

    device.SetInvertProjectionMatrix(true);
    EXPECT_TRUE(device.GetInvertProjectionMatrix());
    EXPECT_FLOAT_EQ(projection[5], -6.0f);
    EXPECT_FLOAT_EQ(projection[13], -14.0f);
    // Only the y elements change sign; the x scale must stay as it was.
    EXPECT_FLOAT_EQ(projection[0], 1.0f);
    EXPECT_FLOAT_EQ(values.vectors[kShaderVecProjectionParams].x, -1.0f);

    // The same flag again must leave the matrix alone, as a second negation would turn element 5
    // back into 6.
    device.SetInvertProjectionMatrix(true);
    EXPECT_FLOAT_EQ(projection[5], -6.0f);
    EXPECT_FLOAT_EQ(projection[13], -14.0f);

    // Clearing the flag negates the same elements once more, which restores the original matrix
    // without a saved copy.
    device.SetInvertProjectionMatrix(false);
    EXPECT_FLOAT_EQ(projection[5], 6.0f);
    EXPECT_FLOAT_EQ(projection[13], 14.0f);
    EXPECT_FLOAT_EQ(values.vectors[kShaderVecProjectionParams].x, 1.0f);
}

TEST(GfxDeviceTests, SetWorldMatrixAndType_SplitsTheTypeIntoModeAndBackface)
{
    struct Case
    {
        int type;
        const char* expected;
    };
    // The low two bits of the type are the mode and the bit worth 4 is the backface flag. Type 5 =
    // 4 + 1 gives (1, true); type 11 = 8 + 2 + 1 gives (3, false), with the 8 ignored.
    const Case cases[] = {
        {5, "SetNormalizationBackface(1, true)"},
        {2, "SetNormalizationBackface(2, false)"},
        {4, "SetNormalizationBackface(0, true)"},
        {0, "SetNormalizationBackface(0, false)"},
        {11, "SetNormalizationBackface(3, false)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        TestGfxDevice device;
        Matrix4x4f matrix;
        matrix.SetIdentity();
        // A value that the identity matrix lacks shows that the caller's matrix itself reached the
        // device.
        matrix[12] = 7.0f;
        device.SetWorldMatrixAndType(matrix, c.type);
        // The matrix has to be set first and the normalization second; the comparison covers the
        // order as well as the arguments.
        EXPECT_EQ(device.calls, (std::vector<std::string>{"SetWorldMatrix", c.expected}));
        EXPECT_FLOAT_EQ(device.world[12], 7.0f);
    }
}

TEST(GfxDeviceTests, RecordingOperations_LogThatTheDeviceDoesNotRecord)
{
    TestGfxDevice device;
    LogCapture log;
    const Prismal::ParserValue value(1.0f);
    const Prismal::ParserColor color(1.0f, 0.0f, 0.0f, 1.0f);
    device.RecordSetBlendState(nullptr, value, nullptr);
    device.RecordSetMaterial(color, color, color, color, value, nullptr);
    device.RecordSetColor(color, nullptr);
    device.RecordEnableFog(kFogLinear, value, value, value, color, nullptr);

    const std::vector<LogCapture::Entry> entries = log.Entries();
    // One entry per call is expected. The assertion stops the test here, so a wrong count is
    // reported once and not again for each entry.
    ASSERT_EQ(entries.size(), 4u);
    for (const LogCapture::Entry& entry : entries)
    {
        EXPECT_EQ(entry.message, "GfxDevice does not support recording");
        EXPECT_EQ(entry.mode, kLogModeError);
        EXPECT_EQ(entry.file, "");
    }
    // The calls end at the log message; none of them may reach the backend.
    EXPECT_TRUE(device.calls.empty());
}

TEST(GfxDeviceTests, SetShadersMainThread_IsRefusedOnAThreadableDevice)
{
    TestGfxDevice device;
    LogCapture log;
    GpuProgram* programs[kShaderTypeCount] = {};
    device.SetShadersMainThread(programs, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"});
}

TEST(GfxDeviceTests, SetInverseScale_WritesOnlyTheFourthComponent)
{
    TestGfxDevice device;
    device.SetInverseScale(0.5f);
    // The scale goes into w, while x, y and z keep the zeros from construction.
    EXPECT_EQ(device.GetBuiltinParamValues().perDrawVector, Vector4f(0.0f, 0.0f, 0.0f, 0.5f));
    device.SetInverseScale(1.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().perDrawVector, Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(GfxDeviceTests, SetMaterialProperties_KeepsCopiesOfTheLatestBlock)
{
    TestGfxDevice device;
    Vector4f values[] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    int names[] = {40, 41};
    device.SetMaterialProperties(values, 2, names, 2);
    // Changing the caller's arrays after the call would show through if the device kept pointers
    // to them.
    values[0].x = 100.0f;
    names[0] = 99;
    ASSERT_EQ(device.GetMaterialPropertyValues().size(), 2u);
    EXPECT_EQ(device.GetMaterialPropertyValues()[0], Vector4f(1, 2, 3, 4));
    EXPECT_EQ(device.GetMaterialPropertyNames()[0], 40);

    const Vector4f single[] = {{9, 9, 9, 9}};
    const int singleName[] = {7};
    // A shorter block replaces the earlier one entirely; nothing of the second entry may remain.
    device.SetMaterialProperties(single, 1, singleName, 1);
    ASSERT_EQ(device.GetMaterialPropertyValues().size(), 1u);
    EXPECT_EQ(device.GetMaterialPropertyNames()[0], 7);

    // Null arrays are accepted with zero counts and empty the stored block.
    device.SetMaterialProperties(nullptr, 0, nullptr, 0);
    EXPECT_TRUE(device.GetMaterialPropertyValues().empty());
}

TEST(GfxDeviceTests, IsRenderTargetSizeSupported_IgnoresTheFormats)
{
    GraphicsCapabilities& caps = GetGraphicsCaps();
    // The copy is by value, because the reference above leads to the shared record that the next
    // line changes.
    const GraphicsCapabilities saved = caps;
    caps.maxRenderTextureSize = 256;
    TestGfxDevice device;
    // The limit is inclusive and applies to each side: 256 x 256 fits, while 257 x 1 and 1 x 257
    // do not.
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(256, 256, kRTFormatARGBFloat, kDepthFormat24));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(257, 1, kRTFormatARGB32, kDepthFormatNone));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(1, 257, kRTFormatARGB32, kDepthFormatNone));
    caps = saved;
}

TEST(GfxDeviceTests, NativeTextures_KeepTheLastHandleOfAnID)
{
    TestGfxDevice device;
    // An ID that was never registered answers 0, so 0 cannot be told apart from a missing handle.
    EXPECT_EQ(device.FindNativeTexture(5000), 0u);
    device.SetNativeTexture(5000, 0x1234);
    device.SetNativeTexture(5000, 0x5678);
    device.SetNativeTexture(5001, 0x9);
    EXPECT_EQ(device.FindNativeTexture(5000), 0x5678u);
    EXPECT_EQ(device.FindNativeTexture(5001), 0x9u);
    // The base answers no pointer; the devices answer from the registry.
    EXPECT_EQ(device.GetNativeTexturePointer(5000), 0u);
    EXPECT_EQ(device.WrapNativeTexture(0x42), 0x42u);
}

TEST(GfxDeviceTests, BaseFrameOperations_PresentOnSubmitAndReportNoMarkers)
{
    TestGfxDevice device;
    device.SubmitFrame(0);
    EXPECT_EQ(device.calls, std::vector<std::string>{"PresentFrame"});
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_EQ(device.PlaceFrameMarker(), 0);
    EXPECT_EQ(device.PeekNextFrameMarker(), 0);
    EXPECT_EQ(device.GetDefaultRTFormat(), kRTFormatARGB32);
    EXPECT_EQ(device.GetDefaultHDRRTFormat(), kRTFormatARGBHalf);

    // The list is emptied so that the earlier PresentFrame does not appear in the next comparison.
    device.calls.clear();
    device.BeforeExternalRendering();
    device.AfterExternalRendering();
    // Cached state is dropped on both sides of the external rendering, hence two identical
    // entries.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"InvalidateState", "InvalidateState"}));
}

// The runner is set as a plain function pointer and cannot capture anything, so the events are
// collected here.
std::vector<int> s_RenderEvents;
void RecordRenderEvent(int eventID)
{
    s_RenderEvents.push_back(eventID);
}

TEST(GfxDeviceTests, RunRenderEventCallbacks_RunsThePlayersListWhenOneIsInstalled)
{
    TestGfxDevice device;
    s_RenderEvents.clear();
    device.RunRenderEventCallbacks(3);
    // With no runner installed, the event is dropped without an error.
    EXPECT_TRUE(s_RenderEvents.empty());
    SetRenderEventRunner(&RecordRenderEvent);
    device.RunRenderEventCallbacks(3);
    // The runner is process-wide, so it is removed before the result is checked.
    SetRenderEventRunner(nullptr);
    EXPECT_EQ(s_RenderEvents, std::vector<int>{3});
}

TEST(GfxDeviceTests, GlobalDevice_LendsItsBuiltinValuesToTheShaderLanguage)
{
    // This holds only if earlier tests left no device installed.
    EXPECT_FALSE(IsGfxDevice());
    {
        TestGfxDevice device;
        SetGfxDevice(&device);
        EXPECT_TRUE(IsGfxDevice());
        EXPECT_EQ(&GetGfxDevice(), &device);
        EXPECT_EQ(&GetRealGfxDevice(), &device);
        EXPECT_EQ(&GetActiveGfxDevice(), &device);
        // Comparing addresses shows that the shader language uses the device's block itself and
        // not a copy of it.
        EXPECT_EQ(&GetBuiltinShaderParamValues(), &device.GetBuiltinParamValues());
    }
    // A destroyed device is no longer the global one; the language falls back to its own block.
    EXPECT_FALSE(IsGfxDevice());
    BuiltinShaderParamValues& own = GetBuiltinShaderParamValues();
    // This marks the language's own block, so the end of the test can tell that the second device
    // did not write to it.
    own.vectors[0].x = 2.0f;
    EXPECT_FLOAT_EQ(GetBuiltinShaderParamValues().vectors[0].x, 2.0f);
    // A second device lends its own block, and the language's own stays as it was.
    TestGfxDevice second;
    SetGfxDevice(&second);
    EXPECT_EQ(&GetBuiltinShaderParamValues(), &second.GetBuiltinParamValues());
    SetGfxDevice(nullptr);
    EXPECT_EQ(&GetBuiltinShaderParamValues(), &own);
    EXPECT_FLOAT_EQ(own.vectors[0].x, 2.0f);
}
} // namespace
