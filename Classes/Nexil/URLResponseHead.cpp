/*
 * Parses a response head line by line and answers questions about the body it announces. Read
 * sorts each line, and a status line clears what earlier responses left, so the fields describe
 * the latest response alone. The length check relies on how Read joins repeated fields.
 */
#include "Classes/Nexil/URLResponseHead.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
bool HasPrefixNoCase(const std::string& text, const char* prefix)
{
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

std::string TrimBlanks(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return "";
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "HTTP/x code ...": the code's three digits after the first space (and any
// more blanks), which no further digit follows; 0 for anything else. A read
// of every digit there would overflow on a long run of them.
int StatusCodeOf(const std::string& line)
{
    // "HTTP/1.1 404 Not Found" gives 404; "HTTP/2 2000" gives 0 because a fourth digit follows.
    size_t at = line.find(' ');
    if (at == std::string::npos)
        return 0;
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos || line.size() - at < 3)
        return 0;
    const char* code = line.c_str() + at;
    // c_str() ends in a zero, so code[3] is always there to look at.
    if (!IsDecimalDigit(code[0]) || !IsDecimalDigit(code[1]) || !IsDecimalDigit(code[2]) || IsDecimalDigit(code[3]))
        return 0;
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}
} // namespace

void URLResponseHead::Reset()
{
    statusCode = 0;
    headerFields.clear();
    challengeMethod.clear();
}

// Copies the line first, since the data comes with a length and needn't end in a zero.
URLResponseHead::Line URLResponseHead::Read(const char* data, size_t length)
{
    const std::string line(data, length);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        Reset();
        statusCode = StatusCodeOf(line);
        return Line::kStatus;
    }
    // The closing line holds just its line end, so it trims to nothing.
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty())
        return Line::kEnd;
    const size_t colon = trimmed.find(':');
    if (colon == std::string::npos)
        return Line::kOther;
    const std::string name = TrimBlanks(trimmed.substr(0, colon));
    const std::string value = TrimBlanks(trimmed.substr(colon + 1));
    // A method other than Basic or Digest leaves challengeMethod empty, so a later field can still
    // set it.
    if (strcasecmp(name.c_str(), "WWW-Authenticate") == 0 && challengeMethod.empty())
    {
        if (HasPrefixNoCase(value, "Basic"))
            challengeMethod = kURLAuthenticationMethodHTTPBasic;
        else if (HasPrefixNoCase(value, "Digest"))
            challengeMethod = kURLAuthenticationMethodHTTPDigest;
    }
    // The first spelling of the name is kept: "A: 1" then "a: 2" becomes "A" with "1, 2".
    for (auto& field : headerFields)
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
        {
            field.second += ", " + value;
            return Line::kField;
        }
    headerFields.emplace_back(name, value);
    return Line::kField;
}

// Joined values such as "identity, gzip" differ from identity and so count as encoded.
bool URLResponseHead::IsEncoded() const
{
    for (const auto& field : headerFields)
        if (strcasecmp(field.first.c_str(), "Content-Encoding") == 0 &&
            strcasecmp(field.second.c_str(), "identity") != 0)
            return true;
    return false;
}

bool URLResponseHead::StatesBodyLongerThan(uint64_t maxBodyBytes) const
{
    if (IsEncoded())
        return false;
    const std::string* stated = nullptr;
    for (const auto& field : headerFields)
        if (strcasecmp(field.first.c_str(), "Content-Length") == 0)
            stated = &field.second;
    // Two Content-Length fields were joined as "10, 10", which isn't digits alone, so no length
    // counts as stated.
    if (stated == nullptr || stated->empty() || stated->find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Twenty digits or more are past any 64-bit bound.
    const size_t digits = stated->size() - std::min(stated->find_first_not_of('0'), stated->size());
    // Leading zeros don't count: "0005" has one digit and reads as 5. Up to nineteen digits fit
    // strtoull without overflow, and a length equal to the bound isn't longer.
    return digits >= 20 || std::strtoull(stated->c_str(), nullptr, 10) > maxBodyBytes;
}
