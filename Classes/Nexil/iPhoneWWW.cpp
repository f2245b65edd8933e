/*
 * Carries one engine web request over a connection that reports back to the same object. The
 * constructor starts a POST or a GET; the On... callbacks then record headers, error text, time
 * estimate and completion, and the getters answer from those fields or straight from the
 * connection's buffer. isDone marks the end for success and failure alike, so GetError is what
 * tells them apart. Arriving data, failure and normal completion also feed the web stream.
 */
#include "Classes/Nexil/iPhoneWWW.h"

#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/foundation/www/IWebStream.h"

#include <cstdio>

namespace
{
constexpr int kPlainDownloadRequestType = 1;
// "%d: " is at most this long, terminator included.
constexpr size_t kStatusPrefixSize = 9;

WWW* CreateIPhoneWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int cacheVersion, uint32_t crc)
{
    return new iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion, crc);
}
} // namespace

iPhoneWWW::iPhoneWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int cacheVersion, uint32_t crc)
    : WWW(cached, cacheVersion, crc)
{
    // Taken before the connection starts, because OnDataProgress works out the remaining time from
    // it.
    startTime = GetMonotonicSeconds();
    URLHeaderFields fields;
    fields.reserve(headers.size());
    for (const auto& entry : headers)
        fields.emplace_back(entry.first, entry.second);
    // A POST needs both a body and a positive length; a non-null body of length 0 is sent as a
    // GET.
    if (postData != nullptr && postLength > 0)
        connectionDelegate = StartWWWPost(this, fields, url, postData, postLength);
    else
        connectionDelegate = StartWWWGet(this, fields, url);
}

iPhoneWWW::~iPhoneWWW()
{
    DestroyWWWConnection(connectionDelegate);
}

const uint8_t* iPhoneWWW::GetData()
{
    return GetWWWConnectionData(connectionDelegate);
}

const uint8_t* iPhoneWWW::GetPartialData()
{
    // Partial and complete data are the same connection buffer; IsDataReady tells whether the
    // transfer has ended.
    return GetWWWConnectionData(connectionDelegate);
}

size_t iPhoneWWW::GetSize()
{
    return GetWWWConnectionDataLength(connectionDelegate);
}

size_t iPhoneWWW::GetPartialSize()
{
    return GetWWWConnectionDataLength(connectionDelegate);
}

double iPhoneWWW::GetETA()
{
    // eta keeps the last estimate made while data came in, so it has to be masked once the request
    // is done.
    return isDone ? 0.0 : eta;
}

// All delegate work runs on the main thread: nothing to lock.
void iPhoneWWW::LockPartialData() {}

void iPhoneWWW::UnlockPartialData() {}

void iPhoneWWW::Cancel()
{
    if (!isDone)
        AbortWWWConnection(connectionDelegate);
}

float iPhoneWWW::GetProgress()
{
    // Tested first, so a request that failed or never learned its length still ends at 1. Before
    // that, 250 bytes of an expected 1000 give 0.25, and an unknown length gives 0 instead of a
    // division by zero.
    if (isDone)
        return 1.0f;
    if (expectedLength == 0)
        return 0.0f;
    return float(GetWWWConnectionDataLength(connectionDelegate)) / float(expectedLength);
}

float iPhoneWWW::GetUploadProgress()
{
    // A response counts as the end of the upload, so a request without upload reports goes from 0
    // straight to 1 when its headers arrive.
    return headersReceived ? 1.0f : float(uploadProgress);
}

const char* iPhoneWWW::GetError()
{
    // Null means no error. The pointer leads into the error member, so it is good only until that
    // string changes or the request is destroyed.
    return error.empty() ? nullptr : error.c_str();
}

const char* iPhoneWWW::GetUrl()
{
    return GetWWWConnectionURL(connectionDelegate);
}

std::string iPhoneWWW::GetResponseHeaders()
{
    return responseHeaders;
}

bool iPhoneWWW::IsDataReady()
{
    return isDone;
}

void iPhoneWWW::BlockUntilDone()
{
    // The download itself only moves while the main loop turns; the engine
    // calls this once the data is ready, to let the stream finish its work.
    if (IWebStream* stream = GetWebStream())
        stream->Stop();
}

int iPhoneWWW::GetType()
{
    return kPlainDownloadRequestType;
}

bool iPhoneWWW::IsDownloadingDone()
{
    return isDone;
}

uint32_t iPhoneWWW::GetExpectedSize()
{
    return expectedLength != 0 ? uint32_t(expectedLength) : GetStreamArchiveSize();
}

void iPhoneWWW::OnResponseRefused(int status, const std::string& statusText)
{
    char prefix[kStatusPrefixSize];
    std::snprintf(prefix, sizeof(prefix), "%d: ", status);
    // Status 404 with the text Not Found becomes "404: Not Found".
    error = prefix + statusText;
    isDone = true;
}

void iPhoneWWW::OnResponseReceived(int, uint32_t length, const std::string& headerText, bool hasHeaderText)
{
    headersReceived = true;
    expectedLength = int32_t(length);
    if (hasHeaderText)
        responseHeaders = headerText;
}

void iPhoneWWW::OnDataProgress(size_t receivedLength, uint32_t length)
{
    eta = CalculateEta(int64_t(receivedLength), int64_t(length), startTime);
    FeedWebStream(false);
}

void iPhoneWWW::OnFailed(const std::string& message)
{
    // Completion and error are set before the last feed, so code that queries this request during
    // it sees the final state.
    isDone = true;
    error = message;
    FeedWebStream(true);
}

void iPhoneWWW::OnFinished()
{
    isDone = true;
    FeedWebStream(true);
}

void iPhoneWWW::OnUploadProgress(uint32_t written, uint32_t expected)
{
    // An expected size of 0 reports no progress rather than dividing by zero.
    uploadProgress = expected != 0 ? double(float(written) / float(expected)) : 0.0;
}

void InstallIPhoneWWWFactory()
{
    SetWWWPlatformFactory(&CreateIPhoneWWW);
}
