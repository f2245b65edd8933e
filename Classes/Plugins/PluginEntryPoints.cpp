#include "Classes/Plugins/PluginEntryPoints.h"

#include "Classes/Plugins/OrvaneDeviceIosInfoConetor.h"
#include "Classes/Plugins/VrSdkConector.h"

#include <cstring>
#include <iterator>

namespace
{
template <class Function> void* EntryAddress(Function* function)
{
    return reinterpret_cast<void*>(function);
}

const PluginEntryPoint kPluginEntryPoints[] = {
    {"VrSetNexilReceiver", EntryAddress(&VrSetNexilReceiver)},
    {"VrPkInit", EntryAddress(&VrPkInit)},
    {"VrPkLogin", EntryAddress(&VrPkLogin)},
    {"VrPkLoginEx", EntryAddress(&VrPkLoginEx)},
    {"VrPkShowToolBar", EntryAddress(&VrPkShowToolBar)},
    {"VrPkHideToolBar", EntryAddress(&VrPkHideToolBar)},
    {"VrPkPause", EntryAddress(&VrPkPause)},
    {"VrisLogined", EntryAddress(&VrisLogined)},
    {"VrgetCurrentLoginState", EntryAddress(&VrgetCurrentLoginState)},
    {"VrloginUin", EntryAddress(&VrloginUin)},
    {"VrsessionId", EntryAddress(&VrsessionId)},
    {"VrnickName", EntryAddress(&VrnickName)},
    {"VrPkLogout", EntryAddress(&VrPkLogout)},
    {"VRPkUniPay", EntryAddress(&VRPkUniPay)},
    {"VrPkUniPayAsyn", EntryAddress(&VrPkUniPayAsyn)},
    {"VrPkUniPayForCoin", EntryAddress(&VrPkUniPayForCoin)},
    {"VrPkPay", EntryAddress(&VrPkPay)},
    {"ShowUserCenter", EntryAddress(&ShowUserCenter)},
    {"OrvaneSetNexilReceiver", EntryAddress(&OrvaneSetNexilReceiver)},
    {"OrvaneGetAppVersion", EntryAddress(&OrvaneGetAppVersion)},
    {"OrvaneGetAppName", EntryAddress(&OrvaneGetAppName)},
    {"OrvaneGetAppBundleVersion", EntryAddress(&OrvaneGetAppBundleVersion)},
    {"OrvaneGetIOSVersion", EntryAddress(&OrvaneGetIOSVersion)},
    {"OrvaneGetIOSModel", EntryAddress(&OrvaneGetIOSModel)},
    {"OrvaneGameQuit", EntryAddress(&OrvaneGameQuit)},
    {"PushLocalNotifaction", EntryAddress(&PushLocalNotifaction)},
    {"ClearPushLocalNotifaction", EntryAddress(&ClearPushLocalNotifaction)},
};
} // namespace

const PluginEntryPoint* GetPluginEntryPoints(size_t* count)
{
    *count = std::size(kPluginEntryPoints);
    return kPluginEntryPoints;
}

void* FindPluginEntryPoint(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const PluginEntryPoint& entry : kPluginEntryPoints)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}
