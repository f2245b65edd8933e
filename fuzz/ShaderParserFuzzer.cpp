// Parses arbitrary bytes as shader language text for two platforms. A parse
// must end in a tree, or in no tree with at least one parse error in the
// error list; never in a crash, a leak or unbounded memory.
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/Prismal.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool HasParseError(const Prismal::ShaderErrors& errors)
{
    for (const Prismal::ShaderError& error : errors)
    {
        if (!error.warning && error.message.rfind("Parse error: ", 0) == 0)
            return true;
    }
    return false;
}

void Parse(const uint8_t* data, size_t size, int platform)
{
    Prismal::ShaderErrors errors;
    const auto shader = Prismal::ParseShader(reinterpret_cast<const char*>(data), size, platform, &errors);
    if (!shader && !HasParseError(errors))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Prismal::InitPrismal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Parse(data, size, Prismal::kPlatformGLES);
    Parse(data, size, Prismal::kPlatformAcceptsAll);
    return 0;
}
