// The state commands of categories, subshaders and passes, and the
// fixed-function texture stages of a pass.
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParserChannelBindings.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderParser.h"
#include "Runtime/ShaderLanguage/ToUpper.h"

namespace Prismal
{
namespace
{
using T = ShaderToken;

constexpr float kLEqual = 4.0f;
// The alpha forms of the combiner sources: bit 2 of a source byte.
constexpr int kAlphaSourceBit = 4;
constexpr int kOneMinusSourceBit = 8;
constexpr int kOperationAdd = 2;
constexpr int kOperationAddSigned = 3;
constexpr int kOperationSubtract = 4;
constexpr int kOperationMultiply = 1;
constexpr int kOperationDot3 = 6;
constexpr int kOperationDot3rgba = 7;
// The four bases from here on lie 0x20 apart, so a factor source of up to 31 can be added without
// reaching the next operation: factor 3 with the one-minus bit, 3 + 8 = 11, turns 0xA0 into 0xAB.
constexpr int kOperationLerp = 0x80;
constexpr int kOperationMultiplyAdd = 0xA0;
constexpr int kOperationMultiplyAddSigned = 0xC0;
constexpr int kOperationMultiplySubtract = 0xE0;
}

// Must name the same tokens as the cases of ParseStateCommand. A token missing here ends the loop
// in ParseStateCommands before its case can run; one listed here without a case there is consumed
// and then refused as a syntax error.
bool ShaderParser::IsStateCommandStart()
{
    switch (Peek())
    {
    case T::LOD:
    case T::Name:
    case T::Tags:
    case T::BindChannels:
    case T::Material:
    case T::Fog:
    case T::Color:
    case T::Lighting:
    case T::SeparateSpecular:
    case T::AlphaToMask:
    case T::ZWrite:
    case T::ZTest:
    case T::AlphaTest:
    case T::Cull:
    case T::ColorMask:
    case T::ColorMaterial:
    case T::Blend:
    case T::BlendOp:
    case T::Stencil:
    case T::Offset:
    case T::GpuProgramID:
    case T::Program:
        return true;
    default:
        return false;
    }
}

// Stops in front of the first token that starts no command and leaves it to the caller, so a run
// of no commands at all succeeds.
bool ShaderParser::ParseStateCommands()
{
    while (IsStateCommandStart())
    {
        if (!ParseStateCommand())
            return false;
    }
    return true;
}

// Accepts a number or a bracketed property name. For 0.5 the value holds 0.5; for "[_Cutoff]" it
// holds 0 plus the ID that FastPropertyName gives for the name. A refused token leaves the
// caller's value as it was.
bool ShaderParser::ParseValue(ParserValue& value)
{
    if (Peek() == T::Number)
    {
        // m_Value belongs to the token just peeked at, so it has to be read before Consume moves
        // on.
        value = ParserValue(m_Value.floatValue);
        Consume();
        return true;
    }
    if (Peek() == T::BracketedName)
    {
        std::string name;
        ExpectText(T::BracketedName, name);
        value = ParserValue(0.0f);
        value.propertyID = FastPropertyName().Init(name.c_str());
        return true;
    }
    return SyntaxError();
}

// On and Off become 1 and 0, the same type that a property reference uses. A bare number is
// refused, because only a bracketed name is passed on to ParseValue.
bool ShaderParser::ParseSwitch(ParserValue& value)
{
    if (Accept(T::On))
    {
        value = ParserValue(1.0f);
        return true;
    }
    if (Accept(T::Off))
    {
        value = ParserValue(0.0f);
        return true;
    }
    if (Peek() == T::BracketedName)
        return ParseValue(value);
    return SyntaxError();
}

// The scanner has already turned the keyword into a number, so the token class alone decides
// whether it fits: T::CullFace lets no blend factor through. A bracketed property may take the
// keyword's place, a bare number may not.
bool ShaderParser::ParseKeywordValue(ShaderToken keywordClass, ParserValue& value)
{
    if (Peek() == keywordClass)
    {
        value = ParserValue(static_cast<float>(m_Value.intValue));
        Consume();
        return true;
    }
    if (Peek() == T::BracketedName)
        return ParseValue(value);
    return SyntaxError();
}

bool ShaderParser::ParseColorValue(ParserColor& color)
{
    if (Peek() == T::BracketedName)
    {
        std::string name;
        ExpectText(T::BracketedName, name);
        color = ParserColor(0.0f, 0.0f, 0.0f, 0.0f);
        color.wholePropertyID = FastPropertyName().Init(name.c_str());
        return true;
    }
    // Alpha starts at 1 and stays so when only three components are given. Parsing into a local
    // keeps the caller's colour intact if a later component or the closing parenthesis is wrong.
    ParserColor parsed(0.0f, 0.0f, 0.0f, 1.0f);
    if (!Expect(T::LeftParen) || !ParseValue(parsed.r) || !Expect(T::Comma) || !ParseValue(parsed.g) ||
        !Expect(T::Comma) || !ParseValue(parsed.b))
        return false;
    if (Accept(T::Comma) && !ParseValue(parsed.a))
        return false;
    if (!Expect(T::RightParen))
        return false;
    color = parsed;
    return true;
}

// Consumes the command token first, so every case starts at the argument. Simple values go
// straight into the current state: if the second half of Offset fails, the factor is already
// written.
bool ShaderParser::ParseStateCommand()
{
    ParserShaderState& state = Current();
    const T command = Peek();
    Consume();
    switch (command)
    {
    case T::LOD:
        return ExpectInt(state.lod);
    case T::Name:
    {
        std::string name;
        if (!ExpectText(T::String, name))
            return false;
        state.name = ToUpper(name);
        return true;
    }
    case T::Tags:
        return Expect(T::LeftBrace) && ParseTagList(state.tags);
    case T::BindChannels:
        return ParseBindChannels();
    case T::Material:
        return ParseMaterialBlock();
    case T::Fog:
        return ParseFogBlock();
    case T::Color:
        return ParseColorValue(state.color);
    case T::Lighting:
    case T::SeparateSpecular:
    {
        // Both fields are plain bools with no room for a property ID, so a bracketed name is
        // refused here, unlike in ParseSwitch.
        bool& flag = command == T::Lighting ? state.lighting : state.separateSpecular;
        if (Accept(T::On))
            flag = true;
        else if (Accept(T::Off))
            flag = false;
        else
            return SyntaxError();
        return true;
    }
    case T::AlphaToMask:
        return ParseSwitch(state.alphaToMask);
    case T::ZWrite:
        return ParseSwitch(state.zWrite);
    case T::ZTest:
        if (Accept(T::On))
            state.zTest = ParserValue(kLEqual);
        else if (Accept(T::Off))
            state.zTest = ParserValue(0.0f);
        else
            return ParseKeywordValue(T::CompareFunction, state.zTest);
        return true;
    case T::AlphaTest:
        // On and a named comparison both need a reference value after them; Off takes none and
        // leaves alphaTestRef at its earlier value.
        if (Accept(T::On))
        {
            state.alphaTestFunc = ParserValue(kLEqual);
            return ParseValue(state.alphaTestRef);
        }
        if (Accept(T::Off))
        {
            state.alphaTestFunc = ParserValue(0.0f);
            return true;
        }
        return ParseKeywordValue(T::CompareFunction, state.alphaTestFunc) && ParseValue(state.alphaTestRef);
    case T::Cull:
        if (Accept(T::Off))
        {
            state.cull = ParserValue(0.0f);
            return true;
        }
        return ParseKeywordValue(T::CullFace, state.cull);
    case T::ColorMask:
        if (Accept(T::Off))
        {
            state.colorMask = ParserValue(0.0f);
            return true;
        }
        return ParseKeywordValue(T::ColorMaskBits, state.colorMask);
    case T::ColorMaterial:
        if (Peek() != T::ColorMaterialMode)
            return SyntaxError();
        state.colorMaterial = m_Value.intValue;
        Consume();
        return true;
    case T::Blend:
        return ParseBlend();
    case T::BlendOp:
        if (!ParseKeywordValue(T::BlendOperation, state.blendOp))
            return false;
        // Alpha follows colour unless a comma brings its own operation, which then overwrites this
        // copy.
        state.blendOpAlpha = state.blendOp;
        return !Accept(T::Comma) || ParseKeywordValue(T::BlendOperation, state.blendOpAlpha);
    case T::Stencil:
        return ParseStencilBlock();
    case T::Offset:
        return ParseValue(state.offsetFactor) && Expect(T::Comma) && ParseValue(state.offsetUnits);
    case T::GpuProgramID:
        return ExpectInt(state.gpuProgramID);
    case T::Program:
        return ParseProgram();
    default:
        return SyntaxError();
    }
}

// Reads "Off", "A B" or "A B, C D", where the second pair is for alpha. Each form writes all four
// factors on success, so none is left over from an earlier Blend.
bool ShaderParser::ParseBlend()
{
    ParserShaderState& state = Current();
    if (Accept(T::Off))
    {
        state.blendSrc = ParserValue(1.0f);
        state.blendDst = ParserValue(0.0f);
        state.blendSrcAlpha = ParserValue(1.0f);
        state.blendDstAlpha = ParserValue(0.0f);
        return true;
    }
    if (!ParseKeywordValue(T::BlendFactor, state.blendSrc) || !ParseKeywordValue(T::BlendFactor, state.blendDst))
        return false;
    if (!Accept(T::Comma))
    {
        state.blendSrcAlpha = state.blendSrc;
        state.blendDstAlpha = state.blendDst;
        return true;
    }
    return ParseKeywordValue(T::BlendFactor, state.blendSrcAlpha) &&
           ParseKeywordValue(T::BlendFactor, state.blendDstAlpha);
}

// Each line is checked and bound into a fresh set, merged into the state at the end.
bool ShaderParser::ParseBindChannels()
{
    if (!Expect(T::LeftBrace))
        return false;
    ParserChannelBindings bindings;
    // The body runs before the brace is tested, so an empty block is a syntax error: at least one
    // Bind line is required, and only "}" or another Bind may follow it.
    do
    {
        std::string sourceName;
        if (!Expect(T::Bind) || !ExpectText(T::String, sourceName) || !Expect(T::Comma))
            return false;
        if (Peek() != T::VertexChannel)
            return SyntaxError();
        const int target = m_Value.intValue;
        Consume();
        AddChannelBinding(bindings, GetShaderChannelFromName(sourceName.c_str()), target, true, *m_State.errors);
    } while (Peek() != T::RightBrace);
    Consume();
    // Reached only when the whole block has parsed; a syntax error on a later line drops the
    // earlier bindings with the local set.
    MergeChannelBindings(Current().channels, bindings);
    return true;
}

// Reads "{" items "}"; each item's first token is consumed before parseItem sees it.
template <class ItemParser>
bool ShaderParser::ParseBlockItems(ItemParser parseItem)
{
    if (!Expect(T::LeftBrace))
        return false;
    // An empty block is accepted. If the text ends before "}", the end token goes to parseItem
    // like any other item; the item parsers here refuse tokens they don't know, and that refusal
    // is what ends the loop.
    while (Peek() != T::RightBrace)
    {
        const T item = Peek();
        Consume();
        if (!parseItem(item))
            return false;
    }
    Consume();
    return true;
}

// The blocks work on a copy of the state and hand back their own fields when they close.
bool ShaderParser::ParseMaterialBlock()
{
    ParserShaderState& outer = Current();
    // Starting from the outer values means that fields the block doesn't mention are handed back
    // unchanged, while a syntax error inside leaves the outer state untouched. An item given twice
    // keeps its last value.
    ParserShaderState block = outer;
    const bool parsed = ParseBlockItems([&](T item) {
        switch (item)
        {
        case T::Ambient:
            return ParseColorValue(block.ambient);
        case T::Diffuse:
            return ParseColorValue(block.diffuse);
        case T::Specular:
            return ParseColorValue(block.specular);
        case T::Emission:
            return ParseColorValue(block.emission);
        case T::Shininess:
            return ParseValue(block.shininess);
        default:
            return SyntaxError();
        }
    });
    if (!parsed)
        return false;
    // A field added to the switch above needs a line here as well, or its parsed value is lost
    // with the copy.
    outer.diffuse = block.diffuse;
    outer.ambient = block.ambient;
    outer.specular = block.specular;
    outer.emission = block.emission;
    outer.shininess = block.shininess;
    return true;
}

bool ShaderParser::ParseFogBlock()
{
    ParserShaderState& outer = Current();
    ParserShaderState block = outer;
    const bool parsed = ParseBlockItems([&](T item) {
        switch (item)
        {
        case T::Color:
            return ParseColorValue(block.fogColor);
        case T::Mode:
            if (Peek() != T::FogMode)
                return SyntaxError();
            block.fogMode = m_Value.intValue;
            Consume();
            return true;
        case T::Density:
            return ParseValue(block.fogDensity);
        case T::Range:
            return ParseValue(block.fogStart) && Expect(T::Comma) && ParseValue(block.fogEnd);
        default:
            return SyntaxError();
        }
    });
    if (!parsed)
        return false;
    outer.fogStart = block.fogStart;
    outer.fogEnd = block.fogEnd;
    outer.fogDensity = block.fogDensity;
    outer.fogColor = block.fogColor;
    outer.fogMode = block.fogMode;
    return true;
}

bool ShaderParser::ParseStencilBlock()
{
    ParserShaderState& outer = Current();
    ParserShaderState block = outer;
    if (!ParseBlockItems([&](T item) { return ParseStencilItem(item, block); }))
        return false;
    outer.stencilPass = block.stencilPass;
    outer.stencilFail = block.stencilFail;
    outer.stencilZFail = block.stencilZFail;
    outer.stencilComp = block.stencilComp;
    outer.stencilPassFront = block.stencilPassFront;
    outer.stencilFailFront = block.stencilFailFront;
    outer.stencilZFailFront = block.stencilZFailFront;
    outer.stencilCompFront = block.stencilCompFront;
    outer.stencilPassBack = block.stencilPassBack;
    outer.stencilFailBack = block.stencilFailBack;
    outer.stencilZFailBack = block.stencilZFailBack;
    outer.stencilCompBack = block.stencilCompBack;
    outer.stencilReadMask = block.stencilReadMask;
    outer.stencilWriteMask = block.stencilWriteMask;
    outer.stencilRef = block.stencilRef;
    return true;
}

// The general, front and back forms fill separate fields: Comp sets stencilComp and leaves
// stencilCompFront and stencilCompBack alone, so these forms can come in any order within a block.
bool ShaderParser::ParseStencilItem(ShaderToken item, ParserShaderState& state)
{
    switch (item)
    {
    case T::Ref:
        return ParseValue(state.stencilRef);
    case T::ReadMask:
        return ParseValue(state.stencilReadMask);
    case T::WriteMask:
        return ParseValue(state.stencilWriteMask);
    case T::Comp:
        return ParseKeywordValue(T::CompareFunction, state.stencilComp);
    case T::CompFront:
        return ParseKeywordValue(T::CompareFunction, state.stencilCompFront);
    case T::CompBack:
        return ParseKeywordValue(T::CompareFunction, state.stencilCompBack);
    case T::StencilPass:
        return ParseKeywordValue(T::StencilOperation, state.stencilPass);
    case T::Fail:
        return ParseKeywordValue(T::StencilOperation, state.stencilFail);
    case T::ZFail:
        return ParseKeywordValue(T::StencilOperation, state.stencilZFail);
    case T::PassFront:
        return ParseKeywordValue(T::StencilOperation, state.stencilPassFront);
    case T::FailFront:
        return ParseKeywordValue(T::StencilOperation, state.stencilFailFront);
    case T::ZFailFront:
        return ParseKeywordValue(T::StencilOperation, state.stencilZFailFront);
    case T::PassBack:
        return ParseKeywordValue(T::StencilOperation, state.stencilPassBack);
    case T::FailBack:
        return ParseKeywordValue(T::StencilOperation, state.stencilFailBack);
    case T::ZFailBack:
        return ParseKeywordValue(T::StencilOperation, state.stencilZFailBack);
    default:
        return SyntaxError();
    }
}

// The caller has only peeked at the stage's keyword, so the first step drops it. The texture name
// is required, but without a "{" the stage is added with its default settings.
bool ShaderParser::ParseTexStage(ParserPass& pass)
{
    Consume();
    ParserTexStage stage;
    std::string textureName;
    if (!ExpectText(T::BracketedName, textureName))
        return false;
    stage.textureProperty = FastPropertyName().Init(textureName.c_str());
    if (Peek() == T::LeftBrace && !ParseBlockItems([&](T item) { return ParseStageItem(item, stage); }))
        return false;
    pass.texStages.push_back(stage);
    return true;
}

bool ShaderParser::ParseStageItem(ShaderToken item, ParserTexStage& stage)
{
    switch (item)
    {
    case T::ConstantColor:
        // Set before the colour is known; if the colour fails, the flag vanishes with the stage,
        // which ParseTexStage then doesn't append.
        stage.hasConstantColor = true;
        return ParseColorValue(stage.constantColor);
    case T::Combine:
        if (!ParseCombiner(stage.colorCombiner))
            return false;
        stage.alphaCombiner = stage.colorCombiner;
        if (Accept(T::Comma))
        {
            int alpha = 0;
            if (!ParseCombiner(alpha))
                return false;
            // ORs in 0x40004, the alpha bit of the source bytes at bits 0 and 16, so both sources
            // of an alpha combiner use their alpha form even when written without "Alpha". A
            // source that already has the bit is unchanged, which adding would not ensure.
            stage.alphaCombiner = alpha | (kAlphaSourceBit << 16) | kAlphaSourceBit;
        }
        return true;
    case T::Matrix:
    {
        std::string matrixName;
        if (!ExpectText(T::BracketedName, matrixName))
            return false;
        stage.matrixProperty = FastPropertyName().Init(matrixName.c_str());
        return true;
    }
    default:
        return SyntaxError();
    }
}

// Reads a source with an optional "One -" in front. A source numbered 2 gives 2, and with "One -"
// it gives 2 + 8 = 10.
bool ShaderParser::ParseCombinerSource(int& source)
{
    int oneMinus = 0;
    if (Accept(T::One))
    {
        if (!Expect(T::Minus))
            return false;
        oneMinus = kOneMinusSourceBit;
    }
    if (Peek() != T::CombinerSource)
        return SyntaxError();
    source = m_Value.intValue + oneMinus;
    Consume();
    return true;
}

// Reads one to three sources from left to right, without nesting, then an optional Double or Quad.
// MakeCombiner is given only two sources, so in the three-source forms the factor travels inside
// the operation number.
bool ShaderParser::ParseCombiner(int& combiner)
{
    int first = 0;
    if (!ParseCombinerSource(first))
        return false;
    int operation = 0;
    int second = 0;
    switch (Peek())
    {
    case T::Plus:
        Consume();
        operation = Accept(T::Minus) ? kOperationAddSigned : kOperationAdd;
        if (!ParseCombinerSource(second))
            return false;
        break;
    case T::Minus:
        Consume();
        operation = kOperationSubtract;
        if (!ParseCombinerSource(second))
            return false;
        break;
    case T::Dot3:
    case T::Dot3rgba:
        operation = Peek() == T::Dot3 ? kOperationDot3 : kOperationDot3rgba;
        Consume();
        if (!ParseCombinerSource(second))
            return false;
        break;
    case T::Lerp:
    {
        Consume();
        if (!Expect(T::LeftParen) || Peek() != T::CombinerSource)
            return SyntaxError();
        // A factor numbered 1 gives 0x81. It is taken straight from the token, not through
        // ParseCombinerSource, so "One -" isn't accepted between the parentheses.
        operation = kOperationLerp + m_Value.intValue;
        Consume();
        if (!Expect(T::RightParen) || !ParseCombinerSource(second))
            return false;
        break;
    }
    case T::Star:
    {
        Consume();
        int factor = 0;
        if (!ParseCombinerSource(factor))
            return false;
        // What follows decides where the factor goes. In "a * b" it is the second source and the
        // operation is 1; in "a * b + c", with b numbered 2, the operation is 0xA0 + 2 = 0xA2 and
        // c becomes the second source.
        if (Accept(T::Plus))
        {
            operation = (Accept(T::Minus) ? kOperationMultiplyAddSigned : kOperationMultiplyAdd) + factor;
            if (!ParseCombinerSource(second))
                return false;
        }
        else if (Accept(T::Minus))
        {
            operation = kOperationMultiplySubtract + factor;
            if (!ParseCombinerSource(second))
                return false;
        }
        else
        {
            operation = kOperationMultiply;
            second = factor;
        }
        break;
    }
    // A single source: operation and second stay 0, and the token is left for the scale test below
    // or for the caller.
    default:
        break;
    }
    int scale = 1;
    if (Accept(T::Double))
        scale = 2;
    else if (Accept(T::Quad))
        scale = 4;
    combiner = MakeCombiner(scale, first, operation, second);
    return true;
}
}
