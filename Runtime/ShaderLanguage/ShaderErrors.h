#pragma once

#include <set>
#include <string>

namespace Prismal
{
// One problem found in a shader: errors order before warnings, then by the
// file, the line, the code and the message; equal records collapse.
struct ShaderError
{
    std::string message;
    std::string messageDetails;
    std::string file;
    int code = -1;
    int line = 0;
    bool warning = false;
    // Transient records (false) are dropped at the start of every parse.
    bool persistent = false;

    bool operator<(const ShaderError& other) const;
};

// A shader's error list; the shader asset owns it.
using ShaderErrors = std::set<ShaderError>;

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning, bool persistent);
// Any record that is not a warning.
bool HasShaderErrors(const ShaderErrors& errors);
void RemoveTransientShaderErrors(ShaderErrors& errors);
}
