/*
 * Cuts the host out of a URL with plain string searches, isolating the authority first and then
 * dropping the user part and the port.
 */
#include "Classes/App/URLHost.h"

std::string URLHost(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || url.compare(colon + 1, 2, "//") != 0)
        return std::string();
    const size_t start = colon + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Has to come before the port search, or a password's colon would be taken for the port's:
    // "u:p@host:80" becomes "host:80" here and "host" below. The last '@' counts, so an earlier
    // one stays in the user part.
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    // A bracketed address contains colons itself, so it ends at the bracket: "[::1]:80" gives
    // "[::1]". Without a closing bracket the result is empty.
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    if (const size_t port = authority.find(':'); port != std::string::npos)
        authority.erase(port);
    return authority;
}
