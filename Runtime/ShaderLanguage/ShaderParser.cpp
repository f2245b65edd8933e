/*
 * Turns the scanner's tokens into a shader tree by recursive descent, with one method for each
 * construct. The token helpers at the top hold the single look-ahead token; the structure methods
 * return false on the first error, and callers pass that straight up to ParseShaderText, which
 * gives the result code. Render state flows down through a stack of copies: a block pushes one,
 * its commands change it, and the block stores what it needs before popping. Finished nodes are
 * moved into their parent only once their closing brace has been read.
 */
#include "Runtime/ShaderLanguage/ShaderParser.h"

#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/ShaderLanguage/ToUpper.h"
#include "Runtime/foundation/strings/StringComparison.h"

#include <climits>
#include <cmath>

namespace Prismal
{
namespace
{
using T = ShaderToken;

// Parser stack entries each open construct holds: its keyword, its "{" and the
// symbols read before the construct's inner list.
constexpr int kShaderEntries = 5;
constexpr int kCategoryEntries = 4;
constexpr int kBlockEntries = 3;
}

// The range checks come first because casting an out-of-range float or NaN to int is undefined. As
// a float, 2147483647 rounds up to 2147483648, so ">=" catches the first value that does not fit.
// 2.9 gives 2 and -2.9 gives -2.
int TruncateShaderNumber(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

ShaderParser::ShaderParser(ShaderScanner& scanner, ShaderParseState& state) : m_Scanner(scanner), m_State(state)
{
}

ShaderToken ShaderParser::Peek()
{
    // Repeated calls return the same token without touching the scanner until Consume clears the
    // flag. The value is copied along with it, so m_Value belongs to the token last peeked.
    if (!m_HasToken)
    {
        m_Token = m_Scanner.NextToken();
        m_Value = m_Scanner.GetValue();
        m_HasToken = true;
    }
    return m_Token;
}

void ShaderParser::Consume()
{
    // Reads the token first if nobody has peeked, so a call drops exactly one token. Its text goes
    // back to the scanner here, which means a caller that wants the text must copy it before
    // consuming.
    Peek();
    if (m_Value.text)
    {
        m_Scanner.ReleaseText(m_Value.text);
        m_Value.text = nullptr;
    }
    m_HasToken = false;
}

bool ShaderParser::Accept(ShaderToken token)
{
    // A mismatch leaves the token in place, so the caller can go on to test for another one.
    if (Peek() != token)
        return false;
    Consume();
    return true;
}

bool ShaderParser::Expect(ShaderToken token)
{
    return Accept(token) || SyntaxError();
}

bool ShaderParser::ExpectText(ShaderToken token, std::string& text)
{
    if (Peek() != token)
        return SyntaxError();
    // The copy has to precede Consume, which releases the scanner's buffer. A token without text
    // gives an empty string.
    text.assign(m_Value.text ? m_Value.text : "", m_Value.text ? m_Value.textLength : 0);
    Consume();
    return true;
}

bool ShaderParser::ExpectNumber(float& value)
{
    if (Peek() != T::Number)
        return SyntaxError();
    value = m_Value.floatValue;
    Consume();
    return true;
}

bool ShaderParser::ExpectInt(int& value)
{
    float number = 0.0f;
    if (!ExpectNumber(number))
        return false;
    value = TruncateShaderNumber(number);
    return true;
}

bool ShaderParser::SyntaxError()
{
    // Only the first error is reported and sets the result; later calls while the parse unwinds
    // change nothing. The return value is false so that callers can write "return SyntaxError()".
    if (m_Result == kShaderParseOk)
    {
        m_Scanner.ReportParseError("syntax error");
        m_Result = kShaderParseSyntaxError;
    }
    return false;
}

bool ShaderParser::Enter(int entries)
{
    // Counts the nesting the text has open. The shader takes 5 entries and each open category 4,
    // so 2498 nested categories reach 9997 and pass, while one more reaches 10001 and is refused.
    // A failed Enter is not undone, since the parse ends there.
    m_StackEntries += entries;
    if (m_StackEntries <= kMaxStackEntries)
        return true;
    if (m_Result == kShaderParseOk)
    {
        m_Scanner.ReportParseError("memory exhausted");
        m_Result = kShaderParseExhausted;
    }
    return false;
}

ParserShaderState& ShaderParser::Current()
{
    return *m_State.stateStack.back();
}

void ShaderParser::PushState()
{
    // The new top starts as a copy of the enclosing state, so a block inherits the settings made
    // before it, and popping it discards its own changes before the next sibling is read.
    m_State.stateStack.push_back(std::make_unique<ParserShaderState>(Current()));
}

void ShaderParser::PopState()
{
    // The root state stays; ParseShader removes it.
    if (m_State.stateStack.size() > 1)
        m_State.stateStack.pop_back();
}

int ShaderParser::ParseShaderText()
{
    m_Result = kShaderParseOk;
    m_StackEntries = 0;
    // Current() reads the top of the stack unchecked, so an empty stack is refused before any
    // token is read. No message is reported in this case.
    if (m_State.stateStack.empty() || !m_State.shader)
        return kShaderParseSyntaxError;
    if (!ParseShader() && m_Result == kShaderParseOk)
        m_Result = kShaderParseSyntaxError;
    return m_Result;
}

bool ShaderParser::ParseShader()
{
    ParserShader& shader = *m_State.shader;
    if (!Enter(kShaderEntries) || !Expect(T::Shader) || !ExpectText(T::String, shader.name))
        return false;
    // Set as soon as the name is known, so it is already in place while the rest of the text is
    // parsed, even if that fails.
    GetCurrentShaderName() = shader.name;
    if (!Expect(T::LeftBrace))
        return false;
    // Properties are optional and accepted only here, ahead of the first shader item.
    if (Peek() == T::Properties && !ParseProperties())
        return false;
    // Requiring End makes any token after the shader's closing brace an error.
    return ParseShaderItems() && Expect(T::RightBrace) && Expect(T::End);
}

bool ShaderParser::ParseProperties()
{
    Consume();
    if (!Expect(T::LeftBrace))
        return false;
    while (Peek() != T::RightBrace)
    {
        if (!ParseProperty())
            return false;
    }
    Consume();
    return true;
}

bool ShaderParser::ParseVectorLiteral(float (&values)[4])
{
    if (!Expect(T::LeftParen) || !ExpectNumber(values[0]) || !Expect(T::Comma) || !ExpectNumber(values[1]) ||
        !Expect(T::Comma) || !ExpectNumber(values[2]))
        return false;
    // The fourth component is optional and defaults to 1: (0.2, 0.4, 0.6) is stored as 0.2, 0.4,
    // 0.6, 1.
    values[3] = 1.0f;
    if (Accept(T::Comma) && !ExpectNumber(values[3]))
        return false;
    return Expect(T::RightParen);
}

bool ShaderParser::ParseProperty()
{
    ParserProperty property;
    // Attributes come before the property's name. The two known ones, matched without regard to
    // case, become flags; others are kept as text in the order written.
    while (Peek() == T::BracketedName)
    {
        std::string attribute;
        ExpectText(T::BracketedName, attribute);
        if (StrICmp(attribute.c_str(), "HideInInspector") == 0)
            property.flags |= kParserPropertyHideInInspector;
        else if (StrICmp(attribute.c_str(), "PerRendererData") == 0)
            property.flags |= kParserPropertyPerRendererData;
        else
            property.attributes.push_back(std::move(attribute));
    }
    if (!ExpectText(T::Identifier, property.name) || !Expect(T::LeftParen) ||
        !ExpectText(T::String, property.description) || !Expect(T::Comma))
        return false;

    switch (Peek())
    {
    case T::Color:
    case T::Vector:
        // The type has to be chosen before Consume, because the next Peek replaces the token.
        property.type = Peek() == T::Color ? kParserPropertyColor : kParserPropertyVector;
        Consume();
        if (!Expect(T::RightParen) || !Expect(T::Equals) || !ParseVectorLiteral(property.defaultValue))
            return false;
        break;
    case T::Float:
        Consume();
        if (!Expect(T::RightParen) || !Expect(T::Equals))
            return false;
        // The default decides the type here: a parenthesised list makes the property a vector, a
        // plain number makes it a float.
        if (Peek() == T::LeftParen)
        {
            property.type = kParserPropertyVector;
            if (!ParseVectorLiteral(property.defaultValue))
                return false;
        }
        else
        {
            property.type = kParserPropertyFloat;
            if (!ExpectNumber(property.defaultValue[0]))
                return false;
        }
        break;
    case T::Range:
        property.type = kParserPropertyRange;
        Consume();
        // The limits go into slots 1 and 2 and the default into slot 0, so limits 0 and 2 with
        // default 0.5 are stored as 0.5, 0, 2. The first ")" closes the limits, the second the
        // property's declaration. The default is not checked against the limits.
        if (!Expect(T::LeftParen) || !ExpectNumber(property.defaultValue[1]) || !Expect(T::Comma) ||
            !ExpectNumber(property.defaultValue[2]) || !Expect(T::RightParen) || !Expect(T::RightParen) ||
            !Expect(T::Equals) || !ExpectNumber(property.defaultValue[0]))
            return false;
        break;
    case T::TextureDimension:
        property.type = kParserPropertyTexture;
        property.dimension = m_Value.intValue;
        Consume();
        if (!Expect(T::RightParen) || !Expect(T::Equals) || !ExpectText(T::String, property.defaultTextureName))
            return false;
        if (Peek() == T::LeftBrace && !ParseTextureOptions(property))
            return false;
        break;
    default:
        return SyntaxError();
    }
    // Reached only when the whole declaration has been read, so a property that fails halfway is
    // not added.
    m_State.shader->properties.push_back(std::move(property));
    return true;
}

bool ShaderParser::ParseTextureOptions(ParserProperty& property)
{
    Consume();
    for (;;)
    {
        switch (Peek())
        {
        case T::TextureDimension: // accepted; the declared kind decides
        case T::LightmapMode:
            Consume();
            break;
        case T::TexGen:
            Consume();
            // Peeked rather than passed to Expect, because the mode's value must be read from
            // m_Value before the token is dropped.
            if (Peek() != T::TexGenMode)
                return SyntaxError();
            property.texGenMode = m_Value.intValue;
            Consume();
            break;
        case T::Matrix:
            Consume();
            if (!ExpectText(T::BracketedName, property.matrixName))
                return false;
            break;
        case T::RightBrace:
            Consume();
            return true;
        default:
            return SyntaxError();
        }
    }
}

// Categories nest without recursion: each open one is a pushed state and an
// expected "}", so a hostile depth costs heap, never the machine stack.
bool ShaderParser::ParseShaderItems()
{
    ParserShader& shader = *m_State.shader;
    // Tells a category's "}" from the shader's own, as both arrive in the same loop.
    int openCategories = 0;
    for (;;)
    {
        switch (Peek())
        {
        case T::SubShader:
            if (!ParseSubShader())
                return false;
            break;
        case T::Category:
            Consume();
            if (!Enter(kCategoryEntries) || !Expect(T::LeftBrace))
                return false;
            // The state is pushed before the category's commands are read, so they change the copy
            // that the subshaders inside will inherit, not the enclosing state.
            PushState();
            ++openCategories;
            if (!ParseStateCommands())
                return false;
            break;
        case T::Fallback:
            Consume();
            if (Accept(T::Off))
            {
                shader.fallbackOff = true;
                break;
            }
            if (!ExpectText(T::String, shader.fallback))
                return false;
            // A number after the fallback name is accepted and dropped; after Off it is not
            // accepted.
            if (Accept(T::Comma))
            {
                float ignored = 0.0f;
                if (!ExpectNumber(ignored))
                    return false;
            }
            break;
        case T::Dependency:
        {
            Consume();
            std::pair<std::string, std::string> dependency;
            if (!ExpectText(T::String, dependency.first) || !Expect(T::Equals) ||
                !ExpectText(T::String, dependency.second))
                return false;
            shader.dependencies.push_back(std::move(dependency));
            break;
        }
        case T::CustomEditor:
            Consume();
            if (!ExpectText(T::String, shader.customEditor))
                return false;
            break;
        case T::RightBrace:
            // At depth zero the brace belongs to the shader and is left unread for ParseShader to
            // expect.
            if (openCategories == 0)
                return true;
            Consume();
            PopState();
            Leave(kCategoryEntries);
            --openCategories;
            break;
        default:
            // Outside categories an unknown token just ends the list, and ParseShader's Expect for
            // "}" then reports it. Inside one, the error is raised here.
            return openCategories == 0 ? true : SyntaxError();
        }
    }
}

bool ShaderParser::ParseSubShader()
{
    Consume();
    if (!Enter(kBlockEntries) || !Expect(T::LeftBrace))
        return false;
    PushState();
    auto subShader = std::make_unique<ParserSubShader>();
    // The body runs at least once, so a subshader without a pass is a syntax error. State commands
    // may stand before each pass and affect only the passes after them, since a pass copies the
    // state when it opens. Commands after the last pass fail, because the switch then meets "}".
    do
    {
        if (!ParseStateCommands())
            return false;
        switch (Peek())
        {
        case T::Pass:
            if (!ParsePass(*subShader))
                return false;
            break;
        case T::GrabPass:
            if (!ParseGrabPass(*subShader))
                return false;
            break;
        case T::UsePass:
        {
            Consume();
            auto usePass = std::make_unique<ParserUsePass>();
            if (!ExpectText(T::String, usePass->name))
                return false;
            subShader->passes.push_back(std::move(usePass));
            break;
        }
        default:
            return SyntaxError();
        }
    } while (Peek() != T::RightBrace);
    Consume();
    // Tags and level of detail must be taken before PopState, after which Current() is the
    // enclosing state. Values inherited from a category are included.
    subShader->tags = Current().tags;
    subShader->lod = Current().lod;
    PopState();
    Leave(kBlockEntries);
    m_State.shader->subShaders.push_back(std::move(subShader));
    return true;
}

bool ShaderParser::ParsePass(ParserSubShader& subShader)
{
    Consume();
    if (!Enter(kBlockEntries) || !Expect(T::LeftBrace))
        return false;
    PushState();
    // Empties the slots so that a program left from elsewhere cannot end up in this pass.
    for (auto& program : m_State.pendingPrograms)
        program.reset();
    auto pass = std::make_unique<ParserPass>();
    if (!ParseStateCommands())
        return false;
    // Once the first texture stage is read, only further stages or the closing brace are accepted.
    while (Peek() == T::SetTexture)
    {
        if (!ParseTexStage(*pass))
            return false;
    }
    if (!Expect(T::RightBrace))
        return false;
    // Copies the finished state before it is popped. The programs are moved, which leaves the
    // pending slots null for the next pass.
    pass->state = Current();
    for (int type = 0; type < kParserProgramTypeCount; ++type)
        pass->programs[type] = std::move(m_State.pendingPrograms[type]);
    PopState();
    Leave(kBlockEntries);
    subShader.passes.push_back(std::move(pass));
    return true;
}

bool ShaderParser::ParseGrabPass(ParserSubShader& subShader)
{
    Consume();
    if (!Expect(T::LeftBrace))
        return false;
    // A grab pass pushes no state: its tags go straight into the node, so nothing is inherited.
    // Its items may come in any order or be absent, and a repeated name or texture string replaces
    // the earlier one.
    auto grabPass = std::make_unique<ParserGrabPass>();
    for (;;)
    {
        switch (Peek())
        {
        case T::Tags:
            Consume();
            if (!Expect(T::LeftBrace) || !ParseTagList(grabPass->tags))
                return false;
            break;
        case T::Name:
        {
            Consume();
            std::string name;
            if (!ExpectText(T::String, name))
                return false;
            grabPass->name = ToUpper(name);
            break;
        }
        case T::String:
            ExpectText(T::String, grabPass->textureName);
            break;
        case T::RightBrace:
            Consume();
            subShader.passes.push_back(std::move(grabPass));
            return true;
        default:
            return SyntaxError();
        }
    }
}

// Reads pairs up to and including the "}"; a key repeated in the list keeps its
// last value, but a key the target already has keeps the target's.
bool ShaderParser::ParseTagList(ParserTagMap& target)
{
    // Pairs are gathered here first because the two rules differ: assignment lets the last
    // duplicate win, while the insert below leaves the target's existing keys alone.
    ParserTagMap list;
    for (;;)
    {
        const T kind = Peek();
        if (kind == T::RightBrace)
        {
            Consume();
            break;
        }
        if (kind != T::Identifier && kind != T::String)
            return SyntaxError();
        std::string key;
        std::string value;
        // The value must be the same kind of token as its key: two identifiers or two strings, not
        // a mix.
        if (!ExpectText(kind, key) || !Expect(T::Equals) || !ExpectText(kind, value))
            return false;
        list[GetShaderTagID(key)] = GetShaderTagID(value);
    }
    for (const auto& pair : list)
        target.insert(pair);
    return true;
}
}
