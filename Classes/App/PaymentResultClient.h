#pragma once

#include <mutex>
#include <string>
#include <vector>

// The payment package that reads the result of a payment from the URL the
// payment application opens the game with (host "safepay"). This system has
// no payment service: the client keeps each URL it is handed. Any
// application can open the game with such a URL, so a result arriving this
// way proves nothing: the game's server confirms every payment. Thread-safe.
class PaymentResultClient
{
public:
    static PaymentResultClient& shared();

    void processOrderWithPaymentResult(const std::string& url);
    std::vector<std::string> processedResults();
    void clearRecord();

private:
    std::mutex m_Mutex;
    // Guarded by m_Mutex.
    std::vector<std::string> m_Results;
};
