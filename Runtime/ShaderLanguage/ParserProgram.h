#pragma once

#include "Runtime/ShaderLanguage/ParserShaderState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Prismal
{
// Program types: 1 vertex ("vp"), 2 fragment ("fp"), 3 geometry ("gp"), 4 hull
// ("hp"), 5 domain ("dp"); slot 0 stays empty.
constexpr int kParserProgramTypeCount = 6;

struct ParserValueParam
{
    std::string name;
    int kind = 0; // 0 float, 1 int, 2 bool
    int index = 0;
    int componentCount = 1;
};

struct ParserMatrixParam
{
    std::string name;
    int index = 0;
    int rowCount = 4;
};

struct ParserTextureParam
{
    std::string name;
    int index = 0;
    int samplerIndex = 0;
    int dimension = 0;
};

struct ParserBufferParam
{
    std::string name;
    int index = 0;
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserValueParam> valueParams;
    int size = 0;
};

struct ParserConstantBufferBinding
{
    std::string name;
    int index = 0;
};

// One compiled program text for one platform, with what it reads.
struct ParserSubProgram
{
    ParserSubProgram()
    {
        valueParams.reserve(8);
        matrixParams.reserve(4);
        textureParams.reserve(4);
    }

    std::string sourceText;
    ParserChannelBindings channels;
    // Bit i of the low word is keyword index i (0-31), of the high word 32 + i.
    uint32_t keywordMask[2] = {0, 0};
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferParam> bufferParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserConstantBufferBinding> cbBindings;
};

// The sub-programs of one program block, in text order; those for other
// platforms are not kept.
struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};
}
