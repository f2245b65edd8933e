/*
 * Tests fonts that scripts make themselves, which are static fonts without characters until a
 * script sets some. Create runs the script's constructor scenario and turns the managed result
 * into the engine Font, whose wrapper then goes back into further FontScenarios calls. Results are
 * checked as the script's text and often on the engine font's fields too. For texture rebuilds
 * control runs the other way: the engine side invokes the managed callback, and the handlers'
 * journal shows what was reached.
 */
#include "Runtime/Fonts/Font.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/bindings/RenderingFixture.h"
#include "tests/support/enginehost/ManagedCall.h"

namespace
{
class FontBindings : public RenderingFixture
{
protected:
    // Gives null when the script call threw, since InvokeStatic then fails the test and returns
    // null; callers that go on to use the font check for it.
    Font* Create(const char* name)
    {
        MonoObject* result = CallStaticObject("Create", name);
        return result != nullptr ? Bindings::ScriptingObjectToObject<Font>(result) : nullptr;
    }

    MonoObject* CallStaticObject(const char* method, const char* name)
    {
        // A null name is passed on as a managed null, which lets a test make a font without a
        // name.
        MonoString* text = name != nullptr ? ManagedString(name) : nullptr;
        // Goes through InvokeStatic because the managed object itself is needed here, where Call
        // would give text.
        return InvokeStatic(Host().ScriptImage(), "RenderingScenarios", "FontScenarios", method, {text});
    }

    // What the engine does after it rebuilt a dynamic font's texture.
    void AnnounceRebuild(Font* font)
    {
        ScriptingInvocation invocation(Host().Manager().GetCommonClasses().font_InvokeFontTextureRebuildCallback);
        // The callback is invoked on the font's own wrapper, so it has to be set before the
        // invocation runs.
        invocation.object = Wrapper(font);
        invocation.InvokeNoException();
    }
};

TEST_F(FontBindings, FontMadeByAScriptIsAnEmptyStaticFont)
{
    Font* named = Create("Label");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetName(), std::string("Label"));
    EXPECT_FALSE(named->IsDynamic());
    EXPECT_EQ(Call("FontScenarios", "Describe", {Wrapper(named)}), "Label | False | 0 | 0");
    Font* unnamed = Create(nullptr);
    ASSERT_NE(unnamed, nullptr);
    // The text starts with the separator because the font's name reads as empty.
    EXPECT_EQ(Call("FontScenarios", "Describe", {Wrapper(unnamed)}), " | False | 0 | 0");
}

// The characters a script gives a static font replace the engine font's
// and are found through its lookup.
TEST_F(FontBindings, CharactersSetByAScriptReachTheEngineFont)
{
    Font* font = Create("Label");
    // The count 2, then eight fields for each character, 65 being 'A' and 98 being 'b', then three
    // answers from the lookup. The last of the eight fields is the flipped flag, False for 'A' and
    // True for 'b'.
    EXPECT_EQ(Call("FontScenarios", "SetCharacters", {Wrapper(font)}),
              "2 | 65 | (0, 0.5, 0.25, 0.5) | (1, -2, 8, -12) | 9 | 0 | 0 | False | 98 | (0.5, 0.5, 0.25, 0.5) | "
              "(1, -2, 8, -12) | 7.5 | 0 | 0 | True | True | True | False");
    // Fatal because the checks below read the second entry.
    ASSERT_EQ(font->m_CharacterRects.size(), 2u);
    EXPECT_EQ(font->m_CharacterRects[1].index, UInt32('b'));
    EXPECT_TRUE(font->m_CharacterRects[1].flipped);
    EXPECT_FLOAT_EQ(font->m_CharacterRects[1].width, 7.5f);
    EXPECT_EQ(Call("FontScenarios", "ClearCharacters", {Wrapper(font)}), "0 | False");
    EXPECT_TRUE(font->m_CharacterRects.empty());
}

TEST_F(FontBindings, CharacterInfoOfOneCharacter)
{
    Font* font = Create("Label");
    // The answer is ignored here; the call is needed to give the font its two characters.
    Call("FontScenarios", "SetCharacters", {Wrapper(font)});
    struct Row
    {
        // A 16-bit type like the managed char, because the call receives its address.
        mono_unichar2 character;
        const char* expected;
    };
    // The row for 'z' is a miss. Its record reads 99, which is neither 'z' (122) nor one of the
    // two characters set, so the record means something only when the answer is True.
    const Row rows[] = {
        {u'b', "True | 98 | (0.5, 0.5, 0.25, 0.5) | (1, -2, 8, -12) | 7.5 | 0 | 0 | True"},
        {u'A', "True | 65 | (0, 0.5, 0.25, 0.5) | (1, -2, 8, -12) | 9 | 0 | 0 | False"},
        {u'z', "False | 99 | (0.75, 0.5, 0.25, 0.5) | (1, -2, 8, -12) | 1 | 0 | 0 | False"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Call("FontScenarios", "Lookup", {Wrapper(font), (void*)&row.character}), row.expected)
            << char(row.character);
}

TEST_F(FontBindings, MaterialSetByAScriptIsTheFontsDefaultMaterial)
{
    Font* font = Create("Label");
    Material* material = NewMaterial("Text");
    EXPECT_EQ(Call("FontScenarios", "SetMaterial", {Wrapper(font), Wrapper(material)}), "Text");
    // The font refers to its material by instance ID, so the IDs are compared and not pointers.
    EXPECT_EQ(font->m_DefaultMaterial.GetInstanceID(), material->GetInstanceID());
    // A null material clears the reference instead of leaving the earlier one in place.
    EXPECT_EQ(Call("FontScenarios", "SetMaterial", {Wrapper(font), nullptr}), "<none>");
    EXPECT_TRUE(font->m_DefaultMaterial.IsNull());
}

TEST_F(FontBindings, StaticFontRefusesSystemFontNames)
{
    Font* font = Create("Label");
    // The refusal is one logged message and not an exception: the script runs on and reads back
    // zero names.
    EXPECT_EQ(Call("FontScenarios", "SetNames", {Wrapper(font)}), "0");
    EXPECT_EQ(Log().CountOf("Font.names can only be set for dynamic fonts."), 1);
    EXPECT_TRUE(font->m_FontNames.empty());
}

TEST_F(FontBindings, RequestingCharactersOfAStaticFontAddsNone)
{
    Font* font = Create("Label");
    // Both requests return without an error, yet the character is still absent, as a static font
    // has nothing to make it from.
    EXPECT_EQ(Call("FontScenarios", "RequestOnStaticFont", {Wrapper(font)}), "ok | ok | False");
    EXPECT_TRUE(font->m_CharacterRects.empty());
}

TEST_F(FontBindings, MaxVertexCountIsFourPerCharacterAndFourMore)
{
    // Four vertices per character plus four: "Hello" gives 5 * 4 + 4 = 24 and "a" gives 1 * 4 + 4
    // = 8.
    const std::pair<const char*, const char*> rows[] = {{"", "4"}, {"Hello", "24"}, {"a", "8"}};
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(Call("FontScenarios", "MaxVertexCount", {ManagedString(text)}), expected) << text;
}

// The engine's announcement of a rebuilt texture calls the handlers in
// subscription order; a removed handler is not called, and none is fine.
TEST_F(FontBindings, TextureRebuildCallsTheSubscribedHandlers)
{
    struct Row
    {
        int count;
        bool removeLast;
        // The number of handlers left after the removal, if the row asks for one.
        const char* held;
        const char* journal;
    };
    // In the third row three handlers are added and the last is taken away, so 2 remain and the
    // journal stops at "rebuilt 1".
    const Row rows[] = {
        {0, false, "0", ""},
        {2, false, "2", "rebuilt 0;rebuilt 1;"},
        {3, true, "2", "rebuilt 0;rebuilt 1;"},
        {1, true, "0", ""},
    };
    for (const Row& row : rows)
    {
        // A new font starts without handlers; on a shared one the third row would hold 4 instead
        // of 2.
        Font* font = Create("Label");
        // Copied into the runtime's own boolean type because its address is passed to the managed
        // call.
        const MonoBoolean removeLast = row.removeLast;
        EXPECT_EQ(Call("FontScenarios", "Subscribe", {Wrapper(font), (void*)&row.count, (void*)&removeLast}), row.held);
        AnnounceRebuild(font);
        EXPECT_EQ(Call("FontScenarios", "Journal"), row.journal) << row.count;
        // An exception in a handler, or a call with no handler set, would show up as a logged
        // message.
        EXPECT_TRUE(Log().Messages().empty()) << row.count;
    }
}
TEST_F(FontBindings, RebuildHandlers_AddAndRemoveAsDelegatesCombine)
{
    // Adding the same handler twice keeps both, so it runs twice, and removing it takes one away:
    // 'aa' becomes 'a'. Removing a handler that was never added changes nothing, and removing the
    // last leaves none. Plain assignment replaces what was there, so after two handlers only
    // 'never' remains, with a count of 1.
    EXPECT_EQ(Call("FontScenarios", "Handlers"), "one: 'a' 1\n"
                                                  "twice: 'aa' 2\n"
                                                  "twice less one: 'a' 1\n"
                                                  "in order: 'bab' 3\n"
                                                  "unknown removed: 'a' 1\n"
                                                  "removed from none: '' none\n"
                                                  "last removed: '' none\n"
                                                  "set after two: 'never' 1\n"
                                                  "null added: 'a' 1\n"
                                                  "unnamed ''");
}
} // namespace
