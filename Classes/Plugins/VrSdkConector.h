#pragma once

#include "Classes/Plugins/StoreChannelAccountClient.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// The settings of the pay request. The signing key is a secret: it comes from
// the game's configuration at start-up, is empty by default and is never
// logged.
struct StoreChannelSettings
{
    std::string channelGameId;
    std::string signingKey;
    std::string appUrlScheme;
};
StoreChannelSettings& GetStoreChannelSettings();

// The bridge between the game scripts and the store channel's account client:
// scripts call its entry points, and it answers through script messages to
// the receiver object or to "MainGame". Entry points run on the script's
// thread, callbacks on the client's; both only append to the script message
// queue.
class VrSdkConector : public StoreChannelAccountDelegate
{
public:
    static VrSdkConector& sharedInstance();

    void setNexilMsgReceiver(const std::string& receiver);
    std::string nexilMsgReceiver();
    std::string lastOrderId();

    void sendMessage(const std::string& method, const std::string& param);
    // "key=value" pairs joined with "&", in the given order; keys and values
    // are percent-escaped, so that no "&", "=" or "%" of theirs can be
    // taken for a separator.
    void sendDictMessage(const std::string& method, const std::vector<std::pair<std::string, std::string>>& entries);

    void PkInit(int appId, const std::string& appKey, bool isDebug);
    void PkLogin();
    void PkLoginEx();
    int PkPay(const std::string& orderId, const std::string& fee, const std::string& billPrefix,
              const std::string& subject);

    void InitResult() override;
    void PauseExit() override;
    void LeavePlatform() override;
    void SessionInvalid() override;
    void loginCallBack(const std::string& token) override;
    void quickLogCallBack(const std::string& token) override;
    void logOutCallBack(const std::string& text) override;
    void firstPaymentPackageResult(int status, const std::string& billNumber) override;
    void secondPaymentPackageResult(int code, const std::string& billNumber) override;

    // Tests only: back to the state of a new instance.
    void resetForTests();

private:
    // The order of the payment with the bill number; the latest order when
    // the bill is unknown or not given.
    std::string orderForBill(const std::string& billNumber);

    std::mutex m_Mutex;
    // Guarded by m_Mutex, like the fields below.
    std::string m_NexilMsgReceiver;
    std::string m_LastOrderId;
    std::string m_LastLoginedUin;
    // Bill number of each payment asked for, to its order id.
    std::map<std::string, std::string> m_OrdersByBill;
};

extern "C"
{
void VrSetNexilReceiver(const char* receiver);
// The bool arguments and results are 4-byte values, as platform invoke passes them.
void VrPkInit(int appId, const char* appKey, int32_t isDebug);
void VrPkLogin();
void VrPkLoginEx();
void VrPkShowToolBar(int position);
void VrPkHideToolBar();
void VrPkPause();
int32_t VrisLogined();
int VrgetCurrentLoginState();
char* VrloginUin();
char* VrsessionId();
char* VrnickName();
int VrPkLogout(int option);
int VRPkUniPay(const char* order, const char* productId, const char* productName, float price, int count,
               const char* description);
void VrPkUniPayAsyn(const char* order, const char* productId, const char* productName, float price, int count,
                    const char* description);
void VrPkUniPayForCoin(const char* order, int coins, const char* description);
int VrPkPay(const char* orderId, const char* fee, const char* billPrefix, const char* subject);
void ShowUserCenter();
}
