/*
 * Checks the helpers that apply blend, material, colour and fog state whose values may be literals
 * or references to properties in a sheet. The helpers take no device, so the fixture installs its
 * own as the current one. When that device is not recording, a helper looks the values up and
 * calls the plain setter with numbers; when it is recording, the Record variant gets the
 * references as they are. The device logs the name of each overridden call, so the tests can check
 * the path taken as well as the values.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/DeviceStateWithProperties.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// Records what reached it; recording can be switched on.
class PropertyStateDevice : public TestGfxDevice
{
public:
    // Sets the inherited flag that decides whether the helpers resolve values or hand the
    // references on.
    void SetRecording(bool recording) { m_IsRecording = recording; }

    void SetBlendState(const BlendStateObject* state, float alphaRef) override
    {
        calls.push_back("SetBlendState");
        blend = state;
        lastAlphaRef = alphaRef;
    }
    // The reference itself is kept, so that a test can compare it with the one passed in and see
    // that no lookup replaced it.
    void RecordSetBlendState(const BlendStateObject* state, const Prismal::ParserValue& alphaRef,
                             const Prismal::PropertySheet*) override
    {
        calls.push_back("RecordSetBlendState");
        blend = state;
        recordedAlphaRef = alphaRef;
    }
    void SetMaterial(const float ambient[4], const float diffuse[4], const float[4], const float[4],
                     float shininess) override
    {
        calls.push_back("SetMaterial");
        // The floats are copied because the arrays belong to the caller and need not outlive the
        // call.
        std::copy(ambient, ambient + 4, lastAmbient.begin());
        std::copy(diffuse, diffuse + 4, lastDiffuse.begin());
        lastShininess = shininess;
    }
    void RecordSetMaterial(const Prismal::ParserColor&, const Prismal::ParserColor&, const Prismal::ParserColor&,
                           const Prismal::ParserColor&, const Prismal::ParserValue&,
                           const Prismal::PropertySheet*) override
    {
        calls.push_back("RecordSetMaterial");
    }
    void SetColor(const float color[4]) override
    {
        calls.push_back("SetColor");
        std::copy(color, color + 4, lastColor.begin());
    }
    void RecordSetColor(const Prismal::ParserColor&, const Prismal::PropertySheet*) override
    {
        calls.push_back("RecordSetColor");
    }
    void EnableFog(const GfxFogParams& fog) override
    {
        calls.push_back("EnableFog");
        lastFog = fog;
    }
    void RecordEnableFog(int, const Prismal::ParserValue&, const Prismal::ParserValue&, const Prismal::ParserValue&,
                         const Prismal::ParserColor&, const Prismal::PropertySheet*) override
    {
        calls.push_back("RecordEnableFog");
    }
    void Clear(uint32_t flags, const float*, float depth, int stencil) override
    {
        calls.push_back("Clear");
        // The depth is scaled by 10 to keep one decimal in an integer array: 1.0 is stored as 10.
        lastClear = {int(flags), int(depth * 10), stencil};
    }

    const BlendStateObject* blend = nullptr;
    // No test here expects -1, so a setter that was not called cannot pass for one that delivered
    // a value.
    float lastAlphaRef = -1.0f;
    Prismal::ParserValue recordedAlphaRef;
    std::array<float, 4> lastAmbient{}, lastDiffuse{}, lastColor{};
    float lastShininess = -1.0f;
    GfxFogParams lastFog;
    std::array<int, 3> lastClear{};
};

Prismal::ParserValue Property(const char* name)
{
    Prismal::ParserValue value;
    // Setting the ID turns the value into a reference to that property; a ParserValue built from a
    // float is a literal.
    value.propertyID = Prismal::FastPropertyName(name).index;
    return value;
}

class DeviceStateWithPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This must come before the first helper call, since the helpers reach the device only
        // through the global pointer.
        SetGfxDevice(&device);
        sheet = new Prismal::PropertySheet();
        sheet->SetFloat(Prismal::FastPropertyName("_Cutoff").index, 0.25f);
        sheet->SetFloat(Prismal::FastPropertyName("_Red").index, 0.75f);
        sheet->SetVector(Prismal::FastPropertyName("_Tint").index, Vector4f(0.1f, 0.2f, 0.3f, 0.4f));
    }
    void TearDown() override
    {
        // The sheet is given up through Release, not delete. The global pointer is then cleared
        // before the fixture, which owns the device, is destroyed.
        sheet->Release();
        SetGfxDevice(nullptr);
    }

    PropertyStateDevice device;
    Prismal::PropertySheet* sheet = nullptr;
};
} // namespace

TEST_F(DeviceStateWithPropertiesTest, NotRecording_ResolvesLiteralsPropertiesAndMissingPropertiesAsZero)
{
    const BlendStateObject state{};
    // The three calls cover the three sources of a value: 0.25 from the sheet, 0.5 as a literal,
    // and 0 for a property that the sheet lacks.
    ApplyBlendStateWithAlphaRef(&state, Property("_Cutoff"), sheet);
    EXPECT_EQ(device.blend, &state);
    EXPECT_EQ(device.lastAlphaRef, 0.25f);
    ApplyBlendStateWithAlphaRef(&state, Prismal::ParserValue(0.5f), sheet);
    EXPECT_EQ(device.lastAlphaRef, 0.5f);
    ApplyBlendStateWithAlphaRef(&state, Property("_NotInTheSheet"), sheet);
    EXPECT_EQ(device.lastAlphaRef, 0.0f);

    // One channel from a property, a whole colour from another.
    Prismal::ParserColor ambient(0.0f, 0.0f, 1.0f, 1.0f);
    // Only red is looked up; the other channels stay literal, which gives (0.75, 0, 1, 1).
    ambient.r = Property("_Red");
    Prismal::ParserColor diffuse(9.0f, 9.0f, 9.0f, 9.0f);
    // The 9s must not reach the device, because the whole-colour reference replaces all four
    // channels.
    diffuse.wholePropertyID = Prismal::FastPropertyName("_Tint").index;
    ApplyMaterialColors(ambient, diffuse, Prismal::ParserColor(), Prismal::ParserColor(), Property("_Cutoff"), sheet);
    EXPECT_EQ(device.lastAmbient, (std::array<float, 4>{0.75f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(device.lastDiffuse, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(device.lastShininess, 0.25f);

    // A whole-colour property wins over the channels; one nobody set reads as zero.
    Prismal::ParserColor constant(0.5f, 0.5f, 0.5f, 1.0f);
    constant.wholePropertyID = Prismal::FastPropertyName("_Tint").index;
    ApplyConstantColor(constant, sheet);
    EXPECT_EQ(device.lastColor, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    // The literal 0.5 channels do not serve as a fallback: a missing whole-colour property gives
    // four zeros.
    constant.wholePropertyID = Prismal::FastPropertyName("_Absent").index;
    ApplyConstantColor(constant, sheet);
    EXPECT_EQ(device.lastColor, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));

    // The order is mode, start, end, density, colour. Start is the literal 1, end reads _Red
    // (0.75), density reads _Cutoff (0.25), and the colour's w of 0.4 comes from _Tint.
    ApplyFog(3, Prismal::ParserValue(1.0f), Property("_Red"), Property("_Cutoff"), diffuse, sheet);
    EXPECT_EQ(device.lastFog.fogMode, 3);
    EXPECT_EQ(device.lastFog.start, 1.0f);
    EXPECT_EQ(device.lastFog.end, 0.75f);
    EXPECT_EQ(device.lastFog.density, 0.25f);
    EXPECT_EQ(device.lastFog.color.w, 0.4f);

    const float clearColor[4] = {0, 0, 0, 1};
    ClearRenderTarget(3, clearColor, 1.0f, 7);
    EXPECT_EQ(device.lastClear, (std::array<int, 3>{3, 10, 7}));
    // One entry for each helper call, in order, and no Record name among them.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"SetBlendState", "SetBlendState", "SetBlendState", "SetMaterial",
                                                      "SetColor", "SetColor", "EnableFog", "Clear"}));
}

TEST_F(DeviceStateWithPropertiesTest, Recording_HandsTheReferencesOnUnresolved)
{
    device.SetRecording(true);
    const BlendStateObject state{};
    ApplyBlendStateWithAlphaRef(&state, Property("_Cutoff"), sheet);
    // Equal to a fresh reference to the same property, so the 0.25 in the sheet was not put in its
    // place.
    EXPECT_EQ(device.recordedAlphaRef, Property("_Cutoff"));
    ApplyMaterialColors(Prismal::ParserColor(), Prismal::ParserColor(), Prismal::ParserColor(), Prismal::ParserColor(),
                        Property("_Cutoff"), sheet);
    ApplyConstantColor(Prismal::ParserColor(), sheet);
    ApplyFog(1, Prismal::ParserValue(), Prismal::ParserValue(), Prismal::ParserValue(), Prismal::ParserColor(), sheet);
    // The full list is compared, so a plain setter called next to its Record variant would fail
    // here.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"RecordSetBlendState", "RecordSetMaterial", "RecordSetColor",
                                                      "RecordEnableFog"}));
}
