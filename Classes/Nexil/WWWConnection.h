#pragma once

#include "Classes/Nexil/URLConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the delegate of a web request reports to the request that owns it.
class WWWConnectionOwner
{
public:
    virtual ~WWWConnectionOwner() = default;
    virtual void OnResponseRefused(int status, const std::string& statusText) = 0;
    // hasHeaderText is false for a response without protocol headers.
    virtual void OnResponseReceived(int status, uint32_t expectedLength, const std::string& headerText,
                                    bool hasHeaderText) = 0;
    virtual void OnDataProgress(size_t receivedLength, uint32_t expectedLength) = 0;
    virtual void OnFailed(const std::string& message) = 0;
    virtual void OnFinished() = 0;
    virtual void OnUploadProgress(uint32_t written, uint32_t expected) = 0;
};

// Settings of the web requests; read at each request. Main thread only.
struct WWWConnectionSettings
{
    std::string connectionDelegateClassName = "NexilWWWConnectionDelegate";
    std::string requestProviderClassName = "NexilWWWRequestDefaultProvider";
    // Hosts whose server certificate is checked against
    // selfSignedCertificateFile instead of the system's authorities (the
    // delegate class "NexilWWWConnectionSelfSignedCertDelegate" only).
    std::vector<std::string> selfSignedCertificateHosts;
    std::string selfSignedCertificateFile;
    // Credentials from a URL are sent over https only, unless this allows
    // plain http too (they would otherwise cross the network readable).
    bool allowURLCredentialsOverHTTP = false;
    // The largest response body collected; a longer one fails the request.
    uint64_t maxBodyBytes = uint64_t(512) << 20;
};

WWWConnectionSettings& GetWWWConnectionSettings();

// Collects the response, the body and the progress of one request and reports
// them to its owner. Main thread only.
class NexilWWWConnectionDelegate : public URLConnectionDelegate
{
public:
    // The class named by the settings (a registered delegate class).
    static std::unique_ptr<NexilWWWConnectionDelegate> newDelegateWithURL(const std::string& url,
                                                                         WWWConnectionOwner* udata);
    static std::unique_ptr<NexilWWWConnectionDelegate> newDelegateWithCStringURL(const char* url,
                                                                                WWWConnectionOwner* udata);
    // The provider named by the settings builds the request.
    static URLRequest newRequestForHTTPMethod(const std::string& method, const std::string& url,
                                              const URLHeaderFields& headers);

    NexilWWWConnectionDelegate() = default;
    ~NexilWWWConnectionDelegate() override;
    void initWithURL(const std::string& url, WWWConnectionOwner* udata);
    // Stores the URL's user and password and returns the URL without them.
    std::string extractUserPassFromUrl(const std::string& url);
    void cleanup();

    void connectionDidReceiveResponse(URLConnection& connection, const URLResponse& response) override;
    void connectionDidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override;
    void connectionDidFailWithError(URLConnection& connection, const std::string& description) override;
    void connectionDidFinishLoading(URLConnection& connection) override;
    void connectionDidSendBodyData(URLConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                                   int64_t totalBytesExpectedToWrite) override;
    void connectionDidReceiveAuthenticationChallenge(URLConnection& connection,
                                                     const URLAuthenticationChallenge& challenge) override;
    // A subclass's own challenge handling, asked first; true when it answered.
    virtual bool handleAuthenticationChallenge(URLConnection& connection, const URLAuthenticationChallenge& challenge);
    // Options of the transfer this delegate runs.
    virtual URLConnectionOptions connectionOptions() const;

    URLConnection* connection() const { return _connection.get(); }
    void setConnection(std::unique_ptr<URLConnection> connection) { _connection = std::move(connection); }
    const std::string& url() const { return _url; }
    const std::string& user() const { return _user; }
    const std::string& password() const { return _password; }
    // Null before the first packet.
    const std::vector<uint8_t>* data() const { return _data.get(); }
    int status() const { return _status; }

    bool shouldAbort = false;

private:
    WWWConnectionOwner* _udata = nullptr;
    std::unique_ptr<URLConnection> _connection;
    std::string _url;
    std::string _user;
    std::string _password;
    std::string _responseHeader;
    int32_t _status = 200;
    uint32_t _estimatedLength = 0;
    int32_t _retryCount = 0;
    std::unique_ptr<std::vector<uint8_t>> _data;
};

// Accepts the server certificates of the hosts listed in the settings when
// they verify against the configured certificate. Verification is never
// switched off.
class NexilWWWConnectionSelfSignedCertDelegate : public NexilWWWConnectionDelegate
{
public:
    URLConnectionOptions connectionOptions() const override;
};

// Builds the URL request of a web request.
class NexilWWWRequestProvider
{
public:
    virtual ~NexilWWWRequestProvider() = default;
    virtual URLRequest allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                 const URLHeaderFields& headers) = 0;
};

class NexilWWWRequestDefaultProvider : public NexilWWWRequestProvider
{
public:
    URLRequest allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                         const URLHeaderFields& headers) override;
};

// The classes a project can name in the settings: compiled in and registered
// by name (no code is loaded from elsewhere). Main thread only.
using WWWConnectionDelegateFactory = std::function<std::unique_ptr<NexilWWWConnectionDelegate>()>;
using WWWRequestProviderFactory = std::function<std::unique_ptr<NexilWWWRequestProvider>()>;
void RegisterWWWConnectionDelegateClass(const std::string& name, WWWConnectionDelegateFactory factory);
void RegisterWWWRequestProviderClass(const std::string& name, WWWRequestProviderFactory factory);

// The entry points the engine's platform request uses.
NexilWWWConnectionDelegate* StartWWWGet(WWWConnectionOwner* owner, const URLHeaderFields& headers, const char* url);
NexilWWWConnectionDelegate* StartWWWPost(WWWConnectionOwner* owner, const URLHeaderFields& headers, const char* url,
                                         const void* body, int length);
void DestroyWWWConnection(NexilWWWConnectionDelegate* delegate);
const uint8_t* GetWWWConnectionData(NexilWWWConnectionDelegate* delegate);
size_t GetWWWConnectionDataLength(NexilWWWConnectionDelegate* delegate);
const char* GetWWWConnectionURL(NexilWWWConnectionDelegate* delegate);
void AbortWWWConnection(NexilWWWConnectionDelegate* delegate);
