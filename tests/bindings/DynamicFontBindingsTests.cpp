#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/bindings/RenderingFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
// A dynamic font over DejaVu Sans at size 16, its texture on the OpenGL ES
// device of the headless context (skipped without one), with the font back
// end running and no system fonts.
class DynamicFontBindings : public RenderingFixture
{
protected:
    void SetUp() override
    {
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no OpenGL ES context";
        m_Device.reset(GLESTestContext::CreateDevice());
        SetGfxDevice(m_Device.get());
        RenderingFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_FontFolder = (std::filesystem::temp_directory_path() /
                        ("nexil-binding-fonts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                           .string();
        std::filesystem::remove_all(m_FontFolder);
        SetSystemFontFolder(m_FontFolder);
        InitializeFontBackend();

        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        m_Font = static_cast<Font*>(EngineHost::NewLooseObject(Font::kClassID));
        m_Font->m_ConvertCase = kDynamicFont;
        m_Font->m_FontSize = 16;
        m_Font->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        ASSERT_FALSE(m_Font->m_FontData.empty()) << "DejaVu Sans is missing";
        m_Font->m_FontNames = {"Test"};
        m_Font->m_Texture = static_cast<Texture2D*>(EngineHost::NewLooseObject(Texture2D::kClassID));
        m_Font->AwakeAfterLoad(3);
    }

    void TearDown() override
    {
        if (m_Device == nullptr)
            return;
        RenderingFixture::TearDown();
        CleanupFontBackend();
        SetSystemFontFolder(kDefaultSystemFontFolder);
        std::filesystem::remove_all(m_FontFolder);
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    std::unique_ptr<GfxDevice> m_Device;
    std::string m_FontFolder;
    Font* m_Font = nullptr;
};

// Without a size and style the characters are made at the font's own size in
// the regular style; with them, at that size and style only; with a size
// alone, at that size in the regular style.
TEST_F(DynamicFontBindings, RequestedCharactersAreMadeAtTheAskedSizeAndStyle)
{
    const int size = 12;
    const int bold = 1;
    EXPECT_EQ(Call("FontScenarios", "RequestOnDynamicFont",
                   {Wrapper(m_Font), ManagedString("abc"), ManagedString("xy"), ManagedString("z"), (void*)&size,
                    (void*)&bold}),
              "ok");
    for (UInt32 character : {u'a', u'b', u'c'})
    {
        EXPECT_TRUE(m_Font->IsCharacterInTexture(character, 0, 0)) << char(character);
        EXPECT_FALSE(m_Font->IsCharacterInTexture(character, 12, 1)) << char(character);
    }
    for (UInt32 character : {u'x', u'y'})
    {
        EXPECT_TRUE(m_Font->IsCharacterInTexture(character, 12, 1)) << char(character);
        EXPECT_FALSE(m_Font->IsCharacterInTexture(character, 0, 0)) << char(character);
    }
    EXPECT_TRUE(m_Font->IsCharacterInTexture(u'z', 12, 0));
    EXPECT_FALSE(m_Font->IsCharacterInTexture(u'z', 12, 1));
}

// The record of a made character carries the font's advance; one not made
// yet is not there.
TEST_F(DynamicFontBindings, CharacterInfoOfAMadeCharacter)
{
    const int none = 0;
    EXPECT_EQ(Call("FontScenarios", "RequestOnDynamicFont",
                   {Wrapper(m_Font), ManagedString("a"), ManagedString(""), ManagedString(""), (void*)&none,
                    (void*)&none}),
              "ok");
    const mono_unichar2 a = u'a';
    const std::vector<float> values = Numbers(Call("FontScenarios", "Lookup", {Wrapper(m_Font), (void*)&a}));
    ASSERT_EQ(values.size(), 12u);
    EXPECT_FLOAT_EQ(values[0], 97.0f);
    EXPECT_NEAR(values[9], m_Font->GetAdvance(u'a', 0, 0), 0.001f);
    EXPECT_GT(values[9], 0.0f);
    EXPECT_EQ(values[10], 0.0f);
    EXPECT_EQ(values[11], 0.0f);
    const mono_unichar2 q = u'q';
    EXPECT_EQ(Call("FontScenarios", "Lookup", {Wrapper(m_Font), (void*)&q}).substr(0, 5), "False");
}

TEST_F(DynamicFontBindings, DynamicFontTakesSystemFontNames)
{
    EXPECT_EQ(Call("FontScenarios", "SetNames", {Wrapper(m_Font)}), "2");
    EXPECT_EQ(m_Font->m_FontNames, (std::vector<std::string>{"Sans", "Serif"}));
    EXPECT_EQ(Log().CountContaining("can only be set for dynamic fonts"), 0);
}
} // namespace
