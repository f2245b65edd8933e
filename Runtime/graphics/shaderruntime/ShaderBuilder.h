#pragma once

#include "Runtime/ShaderLanguage/ShaderErrors.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Prismal
{
struct ParserShader;
struct ParserSubShader;
struct ParserPass;
struct ParserGrabPass;

// Parses the text and builds its runtime shader. The parse tree, when the
// parser made one, goes to outTree even when the result is null. shaderList
// is the shader asset's list, handed to the shader lookup as it is.
IntShader* ParseShaderAndCreate(const char* text, size_t length, void* shaderList, bool useList,
                                std::unique_ptr<ParserShader>* outTree, ShaderErrors* errors, int platform);

IntShader* BuildIntShader(const ParserShader& parsed, void* shaderList, bool useList, ShaderErrors* errors);
// Null when a UsePass found nothing.
SubShader* BuildSubShader(const ParserSubShader& parsed, void* shaderList, bool useList, ShaderErrors* errors);
Pass* BuildPass(const ParserPass& parsed, ShaderErrors* errors, std::vector<int>& subShaderStateProperties);
Pass* BuildGrabPass(const ParserGrabPass& parsed);
}
