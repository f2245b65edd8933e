/*
 * Routes the parse tree's root object through the engine allocator, 16-byte aligned, with the same
 * memory label for allocation and release.
 */
#include "Runtime/ShaderLanguage/ParserShader.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace Prismal
{
namespace
{
constexpr int kParserShaderAlignment = 16;
}

void* ParserShader::operator new(size_t size)
{
    return MemAlloc(size, kMemShader, kParserShaderAlignment, __FILE__, __LINE__);
}

void ParserShader::operator delete(void* p)
{
    MemFree(p, kMemShader);
}
}
