/*
 * Runs web requests and passes their response, body and progress to an owner object. A start
 * function creates the delegate class named in the settings, which strips credentials from the
 * URL, then has a provider build the request and starts the transfer. The transfer calls back into
 * the delegate, which collects the body and reports to the owner. The caller holds the returned
 * delegate, reads the data through the accessor functions and ends with DestroyWWWConnection. The
 * settings and class registries are unlocked state shared by all requests.
 */
#include "Classes/Nexil/WWWConnection.h"

#include "Classes/Nexil/HTTPStatusText.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/www/WWW.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <strings.h>

namespace
{
// The first packet's buffer when the response states no length.
constexpr size_t kUnknownLengthInitialCapacity = 1024;
constexpr int kFirstSuccessStatus = 200;
constexpr int kLastSuccessStatus = 299;
constexpr const char* kDefaultDelegateClassName = "NexilWWWConnectionDelegate";
constexpr const char* kDefaultProviderClassName = "NexilWWWRequestDefaultProvider";

// Main thread only.
WWWConnectionSettings s_Settings;

// A static inside a function is built at first use, so a registration made while another source
// file's statics initialise finds the map ready with its built-in entries.
std::map<std::string, WWWConnectionDelegateFactory>& DelegateClasses()
{
    static std::map<std::string, WWWConnectionDelegateFactory> classes = {
        {kDefaultDelegateClassName, [] { return std::make_unique<NexilWWWConnectionDelegate>(); }},
        {"NexilWWWConnectionSelfSignedCertDelegate",
         [] { return std::make_unique<NexilWWWConnectionSelfSignedCertDelegate>(); }},
    };
    return classes;
}

std::map<std::string, WWWRequestProviderFactory>& ProviderClasses()
{
    static std::map<std::string, WWWRequestProviderFactory> classes = {
        {kDefaultProviderClassName, [] { return std::make_unique<NexilWWWRequestDefaultProvider>(); }},
    };
    return classes;
}

// Returns an empty string when the part is absent. Percent escapes are decoded, so p%40ss becomes
// p@ss. The text comes from libcurl and has to go back through curl_free.
std::string DecodedURLPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    std::string result;
    if (curl_url_get(url, part, &text, CURLU_URLDECODE) == CURLUE_OK && text != nullptr)
        result = text;
    curl_free(text);
    return result;
}

bool IsHTTPSURL(const std::string& url)
{
    // Schemes are case-insensitive, so HTTPS in capitals counts too. The comparison stops at the
    // terminator of a shorter URL.
    return strncasecmp(url.c_str(), "https://", 8) == 0;
}
} // namespace

WWWConnectionSettings& GetWWWConnectionSettings()
{
    return s_Settings;
}

void RegisterWWWConnectionDelegateClass(const std::string& name, WWWConnectionDelegateFactory factory)
{
    // Registering a name again replaces its earlier factory, even a built-in one.
    DelegateClasses()[name] = std::move(factory);
}

void RegisterWWWRequestProviderClass(const std::string& name, WWWRequestProviderFactory factory)
{
    ProviderClasses()[name] = std::move(factory);
}

std::unique_ptr<NexilWWWConnectionDelegate> NexilWWWConnectionDelegate::newDelegateWithURL(const std::string& url,
                                                                                         WWWConnectionOwner* udata)
{
    auto& classes = DelegateClasses();
    auto found = classes.find(s_Settings.connectionDelegateClassName);
    std::unique_ptr<NexilWWWConnectionDelegate> delegate = found != classes.end() ? found->second() : nullptr;
    // Covers both an unregistered name and a factory that returned null. If execution continues
    // past the assertion, the base class takes over.
    if (delegate == nullptr)
    {
        AssertString("You MUST subclass NexilWWWConnectionDelegate");
        delegate = std::make_unique<NexilWWWConnectionDelegate>();
    }
    delegate->initWithURL(url, udata);
    return delegate;
}

std::unique_ptr<NexilWWWConnectionDelegate> NexilWWWConnectionDelegate::newDelegateWithCStringURL(
    const char* url, WWWConnectionOwner* udata)
{
    return newDelegateWithURL(url ? url : "", udata);
}

URLRequest NexilWWWConnectionDelegate::newRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                               const URLHeaderFields& headers)
{
    auto& classes = ProviderClasses();
    auto found = classes.find(s_Settings.requestProviderClassName);
    std::unique_ptr<NexilWWWRequestProvider> provider = found != classes.end() ? found->second() : nullptr;
    if (provider == nullptr)
    {
        AssertString("You MUST implement NexilWWWRequestProvider protocol");
        provider = std::make_unique<NexilWWWRequestDefaultProvider>();
    }
    return provider->allocRequestForHTTPMethod(method, url, headers);
}

NexilWWWConnectionDelegate::~NexilWWWConnectionDelegate()
{
    cleanup();
}

void NexilWWWConnectionDelegate::initWithURL(const std::string& url, WWWConnectionOwner* udata)
{
    _retryCount = 0;
    _url = extractUserPassFromUrl(url);
    _udata = udata;
}

std::string NexilWWWConnectionDelegate::extractUserPassFromUrl(const std::string& url)
{
    CURLU* parsed = curl_url();
    std::string result = url;
    // The flag lets a URL parse even when libcurl does not support its scheme. A URL that does not
    // parse, or names no user, is returned as it came.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        const std::string user = DecodedURLPart(parsed, CURLUPART_USER);
        if (!user.empty())
        {
            _user = user;
            _password = DecodedURLPart(parsed, CURLUPART_PASSWORD);
            // Only the user and the password go: the query and the fragment stay.
            result = RemoveUrlCredentials(url);
        }
    }
    curl_url_cleanup(parsed);
    return result;
}

// The transfer was started with a plain pointer to this delegate, so it is cancelled before
// anything is dropped. A second call finds both pointers null and does nothing, as when the
// destructor follows DestroyWWWConnection's own call.
void NexilWWWConnectionDelegate::cleanup()
{
    if (_connection)
        _connection->cancel();
    _connection.reset();
    _data.reset();
}

URLConnectionOptions NexilWWWConnectionDelegate::connectionOptions() const
{
    URLConnectionOptions options;
    options.maxBodyBytes = s_Settings.maxBodyBytes;
    return options;
}

void NexilWWWConnectionDelegate::connectionDidReceiveResponse(URLConnection& connection, const URLResponse& response)
{
    _status = 200;
    bool hasHeaderText = false;
    if (response.isHTTP)
    {
        _responseHeader.clear();
        for (const auto& field : response.headerFields)
            _responseHeader += field.first + ": " + field.second + "\n";
        hasHeaderText = true;
        _status = response.statusCode;
        // A length that is not positive or exceeds 2147483647 is recorded as 0, meaning unknown: a
        // stated 3000000000 becomes 0, and the body buffer then starts at 1024 bytes.
        _estimatedLength = response.expectedContentLength > 0 && response.expectedContentLength <= INT32_MAX
                               ? uint32_t(response.expectedContentLength)
                               : 0;
        // A status outside 200 to 299, such as 404, is reported as refused and the transfer is
        // cancelled. OnResponseReceived still follows with the same status and the headers, so the
        // owner must accept both calls for one response.
        if (_status < kFirstSuccessStatus || _status > kLastSuccessStatus)
        {
            _udata->OnResponseRefused(_status, LocalizedStringForStatusCode(_status));
            connection.cancel();
        }
    }
    _udata->OnResponseReceived(_status, _estimatedLength, _responseHeader, hasHeaderText);
}

void NexilWWWConnectionDelegate::connectionDidReceiveData(URLConnection& connection, const uint8_t* bytes,
                                                          size_t length)
{
    // The buffer is created by the first packet. The reserved capacity is only a start; the vector
    // grows when the stated length was too small.
    if (_data == nullptr)
    {
        _data = std::make_unique<std::vector<uint8_t>>();
        _data->reserve(_estimatedLength != 0 ? _estimatedLength : kUnknownLengthInitialCapacity);
    }
    _data->insert(_data->end(), bytes, bytes + length);
    _udata->OnDataProgress(_data->size(), _estimatedLength);
    if (shouldAbort)
        connection.cancel();
}

void NexilWWWConnectionDelegate::connectionDidFailWithError(URLConnection&, const std::string& description)
{
    _udata->OnFailed(description);
}

void NexilWWWConnectionDelegate::connectionDidFinishLoading(URLConnection&)
{
    // The transfer object stays until cleanup: this call runs inside it.
    _udata->OnFinished();
}

void NexilWWWConnectionDelegate::connectionDidSendBodyData(URLConnection&, int64_t, int64_t totalBytesWritten,
                                                           int64_t totalBytesExpectedToWrite)
{
    _udata->OnUploadProgress(uint32_t(totalBytesWritten), uint32_t(totalBytesExpectedToWrite));
}

void NexilWWWConnectionDelegate::connectionDidReceiveAuthenticationChallenge(
    URLConnection& connection, const URLAuthenticationChallenge& challenge)
{
    if (handleAuthenticationChallenge(connection, challenge))
        return;
    // The URL's credentials are offered once, since a second challenge means they were not
    // accepted. Over plain http with the default settings even the first challenge is cancelled,
    // as it is when the user or password is empty. Challenges answered by a subclass are not
    // counted.
    const bool firstAttempt = _retryCount++ == 0;
    const bool mayCross = IsHTTPSURL(_url) || s_Settings.allowURLCredentialsOverHTTP;
    if (firstAttempt && mayCross && !_user.empty() && !_password.empty())
        connection.useCredential(_user, _password);
    else
        connection.cancelAuthenticationChallenge();
}

bool NexilWWWConnectionDelegate::handleAuthenticationChallenge(URLConnection&, const URLAuthenticationChallenge&)
{
    return false;
}

URLConnectionOptions NexilWWWConnectionSelfSignedCertDelegate::connectionOptions() const
{
    // Starting from the base options keeps the body limit in force here too.
    URLConnectionOptions options = NexilWWWConnectionDelegate::connectionOptions();
    CURLU* parsed = curl_url();
    std::string host;
    if (curl_url_set(parsed, CURLUPART_URL, url().c_str(), 0) == CURLUE_OK)
        host = DecodedURLPart(parsed, CURLUPART_HOST);
    curl_url_cleanup(parsed);
    const auto& hosts = s_Settings.selfSignedCertificateHosts;
    // The host comes without its port and must equal a list entry exactly. A URL that does not
    // parse gives an empty host and leaves the base options unchanged.
    if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) != hosts.end())
        options.trustedCertificateFile = s_Settings.selfSignedCertificateFile;
    return options;
}

URLRequest NexilWWWRequestDefaultProvider::allocRequestForHTTPMethod(const std::string& method,
                                                                    const std::string& url,
                                                                    const URLHeaderFields& headers)
{
    URLRequest request;
    request.method = method;
    request.url = url;
    request.headerFields = headers;
    return request;
}

namespace
{
NexilWWWConnectionDelegate* StartRequest(WWWConnectionOwner* owner, const char* method, const URLHeaderFields& headers,
                                         const char* url, const void* body, int length)
{
    std::unique_ptr<NexilWWWConnectionDelegate> delegate =
        NexilWWWConnectionDelegate::newDelegateWithCStringURL(url, owner);
    // The delegate's URL is used rather than the caller's, because the user and password have been
    // taken out of it.
    URLRequest request = NexilWWWConnectionDelegate::newRequestForHTTPMethod(method, delegate->url(), headers);
    // The body is copied, so the caller may release its buffer after the call. With a null body or
    // a length of zero or less, the caller's headers stay as they are.
    if (body != nullptr && length > 0)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        request.body.assign(bytes, bytes + length);
        char lengthText[16];
        std::snprintf(lengthText, sizeof(lengthText), "%d", length);
        auto& fields = request.headerFields;
        // Header names are case-insensitive, so a caller's length field in any spelling is removed
        // first; otherwise the request could carry two lengths that disagree.
        fields.erase(std::remove_if(fields.begin(), fields.end(),
                                    [](const auto& field) { return strcasecmp(field.first.c_str(), "Content-Length") == 0; }),
                     fields.end());
        fields.emplace_back("Content-Length", lengthText);
    }
    delegate->setConnection(URLConnection::Start(request, delegate.get(), delegate->connectionOptions()));
    // The delegate owns the connection, and from here the caller owns the delegate.
    return delegate.release();
}
} // namespace

NexilWWWConnectionDelegate* StartWWWGet(WWWConnectionOwner* owner, const URLHeaderFields& headers, const char* url)
{
    return StartRequest(owner, "GET", headers, url, nullptr, 0);
}

NexilWWWConnectionDelegate* StartWWWPost(WWWConnectionOwner* owner, const URLHeaderFields& headers, const char* url,
                                         const void* body, int length)
{
    return StartRequest(owner, "POST", headers, url, body, length);
}

void DestroyWWWConnection(NexilWWWConnectionDelegate* delegate)
{
    if (delegate == nullptr)
        return;
    // Done while the object is still whole: in the base destructor the subclass part is already
    // gone, and a callback made during cancel would no longer reach its overrides.
    delegate->cleanup();
    delete delegate;
}

// The pointer holds until the next packet, which may move the vector's storage, or until cleanup.
// The delegate must not be null.
const uint8_t* GetWWWConnectionData(NexilWWWConnectionDelegate* delegate)
{
    const std::vector<uint8_t>* data = delegate->data();
    return data != nullptr ? data->data() : nullptr;
}

size_t GetWWWConnectionDataLength(NexilWWWConnectionDelegate* delegate)
{
    const std::vector<uint8_t>* data = delegate->data();
    return data != nullptr ? data->size() : 0;
}

const char* GetWWWConnectionURL(NexilWWWConnectionDelegate* delegate)
{
    // Points into the delegate's own string, so it must not be used after the delegate is
    // destroyed.
    return delegate->url().c_str();
}

// Only raises a flag. connectionDidReceiveData cancels after storing and reporting the next
// packet, so another OnDataProgress can follow this call.
void AbortWWWConnection(NexilWWWConnectionDelegate* delegate)
{
    delegate->shouldAbort = true;
}
