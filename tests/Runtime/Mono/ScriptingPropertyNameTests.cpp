#include "Runtime/Mono/ScriptingPropertyName.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <map>
#include <string>
#include <vector>

namespace
{
// A numbering like the shader language's: each new name the next number.
std::map<std::string, int> s_Numbers;
std::vector<std::string> s_Asked;

int NumberName(const char* name)
{
    s_Asked.push_back(name);
    // The number is worked out before the insertion: the first name gets 100, the second 101. A
    // repeated name leaves the map as it is, and its earlier number is returned.
    const auto inserted = s_Numbers.emplace(name, int(s_Numbers.size()) + 100);
    return inserted.first->second;
}

class ScriptingPropertyNameTest : public MonoBridgeTest
{
protected:
    void SetUp() override
    {
        MonoBridgeTest::SetUp();
        s_Numbers.clear();
        s_Asked.clear();
        // The function is process-wide state, so the former one is kept for TearDown to restore.
        m_Previous = SetPropertyNameToID(&NumberName);
    }
    void TearDown() override
    {
        SetPropertyNameToID(m_Previous);
        MonoBridgeTest::TearDown();
    }

    static MonoString* FromUTF16(const std::u16string& text)
    {
        return CreateScriptingStringFromUTF16(reinterpret_cast<const uint16_t*>(text.c_str()));
    }

    PropertyNameToID m_Previous = nullptr;
};

TEST_F(ScriptingPropertyNameTest, Null_IsMinusOneWithoutAskingTheNumbering)
{
    EXPECT_EQ(ScriptingStringToPropertyName(nullptr), -1);
    EXPECT_TRUE(s_Asked.empty());
}

TEST_F(ScriptingPropertyNameTest, Names_ReachTheNumberingAsTheirExactText)
{
    const std::string ascii255(255, 'a');
    const std::string ascii256(256, 'b');
    const std::string nonASCII = "_Farbe\xC3\xA9"; // "é" beyond ASCII, so converted
    for (const std::string& text : {std::string("_MainTex"), std::string(), ascii255, ascii256, nonASCII})
    {
        SCOPED_TRACE(text.size());
        // Cleared for each text, so the comparison below also proves that the numbering was asked
        // exactly once.
        s_Asked.clear();
        MonoString* name = CreateScriptingStringFromStdString(text);
        ASSERT_NE(name, nullptr);
        const int id = ScriptingStringToPropertyName(name);
        EXPECT_EQ(s_Asked, (std::vector<std::string>{text}));
        EXPECT_EQ(id, s_Numbers.at(text));
    }
}

TEST_F(ScriptingPropertyNameTest, CopiedAndConvertedForms_GiveTheSameIDForTheSameText)
{
    // 255 units fit the copy buffer; longer names go through the conversion.
    // Each text is built twice, from UTF-8 and from UTF-16.
    for (size_t length : {size_t(255), size_t(256), size_t(1000)})
    {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        const int first = ScriptingStringToPropertyName(CreateScriptingStringFromStdString(text));
        const int again = ScriptingStringToPropertyName(FromUTF16(std::u16string(length, u'x')));
        EXPECT_EQ(first, again);
        EXPECT_NE(first, -1);
    }
    // A converted name and an ASCII one of different text stay apart.
    EXPECT_NE(ScriptingStringToPropertyName(FromUTF16(u"_Col\u00f6r")),
              ScriptingStringToPropertyName(CreateScriptingStringFromStdString("_Color")));
}

TEST_F(ScriptingPropertyNameTest, WithoutANumbering_EveryNameIsMinusOne)
{
    // Removes the fixture's numbering for this test; TearDown still restores m_Previous.
    SetPropertyNameToID(nullptr);
    EXPECT_EQ(ScriptingStringToPropertyName(CreateScriptingStringFromStdString("_MainTex")), -1);
    EXPECT_TRUE(s_Asked.empty());
}
} // namespace
