/*
 * Runs URL requests as libcurl transfers on one shared multi handle and reports to delegates on
 * the main thread. PumpURLConnections lets libcurl work, and the Transfer callbacks queue events
 * that dispatchPendingEvents turns into delegate calls once libcurl has returned, so a delegate
 * may cancel or destroy a connection inside its callback. A 401 challenge cuts the transfer short,
 * asks the delegate, and finishChallenge restarts the same easy handle with the answer. The list
 * s_Connections tells which connections still exist while delegates run.
 */
#include "Classes/Nexil/URLConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
// NSURLConnection's defaults: a connection gives up after a minute without progress.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStalledTimeoutSeconds = 60;
constexpr long kMaxRedirects = 16;
constexpr const char* kAllowedProtocols = "http,https,file";
// A redirect never leads to a local file.
constexpr const char* kAllowedRedirectProtocols = "http,https";
constexpr int kStatusUnauthorized = 401;
// Non-HTTP loads have no status of their own, so their response carries this one, with isHTTP
// false.
constexpr int kStatusNonHTTPSuccess = 200;

// One value for each delegate callback; dispatchPendingEvents makes the mapping.
enum class EventKind
{
    kResponse,
    kData,
    kUploadProgress,
    kChallenge,
    kFinish,
    kFail,
};

// A queued callback with its arguments. Just the fields that belong to the kind are filled; the
// others keep their defaults.
struct Event
{
    explicit Event(EventKind eventKind) : kind(eventKind) {}
    static Event Failure(const std::string& text)
    {
        Event event(EventKind::kFail);
        event.description = text;
        return event;
    }

    EventKind kind;
    URLResponse response;
    std::vector<uint8_t> bytes;
    // Bytes sent since the previous progress event, while totalWritten counts from the start of
    // the current attempt.
    int64_t written = 0;
    int64_t totalWritten = 0;
    int64_t totalExpected = 0;
    std::string description;
    URLAuthenticationChallenge challenge;
};

// Main thread only, like every URLConnection.
CURLM* s_Multi = nullptr;
// Pointers not owned here: the constructor adds a connection and the destructor removes it. A
// finished or cancelled connection stays listed until it is destroyed.
std::vector<URLConnection*> s_Connections;

// Made on first use, so the global setup here runs once and each connection shares the same multi
// handle.
CURLM* Multi()
{
    if (s_Multi == nullptr)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s_Multi = curl_multi_init();
    }
    return s_Multi;
}

// Compares the pointer without following it, so it can be asked about a connection that was
// already destroyed.
bool IsAlive(const URLConnection* connection)
{
    return std::find(s_Connections.begin(), s_Connections.end(), connection) != s_Connections.end();
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Judged once from the request's URL. The answer holds across redirects, because those are limited
// to http and https.
bool IsHTTPURL(const std::string& url)
{
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}
} // namespace

// The libcurl side of a connection; its callbacks only record events, which
// PumpURLConnections delivers once curl has returned.
struct URLConnection::Transfer
{
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::vector<Event> events;
    // True while the easy handle is attached to the multi handle. Whoever attaches or detaches it
    // must keep this in step, since it decides whether a detach is due.
    bool inMulti = false;

    // The response being read; reset by every status line (redirects,
    // interim and authentication responses each bring their own).
    URLResponseHead head;
    // Keeps the response event to one per attempt, however many data packets follow.
    bool responseQueued = false;

    // Counts the bytes handed to OnData, which is what the limit is compared with.
    uint64_t bodyBytes = 0;
    uint64_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    // The upload total at the last progress event; the next event reports the difference from it.
    int64_t uploadReported = 0;

    // Once set, a 401 head no longer stops the transfer in OnHeader; OnData or OnDone decides
    // instead.
    bool credentialsGiven = false;
    // Challenges answered so far, passed on as previousFailureCount: 0 for the first challenge, 1
    // for the second.
    int challengeCount = 0;
    // Tells OnDone that the transfer was stopped on purpose to ask for credentials, not by a
    // network failure.
    bool challengePending = false;
    // The answer to the challenge being delivered.
    bool credentialAnswered = false;
    std::string answerUser;
    std::string answerPassword;

    bool isHTTP = false;

    // The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
    // header list goes last because libcurl uses it without copying it.
    ~Transfer()
    {
        if (easy != nullptr)
        {
            if (inMulti)
                curl_multi_remove_handle(Multi(), easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
    }

    // True when the response now read is a challenge to hand to the delegate.
    bool IsChallenge() const
    {
        return isHTTP && head.statusCode == kStatusUnauthorized && !head.challengeMethod.empty();
    }

    // True when the response now read states a body longer than the bound.
    // Interim responses, redirects and challenges bring bodies nobody keeps
    // (those are still held to the bound as they arrive), and an encoded
    // length says nothing of the decoded body.
    bool StatesTooLongABody() const
    {
        // With a limit of 1000, a 200 or 404 stating 1001 bytes is refused here, while a 302
        // stating the same is let through to be followed.
        if (maxBodyBytes == 0 || !isHTTP || head.statusCode < 200 || head.statusCode / 100 == 3 || IsChallenge())
            return false;
        return head.StatesBodyLongerThan(maxBodyBytes);
    }

    // Called from each place that may come first, namely data, an early refusal or the end of the
    // transfer, so that the response event precedes data and finish.
    void QueueResponse()
    {
        if (responseQueued)
            return;
        responseQueued = true;
        Event event(EventKind::kResponse);
        event.response.isHTTP = isHTTP;
        if (isHTTP)
        {
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            event.response.statusCode = int(code);
            // Stays -1, meaning unknown, when the server states no length.
            curl_off_t length = -1;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            // The body arrives decoded: an encoded length says nothing about it.
            if (head.IsEncoded())
                length = -1;
            event.response.expectedContentLength = length;
            event.response.headerFields = head.headerFields;
        }
        else
            event.response.statusCode = kStatusNonHTTPSuccess;
        events.push_back(std::move(event));
    }

    // The host is taken from the effective URL, so after a redirect the delegate learns which
    // server is asking, not the one first requested. If that URL can't be parsed, the host stays
    // empty.
    void QueueChallenge()
    {
        Event event(EventKind::kChallenge);
        event.challenge.authenticationMethod = head.challengeMethod;
        char* host = nullptr;
        CURLU* parsed = curl_url();
        char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        if (effective != nullptr && curl_url_set(parsed, CURLUPART_URL, effective, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            event.challenge.host = host;
        curl_free(host);
        curl_url_cleanup(parsed);
        event.challenge.previousFailureCount = challengeCount;
        events.push_back(std::move(event));
    }

    // Clears what belongs to one attempt before a restart. The challenge count and
    // credentialsGiven survive, since they describe the whole connection.
    void ResetResponse()
    {
        head.Reset();
        responseQueued = false;
        bodyBytes = 0;
        bodyTooLarge = false;
        challengePending = false;
    }

    // Gets one header line per call. Returning 0 instead of the length makes libcurl abort with a
    // write error, so a flag is set first to let OnDone tell the real reason.
    static size_t OnHeader(char* buffer, size_t size, size_t count, void* user)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (transfer.head.Read(buffer, length) == URLResponseHead::Line::kEnd)
        {
            // The first challenge is answered before its body is read; after
            // credentials were given, libcurl may still retry by itself, so
            // the response that reaches the body decides.
            if (transfer.IsChallenge() && !transfer.credentialsGiven)
            {
                transfer.challengePending = true;
                return 0;
            }
            if (transfer.StatesTooLongABody())
            {
                // Refused from the head alone: none of the body is read.
                transfer.QueueResponse();
                // The response was queued just before, so the delegate still sees the status and
                // headers ahead of the failure.
                transfer.bodyTooLarge = true;
                return 0;
            }
            return length;
        }
        return length;
    }

    static size_t OnData(char* buffer, size_t size, size_t count, void* user)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const size_t length = size * count;
        // Reached when credentials were already given and the server still answers 401: the body
        // is dropped and the delegate is asked again.
        if (!transfer.responseQueued && transfer.IsChallenge())
        {
            transfer.challengePending = true;
            return 0;
        }
        transfer.QueueResponse();
        // A packet that would cross the limit is dropped whole. With a limit of 1000 and 900 bytes
        // received, 100 more are accepted but 200 more fail the transfer; packets queued earlier
        // are still delivered before the failure.
        if (transfer.maxBodyBytes != 0 && transfer.bodyBytes + length > transfer.maxBodyBytes)
        {
            transfer.bodyTooLarge = true;
            return 0;
        }
        transfer.bodyBytes += length;
        Event event(EventKind::kData);
        // Copied, because libcurl's buffer is valid only during this call and delivery comes
        // later.
        event.bytes.assign(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + length);
        transfer.events.push_back(std::move(event));
        return length;
    }

    // libcurl calls this often, even when nothing moved, so an event is queued only when the count
    // grew. If 400 bytes were reported and 1000 are now sent, the event says 600 written, 1000 in
    // total. A nonzero return would abort the transfer.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        if (uploadTotal > 0 && uploadNow > transfer.uploadReported)
        {
            Event event(EventKind::kUploadProgress);
            event.written = uploadNow - transfer.uploadReported;
            event.totalWritten = uploadNow;
            event.totalExpected = uploadTotal;
            transfer.uploadReported = uploadNow;
            transfer.events.push_back(std::move(event));
        }
        return 0;
    }

    // The flags are tested before the result, since a stop requested by a callback arrives here as
    // an ordinary write error.
    void OnDone(CURLcode result)
    {
        if (challengePending)
            QueueChallenge();
        else if (bodyTooLarge)
            events.push_back(Event::Failure(kURLErrorBodyTooLarge));
        else if (result == CURLE_OK)
        {
            // A 401 without a body never reaches OnData, so the challenge is recognised here.
            if (!responseQueued && IsChallenge())
            {
                QueueChallenge();
                return;
            }
            // A response with an empty body has queued nothing yet; this keeps the response ahead
            // of the finish.
            QueueResponse();
            events.push_back(Event(EventKind::kFinish));
        }
        else
        {
            // libcurl's detailed message is preferred; the generic text for the code serves when
            // the buffer was left empty.
            const std::string description = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
            events.push_back(Event::Failure(description));
        }
    }
};

// The constructor is private, which std::make_unique couldn't reach. The delegate is kept as a
// plain pointer and must outlive the callbacks.
std::unique_ptr<URLConnection> URLConnection::Start(const URLRequest& request, URLConnectionDelegate* delegate,
                                                    const URLConnectionOptions& options)
{
    return std::unique_ptr<URLConnection>(new URLConnection(request, delegate, options));
}

// Sets up the easy handle and attaches it; network work begins with a later PumpURLConnections.
// libcurl keeps raw pointers to the Transfer and its error buffer, which is why the Transfer lives
// on the heap at a fixed address.
URLConnection::URLConnection(const URLRequest& request, URLConnectionDelegate* delegate,
                             const URLConnectionOptions& options)
    : m_Request(request), m_Delegate(delegate), m_Options(options), m_Transfer(std::make_unique<Transfer>())
{
    s_Connections.push_back(this);
    Transfer& transfer = *m_Transfer;
    transfer.isHTTP = IsHTTPURL(request.url);
    transfer.maxBodyBytes = options.maxBodyBytes;
    CURL* easy = curl_easy_init();
    transfer.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedRedirectProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Together with the next option: a transfer slower than one byte per second for 60 seconds is
    // given up. A slow but moving download has no overall time limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStalledTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // libcurl leaves progress reporting off by default, and OnProgress would never be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Verification always stays on; a trusted certificate only replaces the
    // authorities it is checked against.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate matches the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustedCertificateFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.trustedCertificateFile.c_str());

    // Each pair becomes one line, such as "Accept: text/plain".
    for (const auto& field : request.headerFields)
        transfer.headerList = curl_slist_append(transfer.headerList, (field.first + ": " + field.second).c_str());
    // No "Expect: 100-continue" round trip before large bodies.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    // libcurl doesn't copy this list, so the Transfer holds it until the easy handle is gone.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (request.method == "POST")
    {
        // The size has to be set before the body is copied: otherwise libcurl measures it as a C
        // string and a zero byte would cut it short. An empty vector's data pointer may be null,
        // so a literal is passed then.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }
    else if (request.method != "GET")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());

    transfer.inMulti = curl_multi_add_handle(Multi(), easy) == CURLM_OK;
}

// Destroying the Transfer detaches it from libcurl; leaving the list is what lets
// dispatchPendingEvents and PumpURLConnections notice that the object is gone.
URLConnection::~URLConnection()
{
    m_Transfer.reset();
    s_Connections.erase(std::remove(s_Connections.begin(), s_Connections.end(), this), s_Connections.end());
}

// Clearing the queue isn't enough when called from a callback, because the events being delivered
// were moved out of it; m_Cancelled stops that loop. The connection stays listed until destroyed.
void URLConnection::cancel()
{
    m_Cancelled = true;
    m_Transfer->events.clear();
    if (m_Transfer->inMulti)
    {
        curl_multi_remove_handle(Multi(), m_Transfer->easy);
        m_Transfer->inMulti = false;
    }
}

// Only records the answer. The restart happens in finishChallenge after the delegate returns, and
// a later cancelAuthenticationChallenge in the same callback takes the answer back.
void URLConnection::useCredential(const std::string& user, const std::string& password)
{
    m_Transfer->credentialAnswered = true;
    m_Transfer->answerUser = user;
    m_Transfer->answerPassword = password;
}

void URLConnection::cancelAuthenticationChallenge()
{
    m_Transfer->credentialAnswered = false;
}

// Acts on the delegate's answer, once the challenge callback has returned and the connection is
// known to exist and not be cancelled.
void URLConnection::finishChallenge()
{
    Transfer& transfer = *m_Transfer;
    ++transfer.challengeCount;
    if (!transfer.credentialAnswered)
    {
        // The delegate may destroy the connection in this call, so no member is touched
        // afterwards.
        m_Delegate->connectionDidFailWithError(*this, kURLErrorUserCancelledAuthentication);
        return;
    }
    // The request starts again with the credential.
    transfer.credentialAnswered = false;
    transfer.credentialsGiven = true;
    curl_easy_setopt(transfer.easy, CURLOPT_USERNAME, transfer.answerUser.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_PASSWORD, transfer.answerPassword.c_str());
    // Limits libcurl to the method the server named. This must come before ResetResponse, which
    // clears challengeMethod.
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPAUTH,
                     transfer.head.challengeMethod == kURLAuthenticationMethodHTTPDigest ? CURLAUTH_DIGEST : CURLAUTH_BASIC);
    // libcurl holds its own copy by now, so the text kept here is overwritten with zeros.
    transfer.answerPassword.assign(transfer.answerPassword.size(), '\0');
    transfer.ResetResponse();
    // The body is sent again from the start; with the old total kept, progress would stay silent
    // until the new attempt passed it.
    transfer.uploadReported = 0;
    if (transfer.inMulti)
        curl_multi_remove_handle(Multi(), transfer.easy);
    // Adding the handle again starts a new transfer with all options set earlier.
    transfer.inMulti = curl_multi_add_handle(Multi(), transfer.easy) == CURLM_OK;
}

// Delivers the queued events in order. They are swapped into a local vector first, so the loop
// doesn't depend on the Transfer, which a callback may destroy.
void URLConnection::dispatchPendingEvents()
{
    std::vector<Event> events;
    events.swap(m_Transfer->events);
    for (Event& event : events)
    {
        if (m_Cancelled)
            return;
        switch (event.kind)
        {
        case EventKind::kResponse:
            m_Delegate->connectionDidReceiveResponse(*this, event.response);
            break;
        case EventKind::kData:
            m_Delegate->connectionDidReceiveData(*this, event.bytes.data(), event.bytes.size());
            break;
        case EventKind::kUploadProgress:
            m_Delegate->connectionDidSendBodyData(*this, event.written, event.totalWritten, event.totalExpected);
            break;
        case EventKind::kChallenge:
            // Drops any answer given outside a challenge, so that silence counts as a cancel.
            m_Transfer->credentialAnswered = false;
            m_Delegate->connectionDidReceiveAuthenticationChallenge(*this, event.challenge);
            if (!IsAlive(this))
                return;
            if (!m_Cancelled)
                finishChallenge();
            break;
        case EventKind::kFinish:
            m_Delegate->connectionDidFinishLoading(*this);
            break;
        case EventKind::kFail:
            m_Delegate->connectionDidFailWithError(*this, event.description);
            break;
        }
        // A delegate may destroy its connection from any callback.
        if (!IsAlive(this))
            return;
    }
}

// Works in three steps: libcurl runs and fills the queues, finished transfers get their closing
// event, then the delegates are called.
void PumpURLConnections()
{
    if (s_Connections.empty())
        return;
    int running = 0;
    curl_multi_perform(Multi(), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(), &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        for (URLConnection* connection : s_Connections)
        {
            URLConnection::Transfer& transfer = *connection->m_Transfer;
            if (transfer.easy != message->easy_handle)
                continue;
            // Read before the handle is removed, since removal invalidates the message.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(Multi(), transfer.easy);
            transfer.inMulti = false;
            transfer.OnDone(result);
            break;
        }
    }
    // Delegates may start or destroy connections while this runs, which would upset a loop over
    // the list itself. A connection started here gets its first events in a later call.
    const std::vector<URLConnection*> snapshot = s_Connections;
    for (URLConnection* connection : snapshot)
        if (IsAlive(connection))
            connection->dispatchPendingEvents();
}

// Only waits; the data is moved and delivered by the next PumpURLConnections.
void WaitForURLConnections(int timeoutMilliseconds)
{
    if (s_Connections.empty())
        return;
    curl_multi_poll(Multi(), nullptr, 0, timeoutMilliseconds, nullptr);
}

// Counts the connection objects that exist, including finished or cancelled ones not yet
// destroyed.
size_t GetRunningURLConnectionCount()
{
    return s_Connections.size();
}
