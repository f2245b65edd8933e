/*
 * Appends payment URLs to one mutex-guarded list, duplicates included, until it is cleared.
 */
#include "Classes/App/PaymentResultClient.h"

PaymentResultClient& PaymentResultClient::shared()
{
    // Never deleted, so it outlives static destructors at exit.
    static PaymentResultClient* s_Client = new PaymentResultClient();
    return *s_Client;
}

void PaymentResultClient::processOrderWithPaymentResult(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Results.push_back(url);
}

std::vector<std::string> PaymentResultClient::processedResults()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Copied before the lock is released.
    return m_Results;
}

void PaymentResultClient::clearRecord()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Results.clear();
}
