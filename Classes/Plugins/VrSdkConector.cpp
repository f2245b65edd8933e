#include "Classes/Plugins/VrSdkConector.h"

#include "Classes/Plugins/PluginHeapString.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdio>

namespace
{
constexpr const char* kMainGame = "MainGame";
constexpr int kFirstPackageSuccess = 1;
constexpr int kFirstPackageServerError = 0;
constexpr int kSecondPackageSuccess = 0;
constexpr int kSecondPackageFirstError = 1;
constexpr int kSecondPackageLastError = 3;
constexpr int kLoginLogOption = 1;

// Main thread only; read by nothing else.
StoreChannelSettings s_Settings;

std::string PercentEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
    {
        if (c == '%' || c == '&' || c == '=')
        {
            char code[4];
            std::snprintf(code, sizeof(code), "%%%02X", static_cast<unsigned char>(c));
            escaped += code;
        }
        else
            escaped += c;
    }
    return escaped;
}
} // namespace

StoreChannelSettings& GetStoreChannelSettings()
{
    return s_Settings;
}

VrSdkConector& VrSdkConector::sharedInstance()
{
    // Thread-safe on first use; lives until the process ends.
    static VrSdkConector* s_Instance = new VrSdkConector();
    return *s_Instance;
}

void VrSdkConector::setNexilMsgReceiver(const std::string& receiver)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NexilMsgReceiver = receiver;
}

std::string VrSdkConector::nexilMsgReceiver()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_NexilMsgReceiver;
}

std::string VrSdkConector::lastOrderId()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastOrderId;
}

void VrSdkConector::sendMessage(const std::string& method, const std::string& param)
{
    SendScriptMessage(nexilMsgReceiver().c_str(), method.c_str(), param.c_str());
}

void VrSdkConector::sendDictMessage(const std::string& method,
                                    const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (i != 0)
            text += "&";
        text += PercentEscaped(entries[i].first) + "=" + PercentEscaped(entries[i].second);
    }
    sendMessage(method, text);
}

void VrSdkConector::PkInit(int, const std::string&, bool)
{
    StoreChannelAccountClient::defaultPlatform().setDelegate(this);
    sendMessage("InitResult", "");
}

void VrSdkConector::PkLogin()
{
    StoreChannelAccountClient& client = StoreChannelAccountClient::defaultPlatform();
    client.setLogOption(kLoginLogOption);
    client.showUserView();
}

void VrSdkConector::PkLoginEx()
{
    StoreChannelAccountClient& client = StoreChannelAccountClient::defaultPlatform();
    client.setLogOption(kLoginLogOption);
    client.loginWithLastUser();
}

int VrSdkConector::PkPay(const std::string& orderId, const std::string& fee, const std::string& billPrefix,
                         const std::string& subject)
{
    const std::string billNumber = billPrefix + "_" + orderId;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_LastOrderId = orderId;
        m_OrdersByBill[billNumber] = orderId;
    }
    StoreChannelPayment payment;
    payment.billNumber = billNumber;
    payment.fee = fee;
    payment.gameId = s_Settings.channelGameId;
    payment.subject = subject;
    payment.signingKey = s_Settings.signingKey;
    payment.appScheme = s_Settings.appUrlScheme;
    StoreChannelAccountClient::defaultPlatform().showPayment(payment);
    return 1;
}

void VrSdkConector::InitResult()
{
    sendMessage("InitResult", "");
}

void VrSdkConector::PauseExit()
{
    sendMessage("PauseExit", "");
}

void VrSdkConector::LeavePlatform()
{
    sendMessage("PayResultOrderSerialSubmitted", "");
}

void VrSdkConector::SessionInvalid()
{
    sendMessage("SessionInvalid", "");
}

void VrSdkConector::loginCallBack(const std::string& token)
{
    PrintConsoleLog("kaishiyanzhengtoken\n");
    SendScriptMessage(kMainGame, "GetUserToken", token.c_str());
}

void VrSdkConector::quickLogCallBack(const std::string& token)
{
    SendScriptMessage(kMainGame, "GetUserToken", token.c_str());
}

void VrSdkConector::logOutCallBack(const std::string& text)
{
    SendScriptMessage(kMainGame, "LoginResultLogout", text.c_str());
}

std::string VrSdkConector::orderForBill(const std::string& billNumber)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_OrdersByBill.find(billNumber);
    if (found == m_OrdersByBill.end())
        return m_LastOrderId;
    std::string order = found->second;
    m_OrdersByBill.erase(found);
    return order;
}

void VrSdkConector::firstPaymentPackageResult(int status, const std::string& billNumber)
{
    if (status == kFirstPackageSuccess)
        SendScriptMessage(kMainGame, "PayResultSuccessProductId", orderForBill(billNumber).c_str());
    else if (status == kFirstPackageServerError)
        SendScriptMessage(kMainGame, "PayResultServerReturnError", orderForBill(billNumber).c_str());
}

void VrSdkConector::secondPaymentPackageResult(int code, const std::string& billNumber)
{
    if (code == kSecondPackageSuccess)
        SendScriptMessage(kMainGame, "PayResultSuccessProductId", orderForBill(billNumber).c_str());
    else if (code >= kSecondPackageFirstError && code <= kSecondPackageLastError)
        SendScriptMessage(kMainGame, "PayResultServerReturnError", orderForBill(billNumber).c_str());
}

void VrSdkConector::resetForTests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NexilMsgReceiver.clear();
    m_LastOrderId.clear();
    m_LastLoginedUin.clear();
    m_OrdersByBill.clear();
}

extern "C"
{
void VrSetNexilReceiver(const char* receiver)
{
    VrSdkConector::sharedInstance().setNexilMsgReceiver(PluginArgumentText(receiver));
}

void VrPkInit(int appId, const char* appKey, int32_t isDebug)
{
    VrSdkConector::sharedInstance().PkInit(appId, PluginArgumentText(appKey), isDebug != 0);
}

void VrPkLogin()
{
    VrSdkConector::sharedInstance().PkLogin();
}

void VrPkLoginEx()
{
    VrSdkConector::sharedInstance().PkLoginEx();
}

// The channel's tool bar and pause screen do not exist on this platform.
void VrPkShowToolBar(int)
{
    VrSdkConector::sharedInstance();
}

void VrPkHideToolBar()
{
    VrSdkConector::sharedInstance();
}

void VrPkPause()
{
    VrSdkConector::sharedInstance();
}

int32_t VrisLogined()
{
    VrSdkConector::sharedInstance();
    return 1;
}

int VrgetCurrentLoginState()
{
    VrSdkConector::sharedInstance();
    return 0;
}

char* VrloginUin()
{
    VrSdkConector::sharedInstance();
    return CopyToPluginHeapString(StoreChannelAccountClient::defaultPlatform().loginUin());
}

char* VrsessionId()
{
    VrSdkConector::sharedInstance();
    return CopyToPluginHeapString(StoreChannelAccountClient::defaultPlatform().sessionId());
}

char* VrnickName()
{
    VrSdkConector::sharedInstance();
    return CopyToPluginHeapString(StoreChannelAccountClient::defaultPlatform().nickName());
}

int VrPkLogout(int)
{
    VrSdkConector::sharedInstance();
    return 0;
}

int VRPkUniPay(const char*, const char*, const char*, float, int, const char*)
{
    VrSdkConector::sharedInstance();
    return 1;
}

void VrPkUniPayAsyn(const char*, const char*, const char*, float, int, const char*) {}

void VrPkUniPayForCoin(const char*, int, const char*) {}

int VrPkPay(const char* orderId, const char* fee, const char* billPrefix, const char* subject)
{
    return VrSdkConector::sharedInstance().PkPay(PluginArgumentText(orderId), PluginArgumentText(fee),
                                                 PluginArgumentText(billPrefix), PluginArgumentText(subject));
}

void ShowUserCenter()
{
    VrSdkConector::sharedInstance();
    PrintConsoleLog("打开了用户中心\n");
    StoreChannelAccountClient::defaultPlatform().openUserCenter();
}
}
