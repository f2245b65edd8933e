#pragma once

#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/ShaderErrors.h"

#include <memory>
#include <string>
#include <vector>

// Scans a text and names each token: "Identifier:e5", "Number:-0.5",
// "TextureDimension:2", "Shader", "{"; the end of input is not listed.
std::vector<std::string> ScanTokens(const std::string& text, Prismal::ShaderErrors* errors = nullptr,
                                    int* finalLine = nullptr);

struct ParseOutcome
{
    std::unique_ptr<Prismal::ParserShader> shader;
    Prismal::ShaderErrors errors;
};

ParseOutcome ParseText(const std::string& text, int platform = Prismal::kPlatformGLES);

// Each record as "line: message", warnings as "line: warning: message", in list order.
std::vector<std::string> ErrorTexts(const Prismal::ShaderErrors& errors);

// "Shader \"Test\" { SubShader { <subShaderBody> } }" parsed; the test fails
// when there is no tree or it does not hold exactly one subshader.
ParseOutcome ParseSubShader(const std::string& subShaderBody);
// The first pass of the first subshader as a normal pass (null when it is not).
const Prismal::ParserPass* FirstPass(const ParseOutcome& outcome);
// "Pass { <passBody> }" alone in a subshader.
ParseOutcome ParsePass(const std::string& passBody);
