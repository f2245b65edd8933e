// Program blocks: the compiled GPU programs of every platform, carried as
// strings with the parameters and bindings they read.
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserChannelBindings.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderParser.h"
#include "Runtime/foundation/strings/FormatString.h"

namespace Prismal
{
namespace
{
using T = ShaderToken;

constexpr int kValueKindFloat = 0;
constexpr int kValueKindInt = 1;
constexpr int kValueKindBool = 2;
constexpr int kDefaultVectorComponents = 4;
constexpr int kDefaultMatrixRows = 4;
constexpr int kProgramEntries = 3;

// Gives the slot in pendingPrograms, or 0 for an unknown name. The search starts at 1 because
// entry 0 is null and comparing a string with it would be undefined; "fp" gives 2.
int ProgramTypeFromName(const std::string& name)
{
    static constexpr const char* kNames[kParserProgramTypeCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    for (int type = 1; type < kParserProgramTypeCount; ++type)
    {
        if (name == kNames[type])
            return type;
    }
    return 0;
}

void SetKeywordBit(ParserSubProgram& subProgram, const std::string& keyword)
{
    const int index = GetShaderKeywordIndex(keyword.c_str());
    // An index of 64, from a full table or an absent hook, sets no bit, and the keyword is passed
    // over without an error.
    if (index < 0 || index >= kShaderKeywordNone)
        return;
    // The 64 keywords are spread over two 32-bit words: index 37 sets bit 5 of word 1.
    subProgram.keywordMask[index / 32] |= 1u << (index % 32);
}
}

// Reads one typed block of sub-programs and leaves it in the pending slot for its type, where
// ParsePass collects it when the pass closes.
bool ShaderParser::ParseProgram()
{
    std::string typeName;
    if (!ExpectText(T::String, typeName) || !Enter(kProgramEntries) || !Expect(T::LeftBrace))
        return false;
    auto program = std::make_unique<ParserProgram>();
    while (Peek() == T::SubProgram)
    {
        if (!ParseSubProgram(*program))
            return false;
    }
    if (!Expect(T::RightBrace))
        return false;
    Leave(kProgramEntries);

    // Taken after the closing brace, so the errors below carry the line where the block ends, not
    // where it starts.
    const int line = m_Scanner.GetLine();
    const int type = ProgramTypeFromName(typeName);
    // An unknown type is a recorded error, not a syntax error: the block has been read in full, so
    // it is dropped and the parse goes on.
    if (type == 0)
    {
        AddShaderError(*m_State.errors, "Shader program had errors", line, false, false);
        return true;
    }
    if (m_State.pendingPrograms[type])
    {
        AddShaderError(*m_State.errors, FormatString("Shader program of type '%s' already exists", typeName.c_str()),
                       line, false, false);
    }
    // With two blocks of one type, the error is recorded and the later block replaces the earlier.
    m_State.pendingPrograms[type] = std::move(program);
    return true;
}

bool ShaderParser::ParseSubProgram(ParserProgram& program)
{
    Consume();
    // Cleared before the optional platform string is looked at, so a sub-program that names no
    // platform is kept whatever the platform.
    m_State.skipSubProgram = false;
    if (Peek() == T::String)
    {
        std::string platformName;
        ExpectText(T::String, platformName);
        m_State.skipSubProgram = !SubProgramMatchesPlatform(m_State.platform, platformName.c_str());
    }
    if (!Enter(kProgramEntries) || !Expect(T::LeftBrace))
        return false;
    auto subProgram = std::make_unique<ParserSubProgram>();
    // The body of a skipped sub-program is still parsed item by item, which finds its closing
    // brace but also means that a syntax error in it ends the parse.
    while (Peek() != T::RightBrace)
    {
        if (!ParseSubProgramItem(*subProgram))
            return false;
    }
    Consume();
    Leave(kProgramEntries);
    if (!m_State.skipSubProgram)
        program.subPrograms.push_back(std::move(subProgram));
    // Reset so that the flag does not outlast the sub-program it was set for.
    m_State.skipSubProgram = false;
    return true;
}

// Reads an index, a bracketed name and perhaps a count. A Vector item with index 4 and no count
// gets 4 components, and a trailing 3 makes it 3. With countRequired set, a missing count is a
// syntax error.
bool ShaderParser::ParseValueParam(ParserSubProgram& subProgram, int kind, bool takesCount, bool countRequired,
                                   int defaultCount)
{
    ParserValueParam param;
    param.kind = kind;
    param.componentCount = defaultCount;
    if (!ExpectInt(param.index) || !ExpectText(T::BracketedName, param.name))
        return false;
    if (takesCount && (countRequired || Peek() == T::Number) && !ExpectInt(param.componentCount))
        return false;
    // Parameters belong to the constant buffer declared last, or to the sub-program itself if none
    // has been declared yet, so the order of items in the text decides ownership.
    auto& list = subProgram.constantBuffers.empty() ? subProgram.valueParams
                                                    : subProgram.constantBuffers.back().valueParams;
    list.push_back(std::move(param));
    return true;
}

bool ShaderParser::ParseSubProgramItem(ParserSubProgram& subProgram)
{
    // Kept in a local because the item's own tokens overwrite m_Token while it is being read.
    const T item = Peek();
    // A bare string is the program's source; a second one replaces the first.
    if (item == T::String)
        return ExpectText(T::String, subProgram.sourceText);
    Consume();
    switch (item)
    {
    case T::Bind:
    {
        std::string sourceName;
        if (!ExpectText(T::String, sourceName))
            return false;
        // Checked by hand rather than with Expect, since the channel number has to be read from
        // m_Value while this token is current.
        if (Peek() != T::VertexChannel)
            return SyntaxError();
        const int target = m_Value.intValue;
        Consume();
        // Compiled programs are trusted to bind what they read: no validity check.
        AddChannelBinding(subProgram.channels, GetShaderChannelFromName(sourceName.c_str()), target, false,
                          *m_State.errors);
        return true;
    }
    case T::Float:
        return ParseValueParam(subProgram, kValueKindFloat, false, false, 1);
    case T::Vector:
        return ParseValueParam(subProgram, kValueKindFloat, true, false, kDefaultVectorComponents);
    case T::ScalarInt:
        return ParseValueParam(subProgram, kValueKindInt, false, false, 1);
    case T::VectorInt:
        return ParseValueParam(subProgram, kValueKindInt, true, true, 1);
    case T::ScalarBool:
        return ParseValueParam(subProgram, kValueKindBool, false, false, 1);
    case T::VectorBool:
        return ParseValueParam(subProgram, kValueKindBool, true, true, 1);
    case T::Matrix:
    {
        ParserMatrixParam param;
        if (!ExpectInt(param.index) || !ExpectText(T::BracketedName, param.name))
            return false;
        param.rowCount = kDefaultMatrixRows;
        // Another number token here can only be the row count, as no item starts with a number;
        // without it the matrix has 4 rows.
        if (Peek() == T::Number && !ExpectInt(param.rowCount))
            return false;
        auto& list = subProgram.constantBuffers.empty() ? subProgram.matrixParams
                                                        : subProgram.constantBuffers.back().matrixParams;
        list.push_back(std::move(param));
        return true;
    }
    case T::SetTexture:
    {
        ParserTextureParam param;
        // Without an index, the texture takes the number of textures read so far, so the third one
        // gets 2. Explicitly numbered textures count towards that too.
        if (Peek() == T::BracketedName)
        {
            param.index = static_cast<int>(subProgram.textureParams.size());
            param.samplerIndex = param.index;
            ExpectText(T::BracketedName, param.name);
        }
        else
        {
            if (!ExpectInt(param.index) || !ExpectText(T::BracketedName, param.name))
                return false;
            param.samplerIndex = param.index;
        }
        if (Peek() != T::TextureDimension)
            return SyntaxError();
        param.dimension = m_Value.intValue;
        Consume();
        // The sampler follows the texture's index unless a number comes after the dimension: index
        // 3 alone uses sampler 3, while index 3 with a trailing 1 uses sampler 1.
        if (Peek() == T::Number && !ExpectInt(param.samplerIndex))
            return false;
        subProgram.textureParams.push_back(std::move(param));
        return true;
    }
    case T::Keywords:
    {
        if (!Expect(T::LeftBrace))
            return false;
        // Clearing both words means that a second keyword list replaces the first instead of
        // adding to it.
        subProgram.keywordMask[0] = 0;
        subProgram.keywordMask[1] = 0;
        while (Peek() == T::String)
        {
            std::string keyword;
            ExpectText(T::String, keyword);
            // A skipped sub-program keeps nothing, keyword registrations included.
            if (!m_State.skipSubProgram)
                SetKeywordBit(subProgram, keyword);
        }
        return Expect(T::RightBrace);
    }
    case T::ConstBuffer:
    {
        ParserConstantBuffer buffer;
        if (!ExpectText(T::String, buffer.name) || !ExpectInt(buffer.size))
            return false;
        // From here on, value and matrix parameters go into this buffer until another is declared.
        // Textures, buffers and bindings still go to the sub-program's own lists.
        subProgram.constantBuffers.push_back(std::move(buffer));
        return true;
    }
    case T::BindCB:
    {
        ParserConstantBufferBinding binding;
        if (!ExpectText(T::String, binding.name) || !ExpectInt(binding.index))
            return false;
        // The name is stored as written and is not matched against the declared buffers here, so a
        // binding may come before or after its buffer.
        subProgram.cbBindings.push_back(std::move(binding));
        return true;
    }
    case T::SetBuffer:
    {
        ParserBufferParam param;
        if (!ExpectInt(param.index) || !ExpectText(T::BracketedName, param.name))
            return false;
        subProgram.bufferParams.push_back(std::move(param));
        return true;
    }
    default:
        return SyntaxError();
    }
}
}
