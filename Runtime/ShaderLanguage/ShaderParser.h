#pragma once

#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/ShaderScanner.h"

#include <string>

namespace Prismal
{
struct ShaderParseState;

// Results of ParseShaderText.
enum ShaderParseResult : int
{
    kShaderParseOk = 0,
    kShaderParseSyntaxError = 1,
    kShaderParseExhausted = 2,
};

// The shader language's parser: one token of look-ahead, read only when the
// grammar needs it (so every message reports the line of the token that
// decided it), no error recovery: the first error ends the parse. It builds the
// tree into the parse state's shader, inheriting render state through the
// parse state's stack of state records, which must hold the root state.
class ShaderParser
{
public:
    // The parser stack of the grammar this parser accepts holds at most this
    // many entries; a deeper text is refused with "memory exhausted".
    static constexpr int kMaxStackEntries = 10000;

    ShaderParser(ShaderScanner& scanner, ShaderParseState& state);
    int ParseShaderText();

private:
    // Tokens.
    ShaderToken Peek();
    void Consume();
    bool Accept(ShaderToken token);
    bool Expect(ShaderToken token);
    bool ExpectText(ShaderToken token, std::string& text);
    bool ExpectNumber(float& value);
    bool ExpectInt(int& value);
    bool SyntaxError();
    bool Enter(int entries);
    void Leave(int entries) { m_StackEntries -= entries; }

    ParserShaderState& Current();
    void PushState();
    void PopState();

    // Structure.
    bool ParseShader();
    bool ParseProperties();
    bool ParseProperty();
    bool ParseVectorLiteral(float (&values)[4]);
    bool ParseTextureOptions(ParserProperty& property);
    bool ParseShaderItems();
    bool ParseSubShader();
    bool ParsePass(ParserSubShader& subShader);
    bool ParseGrabPass(ParserSubShader& subShader);
    bool ParseTagList(ParserTagMap& target);

    // State commands, texture stages and values.
    bool IsStateCommandStart();
    bool ParseStateCommands();
    bool ParseStateCommand();
    bool ParseBindChannels();
    bool ParseMaterialBlock();
    bool ParseFogBlock();
    bool ParseStencilBlock();
    bool ParseStencilItem(ShaderToken item, ParserShaderState& state);
    template <class ItemParser>
    bool ParseBlockItems(ItemParser parseItem);
    bool ParseBlend();
    bool ParseTexStage(ParserPass& pass);
    bool ParseStageItem(ShaderToken item, ParserTexStage& stage);
    bool ParseCombiner(int& combiner);
    bool ParseCombinerSource(int& source);
    bool ParseValue(ParserValue& value);
    bool ParseSwitch(ParserValue& value);
    bool ParseColorValue(ParserColor& color);
    bool ParseKeywordValue(ShaderToken keywordClass, ParserValue& value);

    // Program blocks.
    bool ParseProgram();
    bool ParseSubProgram(ParserProgram& program);
    bool ParseSubProgramItem(ParserSubProgram& subProgram);
    bool ParseValueParam(ParserSubProgram& subProgram, int kind, bool takesCount, bool countRequired,
                         int defaultCount);

    ShaderScanner& m_Scanner;
    ShaderParseState& m_State;
    ShaderToken m_Token = ShaderToken::End;
    ShaderTokenValue m_Value;
    bool m_HasToken = false;
    int m_StackEntries = 0;
    int m_Result = kShaderParseOk;
};

// Float to int toward zero, clamped to the int range (NaN gives 0), for the
// numbers the grammar uses as counts, indices and levels.
int TruncateShaderNumber(float value);
}
