/*
 * Parses whole shader texts and compares the resulting tree, or the error list when there should
 * be no tree. The cases cover misplaced parts, property defaults, inheritance of state, tags and
 * names through nested blocks, and the parser's stack limit. Most tests check that the tree exists
 * before they read it, and cast a pass to the class its position in the text calls for. Some facts
 * are read from parser state outside the outcome, which the latest parse leaves behind.
 */
#include "ShaderParseTestSupport.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"

#include <gtest/gtest.h>

using namespace Prismal;
using Strings = std::vector<std::string>;

namespace
{
// Tag maps hold IDs for keys and values alike, so expected texts go through the same lookup before
// they are compared.
int Tag(const char* name)
{
    return GetShaderTagID(name);
}

std::string Nested(int depth, const char* innermost = "SubShader { Pass { } } ")
{
    std::string text = "Shader \"Deep\" { ";
    for (int i = 0; i < depth; ++i)
        text += "Category { ";
    text += innermost;
    for (int i = 0; i < depth; ++i)
        text += "} ";
    return text + "}";
}
}

TEST(ShaderParserTests, EmptyShader_ParsesToAnEmptyTree)
{
    ParseOutcome outcome = ParseText("Shader \"Empty\" { }");
    ASSERT_NE(outcome.shader, nullptr);
    EXPECT_EQ(outcome.shader->name, "Empty");
    EXPECT_TRUE(outcome.shader->properties.empty());
    EXPECT_TRUE(outcome.shader->subShaders.empty());
    EXPECT_TRUE(outcome.errors.empty());
    // The name is also kept outside the tree, so this reads what the parse just above set.
    EXPECT_EQ(GetCurrentShaderName(), "Empty");
}

TEST(ShaderParserTests, MisplacedOrMissingParts_AreSyntaxErrors)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"empty subshader", "Shader \"S\" {\n SubShader { } }", "2: Parse error: syntax error"},
        {"state after the last pass", "Shader \"S\" { SubShader { Pass { } Cull Off } }", "1: Parse error: syntax error"},
        {"state after a texture stage", "Shader \"S\" { SubShader { Pass { SetTexture [_A] Cull Off } } }",
         "1: Parse error: syntax error"},
        {"text after the shader", "Shader \"S\" { } Shader", "1: Parse error: syntax error"},
        {"no name", "Shader { }", "1: Parse error: syntax error"},
        {"mixed tag pair", "Shader \"S\" { SubShader { Tags { A = \"B\" } Pass { } } }", "1: Parse error: syntax error"},
        {"unterminated string", "Shader \"S\" {\n\n Fallback \"Diffuse }", "3: Parse error: syntax error"},
        {"#line moves the error", "Shader \"S\" {\n#line 40\n ! }", "40: Parse error: syntax error"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParseOutcome outcome = ParseText(c.text);
        // A syntax error leaves no partial tree.
        EXPECT_EQ(outcome.shader, nullptr);
        EXPECT_EQ(ErrorTexts(outcome.errors), Strings{c.error});
    }
}

TEST(ShaderParserTests, Properties_TakeTheirKindAndDefaults)
{
    // The default can decide the kind: _AsVector is declared Float, but its bracketed default
    // makes it a vector. Two attributes, matched without regard to case, turn into flags and stay
    // out of the attribute list, which keeps just MyAttr.
    ParseOutcome outcome = ParseText(R"(Shader "P" {
        Properties {
            _Tint ("Tint", Color) = (1, 0.5, 0.25, 0.5)
            _Dir ("Direction", Vector) = (1, 2, 3)
            _AsVector ("As vector", Float) = (1, 2, 3)
            _Count ("Count", Int) = 2
            _Gloss ("Gloss", Range (0.1, 4)) = 1.5
            [HideInInspector] [MyAttr] [perrendererdata] _MainTex ("Base", 2D) = "white" { TexGen EyeLinear 3D }
            _Cube ("Cube", Cube) = "" { Matrix [_CubeMatrix] LightmapMode }
        }
    })");
    ASSERT_NE(outcome.shader, nullptr) << testing::PrintToString(ErrorTexts(outcome.errors));
    const auto& p = outcome.shader->properties;
    ASSERT_EQ(p.size(), 7u);

    EXPECT_EQ(p[0].type, kParserPropertyColor);
    EXPECT_EQ(p[0].description, "Tint");
    EXPECT_EQ(p[0].defaultValue[3], 0.5f);
    EXPECT_EQ(p[1].type, kParserPropertyVector);
    // Three numbers were given, (1, 2, 3), so the fourth component is filled in as 1.
    EXPECT_EQ(p[1].defaultValue[3], 1.0f);
    EXPECT_EQ(p[2].type, kParserPropertyVector);
    EXPECT_EQ(p[2].defaultValue[2], 3.0f);
    EXPECT_EQ(p[2].defaultValue[3], 1.0f);
    EXPECT_EQ(p[3].type, kParserPropertyFloat);
    EXPECT_EQ(p[3].defaultValue[0], 2.0f);
    EXPECT_EQ(p[4].type, kParserPropertyRange);
    // A range keeps its default in slot 0 and its limits in slots 1 and 2, here 1.5 within 0.1 to
    // 4.
    EXPECT_EQ(p[4].defaultValue[0], 1.5f);
    EXPECT_EQ(p[4].defaultValue[1], 0.1f);
    EXPECT_EQ(p[4].defaultValue[2], 4.0f);

    EXPECT_EQ(p[5].name, "_MainTex");
    EXPECT_EQ(p[5].type, kParserPropertyTexture);
    EXPECT_EQ(p[5].flags, kParserPropertyHideInInspector | kParserPropertyPerRendererData);
    EXPECT_EQ(p[5].attributes, Strings{"MyAttr"});
    EXPECT_EQ(p[5].defaultTextureName, "white");
    // The 2D of the declaration counts; the 3D inside the braces does not change it.
    EXPECT_EQ(p[5].dimension, 2);
    EXPECT_EQ(p[5].texGenMode, 3);

    EXPECT_EQ(p[6].dimension, 4);
    EXPECT_EQ(p[6].matrixName, "_CubeMatrix");
    EXPECT_EQ(p[6].texGenMode, 0);
    // A property that names no texture dimension holds 5 here.
    EXPECT_EQ(p[0].dimension, 5);
}

TEST(ShaderParserTests, FallbackDependenciesAndEditor)
{
    // The second Fallback replaces the first, and the number after its comma is accepted. Fallback
    // Off sets a separate flag and leaves the stored name alone, so "Diffuse" and fallbackOff hold
    // together.
    ParseOutcome outcome = ParseText(R"(Shader "F" {
        Fallback "First" Fallback "Diffuse", 2
        Dependency "BaseMap" = "Diffuse/Base"
        Dependency "Other" = "Other/Shader"
        CustomEditor "MyEditor"
        Fallback Off
    })");
    ASSERT_NE(outcome.shader, nullptr);
    EXPECT_EQ(outcome.shader->fallback, "Diffuse");
    EXPECT_TRUE(outcome.shader->fallbackOff);
    EXPECT_EQ(outcome.shader->customEditor, "MyEditor");
    ASSERT_EQ(outcome.shader->dependencies.size(), 2u);
    EXPECT_EQ(outcome.shader->dependencies[0], (std::pair<std::string, std::string>{"BaseMap", "Diffuse/Base"}));
}

TEST(ShaderParserTests, TagsInherit_InnerBlocksOnlyAddKeys)
{
    // An outer value wins over an inner one: the category's Queue stays Transparent although the
    // subshader says Geometry. The same holds between two lists of one block: the second Tags list
    // adds IgnoreProjector, but its RenderType "Other" is ignored because the first list already
    // set that key.
    ParseOutcome outcome = ParseText(R"(Shader "T" {
        Category {
            Tags { "Queue" = "Transparent" }
            SubShader {
                Tags { "Queue" = "Geometry" "RenderType" = "Opaque" RenderType = Transparent }
                Tags { "IgnoreProjector" = "True" "RenderType" = "Other" }
                Pass { Tags { LightMode = ForwardBase } }
                GrabPass { Tags { "X" = "Y" } }
            }
        }
        SubShader { Pass { } }
    })");
    ASSERT_NE(outcome.shader, nullptr) << testing::PrintToString(ErrorTexts(outcome.errors));
    ASSERT_EQ(outcome.shader->subShaders.size(), 2u);
    const ParserSubShader& first = *outcome.shader->subShaders[0];
    EXPECT_EQ(first.tags.at(Tag("Queue")), Tag("Transparent"));
    // Within one list the last value of a key counts.
    EXPECT_EQ(first.tags.at(Tag("RenderType")), Tag("Transparent"));
    EXPECT_EQ(first.tags.at(Tag("IgnoreProjector")), Tag("True"));

    const auto& pass = static_cast<const ParserPass&>(*first.passes[0]);
    EXPECT_EQ(pass.state.tags.at(Tag("LightMode")), Tag("ForwardBase"));
    // The pass names just LightMode; Queue comes down to it from the category.
    EXPECT_EQ(pass.state.tags.at(Tag("Queue")), Tag("Transparent"));

    ASSERT_EQ(first.passes[1]->type, kParserPassGrab);
    const auto& grab = static_cast<const ParserGrabPass&>(*first.passes[1]);
    // The whole map is compared, which shows that a grab pass keeps its own tags and takes none
    // from the blocks around it.
    EXPECT_EQ(grab.tags, (ParserTagMap{{Tag("X"), Tag("Y")}}));

    // The category's state ended with it.
    EXPECT_TRUE(outcome.shader->subShaders[1]->tags.empty());
}

TEST(ShaderParserTests, PassNames_AreUpperCasedAndInheritedByLaterPasses)
{
    // The subshader's Name comes after the first pass, so it reaches the later passes and not
    // "Base". A pass's own name ends with that pass, which is why the last one is SHARED again
    // after OWN. The two adjacent literals at the end join into one text, so another pass follows
    // the LOD command.
    ParseOutcome outcome = ParseSubShader(R"(
        Pass { Name "Base" }
        Name "shared"
        Pass { }
        Pass { Name "own" }
        UsePass "Some/Shader/BASE"
        GrabPass { Name "grab" "_First" "_Second" }
        LOD 200)" " Pass { } ");
    ASSERT_NE(outcome.shader, nullptr);
    const auto& passes = outcome.shader->subShaders[0]->passes;
    ASSERT_EQ(passes.size(), 6u);
    EXPECT_EQ(static_cast<const ParserPass&>(*passes[0]).state.name, "BASE");
    EXPECT_EQ(static_cast<const ParserPass&>(*passes[1]).state.name, "SHARED");
    EXPECT_EQ(static_cast<const ParserPass&>(*passes[2]).state.name, "OWN");
    EXPECT_EQ(passes[3]->type, kParserPassUse);
    // A used pass keeps its path as written; upper-casing would have changed "Some/Shader".
    EXPECT_EQ(static_cast<const ParserUsePass&>(*passes[3]).name, "Some/Shader/BASE");
    const auto& grab = static_cast<const ParserGrabPass&>(*passes[4]);
    EXPECT_EQ(grab.name, "GRAB");
    // Of the two strings in the grab pass, the last one counts.
    EXPECT_EQ(grab.textureName, "_Second");
    EXPECT_EQ(static_cast<const ParserPass&>(*passes[5]).state.name, "SHARED");
    EXPECT_EQ(outcome.shader->subShaders[0]->lod, 200);
}

// The stack holds 10,000 entries: the shader takes 5, each category 4 and a
// subshader or pass block 3 (a used pass none), so 2,498 categories around a
// subshader of a used pass fill it exactly, and a pass of its own goes one
// block past.
TEST(ShaderParserTests, ParserStack_TakesExactlyItsTenThousandEntries)
{
    // 5 + 2,498 × 4 + 3 = 10,000.
    ParseOutcome full = ParseText(Nested(2498, "SubShader { UsePass \"Other/PASS\" } "));
    EXPECT_NE(full.shader, nullptr);
    EXPECT_TRUE(full.errors.empty());

    // The default innermost block has a pass of its own, so 3 more entries are needed: 10,003.
    ParseOutcome over = ParseText(Nested(2498));
    EXPECT_EQ(over.shader, nullptr);
    EXPECT_EQ(ErrorTexts(over.errors), Strings{"1: Parse error: memory exhausted"});
}

TEST(ShaderParserTests, CategoryState_ReachesItsSubshadersPasses)
{
    // Cull Front (1) is set in the outer category and reaches both subshaders. ZWrite Off (0) is
    // set in the inner category and must end with it, so the second subshader's pass has the
    // default 1.
    ParseOutcome outcome = ParseText(R"(Shader "C" {
        Category { Cull Front Category { ZWrite Off SubShader { Pass { } } } SubShader { Pass { } } }
    })");
    ASSERT_NE(outcome.shader, nullptr);
    ASSERT_EQ(outcome.shader->subShaders.size(), 2u);
    const auto& inner = static_cast<const ParserPass&>(*outcome.shader->subShaders[0]->passes[0]);
    EXPECT_EQ(inner.state.cull.value, 1.0f);
    EXPECT_EQ(inner.state.zWrite.value, 0.0f);
    const auto& outer = static_cast<const ParserPass&>(*outcome.shader->subShaders[1]->passes[0]);
    EXPECT_EQ(outer.state.cull.value, 1.0f);
    EXPECT_EQ(outer.state.zWrite.value, 1.0f);
}

TEST(ShaderParserTests, DeepNesting_ExhaustsTheParserStack_ShallowParses)
{
    ParseOutcome deep = ParseText(Nested(5000));
    EXPECT_EQ(deep.shader, nullptr);
    EXPECT_EQ(ErrorTexts(deep.errors), Strings{"1: Parse error: memory exhausted"});
    // The parse stopped with thousands of blocks open. Their states must be gone, or the next
    // parse would start inside them.
    EXPECT_TRUE(GetShaderParseState().stateStack.empty());

    // Run straight after the failure to show that the parser can be used again; 100 categories
    // need 5 + 400 + 3 + 3 = 411 entries.
    ParseOutcome shallow = ParseText(Nested(100));
    ASSERT_NE(shallow.shader, nullptr);
    EXPECT_EQ(shallow.shader->subShaders.size(), 1u);
}
