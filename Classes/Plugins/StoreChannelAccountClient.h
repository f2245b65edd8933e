#pragma once

#include <mutex>
#include <string>
#include <vector>

// What the store channel's account client and its two payment packages report
// to their delegate. Callbacks may arrive on any thread.
class StoreChannelAccountDelegate
{
public:
    virtual ~StoreChannelAccountDelegate() = default;
    virtual void InitResult() = 0;
    virtual void PauseExit() = 0;
    virtual void LeavePlatform() = 0;
    virtual void SessionInvalid() = 0;
    virtual void loginCallBack(const std::string& token) = 0;
    virtual void quickLogCallBack(const std::string& token) = 0;
    virtual void logOutCallBack(const std::string& text) = 0;
    // The payment's bill number comes back with its result ("" when the
    // package does not say), so that each result names its own order.
    virtual void firstPaymentPackageResult(int status, const std::string& billNumber) = 0;
    virtual void secondPaymentPackageResult(int code, const std::string& billNumber) = 0;
};

// The eight fields of a payment request.
struct StoreChannelPayment
{
    std::string billNumber;
    std::string fee;
    std::string gameId;
    std::string gameServer;
    std::string subject;
    std::string signingKey;
    std::string userId;
    std::string appScheme;
};

// The account client of the store channel. This system has no channel
// service: the client records each request and answers only through the
// delegate callbacks that its owner (a test, or a channel service added
// later) fires. Thread-safe.
class StoreChannelAccountClient
{
public:
    static StoreChannelAccountClient& defaultPlatform();

    void setDelegate(StoreChannelAccountDelegate* delegate);
    StoreChannelAccountDelegate* delegate();
    void setLogOption(int option);
    void showUserView();
    void loginWithLastUser();
    void openUserCenter();
    void showPayment(const StoreChannelPayment& payment);

    // The logged-in account's texts; empty until an account logs in.
    std::string loginUin();
    std::string sessionId();
    std::string nickName();
    void setAccount(const std::string& uin, const std::string& session, const std::string& nick);

    // Each request as a line ("showUserView", "setLogOption 1", ...); the
    // payments themselves in payments(). The signing key is never in a line.
    std::vector<std::string> calls();
    std::vector<StoreChannelPayment> payments();
    void clearRecord();

private:
    std::mutex m_Mutex;
    // Guarded by m_Mutex, like every field below.
    StoreChannelAccountDelegate* m_Delegate = nullptr;
    std::vector<std::string> m_Calls;
    std::vector<StoreChannelPayment> m_Payments;
    std::string m_LoginUin;
    std::string m_SessionId;
    std::string m_NickName;
};
