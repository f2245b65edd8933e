#pragma once

#include "Classes/Nexil/URLResponseHead.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The platform's URL loading on this system: libcurl transfers driven from the
// main loop. Every delegate callback arrives on the main thread, from
// PumpURLConnections, in the order: response, data packets, then finish or
// failure (upload progress and challenges may come before the response).

struct URLRequest
{
    std::string method = "GET";
    std::string url;
    URLHeaderFields headerFields;
    std::vector<uint8_t> body;
};

struct URLResponse
{
    // False for the schemes without a protocol response (file:).
    bool isHTTP = false;
    int statusCode = 0;
    // -1 when the response states none.
    int64_t expectedContentLength = -1;
    // In arrival order, names as the server wrote them; repeated names are
    // joined into one field with ", ".
    URLHeaderFields headerFields;
};

struct URLAuthenticationChallenge
{
    std::string authenticationMethod;
    std::string host;
    // Challenges answered before this one on the same connection.
    int previousFailureCount = 0;
};

class URLConnection;

class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(URLConnection& connection, const URLResponse& response) = 0;
    virtual void connectionDidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) = 0;
    virtual void connectionDidFailWithError(URLConnection& connection, const std::string& description) = 0;
    virtual void connectionDidFinishLoading(URLConnection& connection) = 0;
    virtual void connectionDidSendBodyData(URLConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                                           int64_t totalBytesExpectedToWrite) = 0;
    // The delegate answers with useCredential or cancelAuthenticationChallenge;
    // no answer counts as a cancel.
    virtual void connectionDidReceiveAuthenticationChallenge(URLConnection& connection,
                                                             const URLAuthenticationChallenge& challenge) = 0;
};

// Limits and trust of one transfer.
struct URLConnectionOptions
{
    // A body longer than this fails the transfer; 0 means no limit.
    uint64_t maxBodyBytes = 0;
    // A certificate (PEM) trusted as the server's issuer for this transfer in
    // place of the system's authorities; the server's name is still verified.
    std::string trustedCertificateFile;
};

// Description of the failure of a transfer whose body passed its limit.
constexpr const char* kURLErrorBodyTooLarge = "The response body is larger than allowed";
// Description of the failure of a transfer whose challenge was cancelled.
constexpr const char* kURLErrorUserCancelledAuthentication = "The user cancelled the authentication";

// One running transfer. Made by Start; the transfer stops when the object is
// destroyed. Main thread only.
class URLConnection
{
public:
    static std::unique_ptr<URLConnection> Start(const URLRequest& request, URLConnectionDelegate* delegate,
                                                const URLConnectionOptions& options = {});
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // Stops the transfer; no callback follows.
    void cancel();
    bool isCancelled() const { return m_Cancelled; }
    const URLRequest& request() const { return m_Request; }

    // Answers to the challenge being delivered.
    void useCredential(const std::string& user, const std::string& password);
    void cancelAuthenticationChallenge();

    struct Transfer;

private:
    URLConnection(const URLRequest& request, URLConnectionDelegate* delegate, const URLConnectionOptions& options);
    void dispatchPendingEvents();
    void finishChallenge();
    friend void PumpURLConnections();

    URLRequest m_Request;
    URLConnectionDelegate* m_Delegate;
    URLConnectionOptions m_Options;
    std::unique_ptr<Transfer> m_Transfer;
    bool m_Cancelled = false;
};

// Moves every running transfer on and delivers what arrived. Called once per
// main-loop turn; never blocks.
void PumpURLConnections();
// Waits up to the time for network activity of a running transfer; returns
// at once when none runs. For a main loop with nothing else to do, and tests.
void WaitForURLConnections(int timeoutMilliseconds);
size_t GetRunningURLConnectionCount();
