#include "ShaderParseTestSupport.h"

#include "Runtime/ShaderLanguage/ShaderScanner.h"
#include "Runtime/foundation/memory/StackAllocator.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Prismal;

namespace
{
// Tokens without a case of their own come out as "Keyword", so an expected list holding that word
// does not tell which keyword was scanned. A test that must tell two of them apart needs a new
// case here.
const char* TokenName(ShaderToken token)
{
    switch (token)
    {
    case ShaderToken::LeftBrace:
        return "{";
    case ShaderToken::RightBrace:
        return "}";
    case ShaderToken::LeftParen:
        return "(";
    case ShaderToken::RightParen:
        return ")";
    case ShaderToken::Comma:
        return ",";
    case ShaderToken::Equals:
        return "=";
    case ShaderToken::Star:
        return "*";
    case ShaderToken::Plus:
        return "+";
    case ShaderToken::Minus:
        return "-";
    case ShaderToken::Other:
        return "Other";
    case ShaderToken::Identifier:
        return "Identifier";
    case ShaderToken::String:
        return "String";
    case ShaderToken::BracketedName:
        return "BracketedName";
    case ShaderToken::Number:
        return "Number";
    case ShaderToken::CullFace:
        return "CullFace";
    case ShaderToken::BlendFactor:
        return "BlendFactor";
    case ShaderToken::BlendOperation:
        return "BlendOperation";
    case ShaderToken::CompareFunction:
        return "CompareFunction";
    case ShaderToken::StencilOperation:
        return "StencilOperation";
    case ShaderToken::FogMode:
        return "FogMode";
    case ShaderToken::ColorMaterialMode:
        return "ColorMaterialMode";
    case ShaderToken::TexGenMode:
        return "TexGenMode";
    case ShaderToken::TextureDimension:
        return "TextureDimension";
    case ShaderToken::CombinerSource:
        return "CombinerSource";
    case ShaderToken::VertexChannel:
        return "VertexChannel";
    case ShaderToken::ColorMaskBits:
        return "ColorMaskBits";
    case ShaderToken::Shader:
        return "Shader";
    case ShaderToken::Properties:
        return "Properties";
    case ShaderToken::ZTest:
        return "ZTest";
    case ShaderToken::ColorMask:
        return "ColorMask";
    case ShaderToken::Blend:
        return "Blend";
    case ShaderToken::SetTexture:
        return "SetTexture";
    case ShaderToken::ConstantColor:
        return "ConstantColor";
    case ShaderToken::Combine:
        return "Combine";
    case ShaderToken::Color:
        return "Color";
    case ShaderToken::StencilPass:
        return "StencilPass";
    case ShaderToken::Pass:
        return "Pass";
    case ShaderToken::On:
        return "On";
    case ShaderToken::Off:
        return "Off";
    case ShaderToken::Float:
        return "Float";
    case ShaderToken::Stencil:
        return "Stencil";
    case ShaderToken::Fog:
        return "Fog";
    case ShaderToken::Mode:
        return "Mode";
    case ShaderToken::Bind:
        return "Bind";
    case ShaderToken::ColorMaterial:
        return "ColorMaterial";
    default:
        return "Keyword";
    }
}

// Relies on the order of the enumerators: a token declared between CullFace and ColorMaskBits is
// printed with its intValue, one declared outside that range is not.
bool HasValue(ShaderToken token)
{
    return token >= ShaderToken::CullFace && token <= ShaderToken::ColorMaskBits;
}
}

std::vector<std::string> ScanTokens(const std::string& text, ShaderErrors* errors, int* finalLine)
{
    // The scanner needs a list to write to; with a null errors argument the records land here and
    // vanish on return.
    ShaderErrors ownErrors;
    // Declared before the scanner, which works with it, so that it is destroyed after the scanner.
    StackAllocator texts(32768, "ALLOC_TEMP_STRINGS");
    ShaderScanner scanner(errors ? *errors : ownErrors, texts);
    scanner.BeginScan(text.data(), text.size());
    std::vector<std::string> tokens;
    for (ShaderToken token = scanner.NextToken(); token != ShaderToken::End; token = scanner.NextToken())
    {
        std::ostringstream name;
        name << TokenName(token);
        const ShaderTokenValue& value = scanner.GetValue();
        // Text is tested first, by pointer and not by length, so an empty string literal still
        // prints as "String:". The characters are copied into the stream before ReleaseText gives
        // them back.
        if (value.text)
        {
            name << ":" << value.text;
            scanner.ReleaseText(value.text);
        }
        else if (token == ShaderToken::Number)
        {
            name << ":" << value.floatValue;
        }
        else if (HasValue(token))
        {
            name << ":" << value.intValue;
        }
        tokens.push_back(name.str());
    }
    // Read after the End token, so line breaks behind the last token are counted too, and before
    // EndScan closes the scan.
    if (finalLine)
        *finalLine = scanner.GetLine();
    scanner.EndScan();
    return tokens;
}

ParseOutcome ParseText(const std::string& text, int platform)
{
    ParseOutcome outcome;
    outcome.shader = ParseShader(text.data(), text.size(), platform, &outcome.errors);
    return outcome;
}

std::vector<std::string> ErrorTexts(const ShaderErrors& errors)
{
    std::vector<std::string> texts;
    for (const ShaderError& error : errors)
        texts.push_back(std::to_string(error.line) + (error.warning ? ": warning: " : ": ") + error.message);
    return texts;
}

ParseOutcome ParseSubShader(const std::string& subShaderBody)
{
    ParseOutcome outcome = ParseText("Shader \"Test\" { SubShader { " + subShaderBody + " } }");
    // An EXPECT and not an ASSERT, because ASSERT macros return without a value and cannot be used
    // in a function that returns one. The test therefore runs on, and the null check below guards
    // the tree access.
    EXPECT_NE(outcome.shader, nullptr) << testing::PrintToString(ErrorTexts(outcome.errors));
    if (outcome.shader)
    {
        EXPECT_EQ(outcome.shader->subShaders.size(), 1u);
    }
    return outcome;
}

const ParserPass* FirstPass(const ParseOutcome& outcome)
{
    // The result points into the outcome's tree, so the outcome must be kept in a variable for as
    // long as the pass is used. The tests run from left to right, each making the next access
    // valid.
    if (!outcome.shader || outcome.shader->subShaders.empty() || outcome.shader->subShaders[0]->passes.empty())
        return nullptr;
    const ParserBasePass* pass = outcome.shader->subShaders[0]->passes[0].get();
    // The cast is unchecked, so the type must be compared first; a grab pass or a used pass gives
    // null.
    return pass->type == kParserPassNormal ? static_cast<const ParserPass*>(pass) : nullptr;
}

ParseOutcome ParsePass(const std::string& passBody)
{
    return ParseSubShader("Pass { " + passBody + " }");
}
