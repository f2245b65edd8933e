/*
 * Orders, adds, queries and prunes the records of a shader's error set.
 */
#include "Runtime/ShaderLanguage/ShaderErrors.h"

#include <tuple>

namespace Prismal
{
bool ShaderError::operator<(const ShaderError& other) const
{
    // False sorts before true, which puts errors first. messageDetails and persistent take no
    // part, so records that differ only there count as equal.
    return std::tie(warning, file, line, code, message) <
           std::tie(other.warning, other.file, other.line, other.code, other.message);
}

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning, bool persistent)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.persistent = persistent;
    // If an equal record exists, insert keeps the old one, including its persistent flag.
    errors.insert(std::move(error));
}

bool HasShaderErrors(const ShaderErrors& errors)
{
    for (const ShaderError& error : errors)
    {
        if (!error.warning)
            return true;
    }
    return false;
}

void RemoveTransientShaderErrors(ShaderErrors& errors)
{
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    for (auto it = errors.begin(); it != errors.end();)
        it = it->persistent ? std::next(it) : errors.erase(it);
}
}
