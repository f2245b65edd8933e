#include "Classes/Plugins/StoreChannelAccountClient.h"

StoreChannelAccountClient& StoreChannelAccountClient::defaultPlatform()
{
    static StoreChannelAccountClient* s_Client = new StoreChannelAccountClient();
    return *s_Client;
}

void StoreChannelAccountClient::setDelegate(StoreChannelAccountDelegate* delegate)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Delegate = delegate;
    m_Calls.push_back("setDelegate");
}

StoreChannelAccountDelegate* StoreChannelAccountClient::delegate()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Delegate;
}

void StoreChannelAccountClient::setLogOption(int option)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back("setLogOption " + std::to_string(option));
}

void StoreChannelAccountClient::showUserView()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back("showUserView");
}

void StoreChannelAccountClient::loginWithLastUser()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back("loginWithLastUser");
}

void StoreChannelAccountClient::openUserCenter()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back("openUserCenter");
}

void StoreChannelAccountClient::showPayment(const StoreChannelPayment& payment)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back("showPayment " + payment.billNumber);
    m_Payments.push_back(payment);
}

std::string StoreChannelAccountClient::loginUin()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LoginUin;
}

std::string StoreChannelAccountClient::sessionId()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SessionId;
}

std::string StoreChannelAccountClient::nickName()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_NickName;
}

void StoreChannelAccountClient::setAccount(const std::string& uin, const std::string& session,
                                           const std::string& nick)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LoginUin = uin;
    m_SessionId = session;
    m_NickName = nick;
}

std::vector<std::string> StoreChannelAccountClient::calls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

std::vector<StoreChannelPayment> StoreChannelAccountClient::payments()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Payments;
}

void StoreChannelAccountClient::clearRecord()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
    m_Payments.clear();
}
