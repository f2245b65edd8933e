/*
 * Runs one shader text through the scanner and parser and hands back the tree, or null. The entry
 * point claims the shared parse state, lends it the platform, error list, root render state and
 * temporary string memory, and takes these pointers back before giving up the claim. Beside it
 * stand the test that matches sub-program names to a platform and the release of the language's
 * tables.
 */
#include "Runtime/ShaderLanguage/ParseShader.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderParser.h"
#include "Runtime/ShaderLanguage/ShaderScanner.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstring>

namespace Prismal
{
namespace
{
constexpr size_t kTempStringsBlockSize = 32768;
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// A null answer means that names do not restrict the platform; kPlatformAcceptsAll and
// kPlatformGLES3 get it through the default case.
const char* PlatformText(int platform)
{
    switch (platform)
    {
    case kPlatformOpenGL:
        return "opengl";
    case kPlatformD3D9:
        return "d3d9";
    case kPlatformD3D11:
        return "d3d11";
    case kPlatformPS3:
        return "ps3";
    case kPlatformXbox360:
        return "xbox360";
    // The trailing space matters: "gles " is not found inside "glesdesktop " or "gles3 ", while a
    // bare "gles" would match both.
    case kPlatformGLES:
        return "gles ";
    case kPlatformFlash:
        return "flash";
    case kPlatformGLESDesktop:
        return "glesdesktop ";
    case kPlatformPSP2:
        return "psp2";
    case kPlatformPS4:
        return "ps4";
    case kPlatformXboxOne:
        return "xboxone";
    default:
        return nullptr;
    }
}

// The language's tables go at engine shutdown.
RegisterRuntimeInitializeAndCleanup gParserTablesCleanup(nullptr, CleanupParserTables);
}

bool SubProgramMatchesPlatform(int platform, const char* name)
{
    const char* text = PlatformText(platform);
    return !name || !text || std::strstr(name, text) != nullptr;
}

void CleanupParserTables()
{
    CleanupFastPropertyNames();
    ClearShaderTags();
    if (GetShaderLanguageHooks().cleanupKeywords)
        GetShaderLanguageHooks().cleanupKeywords();
}

std::unique_ptr<ParserShader> ParseShader(const char* text, size_t length, int platform, ShaderErrors* errors)
{
    ShaderParseState& state = GetShaderParseState();
    if (!Thread::CurrentThreadIsMainThread())
    {
        AssertString("Shaders must be parsed on the main thread");
        return nullptr;
    }
    if (state.parsing)
    {
        AssertString("A shader parse cannot start inside another one");
        return nullptr;
    }
    state.parsing = true;

    if (!text)
        length = 0;
    // A null text has length 0 by now, so memcmp never sees it. A text of just the three mark
    // bytes passes the test and leaves length 0.
    if (length > 2 && std::memcmp(text, kByteOrderMark, sizeof(kByteOrderMark)) == 0)
    {
        text += sizeof(kByteOrderMark);
        length -= sizeof(kByteOrderMark);
    }

    // Stands in when the caller passes no list, so state.errors is never null during the parse.
    ShaderErrors discarded;
    state.platform = platform;
    ClearShaderParseStateStack();
    state.stateStack.push_back(std::make_unique<ParserShaderState>(MakeRootParserShaderState()));
    state.errors = errors ? errors : &discarded;
    std::unique_ptr<ParserShader> shader(new ParserShader());
    state.shader = shader.get();

    int result = kShaderParseSyntaxError;
    {
        // The scanner and parser are declared after the allocator they use, so they are destroyed
        // before it.
        StackAllocator tempStrings(kTempStringsBlockSize, "ALLOC_TEMP_STRINGS");
        state.tempStrings = &tempStrings;
        ShaderScanner scanner(*state.errors, tempStrings);
        scanner.BeginScan(text, length);
        ShaderParser parser(scanner, state);
        result = parser.ParseShaderText();
        scanner.EndScan();
        state.tempStrings = nullptr;
    }

    // The state outlives this call, but discarded does not and the tree passes to the caller, so
    // neither pointer may stay behind.
    state.shader = nullptr;
    state.errors = nullptr;
    state.skipSubProgram = false;
    for (auto& program : state.pendingPrograms)
        program.reset();
    ClearShaderParseStateStack();
    state.parsing = false;

    if (result != kShaderParseOk)
        return nullptr;
    return shader;
}
}
