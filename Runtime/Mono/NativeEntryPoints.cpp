/*
 * Binds a fixed list of entry point names to native functions and answers the Mono runtime's
 * symbol lookups from them. Registration fills s_Bound, which shares its indexes with
 * kNativeEntryPointNames. The resolver redirects the internal library name to a private one, the
 * load callback hands out a token handle for it, and the symbol callback searches the names.
 * Registration has to come before scripts look a symbol up, since an unfilled slot answers null.
 */
#include "Runtime/Mono/NativeEntryPoints.h"

#include "Runtime/foundation/logging/Logging.h"

#include <mono/metadata/loader.h>
#include <mono/utils/mono-dl-fallback.h>

#include <cstring>
#include <string>

const char* const kNativeEntryPointNames[kNativeEntryPointCount] = {
    "VrSetNexilReceiver",
    "VrPkInit",
    "VrPkLogin",
    "VrPkLoginEx",
    "VrPkShowToolBar",
    "VrPkHideToolBar",
    "VrisLogined",
    "VrPkPause",
    "VrgetCurrentLoginState",
    "VrloginUin",
    "VrsessionId",
    "VrnickName",
    "VrPkLogout",
    "VRPkUniPay",
    "VrPkUniPayAsyn",
    "VrPkUniPayForCoin",
    "VrPkPay",
    "OrvaneSetNexilReceiver",
    "OrvaneGetAppVersion",
    "OrvaneGetAppName",
    "OrvaneGetAppBundleVersion",
    "OrvaneGetIOSVersion",
    "OrvaneGetIOSModel",
    "OrvaneGameQuit",
    "ShowUserCenter",
    "PushLocalNotifaction",
    "ClearPushLocalNotifaction",
};

namespace
{
// The library "__Internal" is mapped to; only this name opens the table, so
// the runtime's other probes (for example of ahead-of-time images) find nothing.
constexpr const char* kEntryPointLibrary = "nexil-plugin-table";

// Written before the runtime starts, on the main thread; read by the runtime's
// symbol lookup afterwards.
const void* s_Bound[kNativeEntryPointCount] = {};
bool s_ResolverInstalled = false;

// Only the address matters: it is a unique non-null handle that marks lookups as belonging to this
// table.
int s_TableHandle = 0;

void* LoadEntryPointLibrary(const char* name, int, char**, void*)
{
    if (name == nullptr || std::strcmp(name, kEntryPointLibrary) != 0)
        return nullptr;
    return &s_TableHandle;
}

void* FindEntryPointSymbol(void* handle, const char* name, char**, void*)
{
    if (handle != &s_TableHandle)
        return nullptr;
    return const_cast<void*>(FindNativeEntryPoint(name));
}

void* CloseEntryPointLibrary(void*, void*)
{
    // The handle is the address of a static, so there is nothing to free.
    return nullptr;
}
} // namespace

void InstallNativeEntryPointResolver()
{
    if (s_ResolverInstalled)
        return;
    s_ResolverInstalled = true;
    // The null assembly makes the mapping global. Without it Mono would look the internal name up
    // in the running program itself.
    mono_dllmap_insert(nullptr, kInternalLibraryName, nullptr, kEntryPointLibrary, nullptr);
    mono_dl_fallback_register(&LoadEntryPointLibrary, &FindEntryPointSymbol, &CloseEntryPointLibrary, nullptr);
}

void RegisterNativeEntryPoints(const NativeEntryPoint* table, size_t count)
{
    for (int i = 0; i < kNativeEntryPointCount; ++i)
    {
        const char* name = kNativeEntryPointNames[i];
        // Cleared first, so a second registration that lacks the name does not keep the old
        // function.
        s_Bound[i] = nullptr;
        for (size_t j = 0; j < count && table != nullptr; ++j)
        {
            // The first match wins when the table repeats a name.
            if (table[j].name != nullptr && std::strcmp(table[j].name, name) == 0)
            {
                s_Bound[i] = table[j].function;
                break;
            }
        }
        if (s_Bound[i] == nullptr)
        {
            const std::string message = std::string("No native function for the entry point ") + name;
            ErrorString(message.c_str());
        }
    }
}

const void* FindNativeEntryPoint(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (int i = 0; i < kNativeEntryPointCount; ++i)
    {
        if (std::strcmp(kNativeEntryPointNames[i], name) == 0)
            return s_Bound[i];
    }
    return nullptr;
}
