#pragma once

#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/ParserShaderState.h"
#include "Runtime/ShaderLanguage/ShaderErrors.h"

#include <memory>
#include <string>
#include <vector>

class StackAllocator;

namespace Prismal
{
struct ParserShader;

// The process-wide state of the one parse that may run at a time: it is set up
// and torn down by ParseShader; between parses only the (empty) state stack and
// the current shader name remain. Main thread only, never re-entered.
struct ShaderParseState
{
    ParserShader* shader = nullptr;
    ShaderErrors* errors = nullptr;
    int platform = 0;
    // The root state at the bottom; each category, subshader and pass pushes a copy.
    std::vector<std::unique_ptr<ParserShaderState>> stateStack;
    // Programs of the pass being read, by program type.
    std::unique_ptr<ParserProgram> pendingPrograms[kParserProgramTypeCount];
    // Token texts come from here and go back in the order the grammar takes them.
    StackAllocator* tempStrings = nullptr;
    // Set while a sub-program for another platform is read.
    bool skipSubProgram = false;
    bool parsing = false;
};

ShaderParseState& GetShaderParseState();
// Pops and destroys every state left on the stack and frees its storage.
void ClearShaderParseStateStack();

// The name of the shader being built (kept after the parse for the messages of
// the shader's conversion).
std::string& GetCurrentShaderName();
}
