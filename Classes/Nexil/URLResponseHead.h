#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using URLHeaderFields = std::vector<std::pair<std::string, std::string>>;

// The authentication methods a challenge names.
constexpr const char* kURLAuthenticationMethodHTTPBasic = "HTTPBasic";
constexpr const char* kURLAuthenticationMethodHTTPDigest = "HTTPDigest";

// The head of one response as libcurl hands it over, a line at a time: a
// status line starts a response again (redirects, interim and authentication
// responses each bring their own), a header line adds its field (a repeated
// name joins its values with ", ", as the delegate sees them), and the first
// WWW-Authenticate names the challenge's method. The lines are the server's
// bytes: anything may be in them.
struct URLResponseHead
{
    enum class Line
    {
        kStatus, // a status line: the response begins again
        kField,  // a header field, added
        kEnd,    // the blank line after the fields
        kOther,  // a line that is none of those (no colon): ignored
    };

    // The line as libcurl gives it, with its line end.
    Line Read(const char* data, size_t length);
    void Reset();

    // Whether the head states a body longer than the bound: a Content-Length
    // of digits alone past it, when no content encoding other than identity
    // is stated (an encoded length says nothing of the decoded body).
    bool StatesBodyLongerThan(uint64_t maxBodyBytes) const;
    // An encoding other than identity is stated.
    bool IsEncoded() const;

    // The code of the last status line: its three digits, 0 when the line
    // has none there.
    int statusCode = 0;
    URLHeaderFields headerFields;
    std::string challengeMethod;
};
