/*
 * Checks how a MaterialPropertyBlock lays out its values and how colours are converted on the way
 * in and out. A block keeps rows that describe its properties and one flat float array that the
 * rows point into by offset. The fixture supplies the colour space through two callbacks, so a
 * test switches between gamma and linear by setting one variable. The last test takes the two
 * conversion functions alone, across the pieces of their curves.
 */
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"
#include "Runtime/graphics/materials/MaterialPropertyBlock.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Kept outside the fixture because the colour space source holds plain function pointers, which
// cannot reach a fixture's members.
int s_BlockColorSpace = kGammaColorSpace;
int BlockColorSpace()
{
    return s_BlockColorSpace;
}
// Linear rendering counts as supported, so a test asking for linear space is not turned down for
// lack of it.
bool BlockLinearSupported()
{
    return true;
}

// The active colour space follows s_BlockColorSpace.
class MaterialPropertyBlockTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        InitializeManagerTable();
        // The colour space is known once player settings exist; any object stands in for them.
        SetManagerInSlot(ManagerContext::kPlayerSettings,
                         Object::Produce(kCameraClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        ColorSpaceSource source;
        source.playerSettingsColorSpace = &BlockColorSpace;
        source.linearRenderingSupported = &BlockLinearSupported;
        SetColorSpaceSource(source);
        // The variable outlives a test. A test that stopped early while in linear space would
        // otherwise pass that on to the next one.
        s_BlockColorSpace = kGammaColorSpace;
    }
    void TearDown() override
    {
        // The slot and the callbacks are cleared while the object model still stands; the base
        // fixture takes that down last.
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        SetColorSpaceSource(ColorSpaceSource());
        ObjectModelFixture::TearDown();
    }

    // Copies the flat array into a vector, so one comparison covers both its length and its
    // contents.
    std::vector<float> Values() const { return std::vector<float>(block.GetValues().begin(), block.GetValues().end()); }

    MaterialPropertyBlock block;
};
} // namespace

// Offsets count floats: the first float sits at 0, the matrix fills 1 to 16, the texture takes 17
// and the second float 18, 19 values in all.
TEST_F(MaterialPropertyBlockTest, Rows_AddressTheirValuesByOffsetInTheOrderAdded)
{
    block.AddFloat(7, 2.5f);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    block.AddMatrix(8, matrix);
    block.AddTexture(9, 2, 1234);
    // The same name twice gives two rows; lookups take the first.
    block.AddFloat(7, 9.0f);

    ASSERT_EQ(block.GetProperties().size(), 4u);
    const auto& rows = block.GetProperties();
    EXPECT_EQ(rows[0].offset, 0);
    EXPECT_EQ(rows[1].offset, 1);
    EXPECT_EQ(rows[1].rows, 4);
    EXPECT_EQ(rows[1].cols, 4);
    EXPECT_EQ(rows[2].offset, 17);
    EXPECT_EQ(rows[2].texDim, 2);
    EXPECT_EQ(rows[0].texDim, 0);
    EXPECT_EQ(block.GetValues().size(), 19u);
    int id = 0;
    // A texture row keeps the bits of its integer ID in a float slot. They have to be copied out;
    // converting the float's number would give something else.
    std::memcpy(&id, &block.GetValues()[17], sizeof(id));
    EXPECT_EQ(id, 1234);

    ASSERT_NE(block.GetFloat(7), nullptr);
    EXPECT_EQ(*block.GetFloat(7), 2.5f);
    // Each matrix element holds its own index, so 15 at position 15 shows that the pointer starts
    // at the matrix and not at the float before it.
    const float* found = block.Find(8, 4, 4);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found[15], 15.0f);
    // The shape is part of the search.
    EXPECT_EQ(block.GetVector(8), nullptr);
    EXPECT_EQ(block.GetFloat(99), nullptr);
}

TEST_F(MaterialPropertyBlockTest, SetComponent_UpdatesInPlaceCreatesZeroedRowsAndRefusesOtherShapes)
{
    // The arguments are the name, the value, the number of components and the index to set. A
    // missing row is made with four zeros, then component 2 becomes 5.
    block.SetComponent(3, 5.0f, 4, 2);
    EXPECT_EQ(Values(), (std::vector<float>{0.0f, 0.0f, 5.0f, 0.0f}));
    block.SetComponent(3, 6.0f, 4, 0);
    EXPECT_EQ(Values(), (std::vector<float>{6.0f, 0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(block.GetProperties().size(), 1u);

    LogCapture log;
    // The name already holds four components, so setting it as a single float logs one message and
    // leaves both rows and values alone.
    block.SetFloat(3, 1.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "The material property is different from already stored property.");
    EXPECT_EQ(Values(), (std::vector<float>{6.0f, 0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(block.GetProperties().size(), 1u);
}

TEST_F(MaterialPropertyBlockTest, Colours_AreStoredLinearInLinearSpaceAndReadBackInGamma)
{
    s_BlockColorSpace = kLinearColorSpace;
    ASSERT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    block.AddColor(1, ColorRGBAf{1.0f, 1.0f, 1.0f, 0.5f});
    // 1 maps to 1 on the curve, and adding a whole colour leaves alpha unconverted.
    EXPECT_EQ(Values(), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.5f}));

    block.AddColor(2, ColorRGBAf{0.5f, 0.25f, 0.0f, 0.5f});
    const float* stored = block.GetVector(2);
    ASSERT_NE(stored, nullptr);
    // Gamma 0.5 is about 0.2140 in linear space, while the alpha of 0.5 stays as it was. GetColor
    // then undoes the conversion.
    EXPECT_NEAR(stored[0], 0.2140f, 1e-4f);
    EXPECT_EQ(stored[3], 0.5f);
    ColorRGBAf back{};
    ASSERT_TRUE(block.GetColor(2, back));
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_NEAR(back.g, 0.25f, 1e-4f);
    EXPECT_EQ(back.b, 0.0f);

    // An animated component converts alpha as well.
    block.SetColorComponent(2, 0.5f, 4, 3);
    EXPECT_NEAR(block.GetVector(2)[3], 0.2140f, 1e-4f);
    EXPECT_FALSE(block.GetColor(99, back));

    s_BlockColorSpace = kGammaColorSpace;
    block.AddColor(3, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    // In gamma space the row holds the colour as given.
    EXPECT_EQ(block.GetVector(3)[0], 0.5f);
}

TEST(ColorSpaceConversionTest, TheConversionsFollowTheirPiecewiseCurves)
{
    // The inputs cover every piece of the curve: 0.04 lies on the straight part near zero, 0.5 on
    // the offset power, and 2 above 1, where it is the bare power 2^2.4, about 5.278.
    const struct
    {
        float gamma;
        float linear;
    } cases[] = {{0.0f, 0.0f}, {0.04f, 0.04f / 12.92f}, {0.5f, 0.21404f}, {1.0f, 1.0f}, {2.0f, 5.27803f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gamma);
        EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-4f);
    }
    // Negative input is clamped to zero.
    EXPECT_EQ(LinearToGammaSpace(-1.0f), 0.0f);
    // 0.003 is still on the straight part, so it is just multiplied: about 0.0388.
    EXPECT_NEAR(LinearToGammaSpace(0.003f), 0.003f * 12.92f, 1e-6f);
    EXPECT_NEAR(LinearToGammaSpace(0.21404f), 0.5f, 1e-4f);
    // Above 1 the curve is the bare power.
    EXPECT_NEAR(LinearToGammaSpace(4.0f), std::pow(4.0f, 0.41666001f), 1e-5f);
}
