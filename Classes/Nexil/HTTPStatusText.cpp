/*
 * Turns an HTTP status code into a short English phrase. An exact match in the table wins; other
 * codes get the general phrase of their hundred, and codes outside 100 to 599 count as server
 * errors.
 */
#include "Classes/Nexil/HTTPStatusText.h"

namespace
{
struct StatusText
{
    int code;
    const char* text;
};

constexpr StatusText kStatusTexts[] = {
    {100, "continue"},
    {101, "switching protocols"},
    {200, "no error"},
    {201, "created"},
    {202, "accepted"},
    {203, "non-authoritative information"},
    {204, "no content"},
    {205, "reset content"},
    {206, "partial content"},
    {300, "multiple choices"},
    {301, "moved permanently"},
    {302, "found"},
    {303, "see other"},
    {304, "not modified"},
    {305, "needs proxy"},
    {307, "redirected"},
    {400, "bad request"},
    {401, "unauthorized"},
    {402, "payment required"},
    {403, "forbidden"},
    {404, "not found"},
    {405, "method not allowed"},
    {406, "unacceptable"},
    {407, "proxy authentication required"},
    {408, "request timed out"},
    {409, "conflict"},
    {410, "no longer exists"},
    {411, "length required"},
    {412, "precondition failed"},
    {413, "request too large"},
    {414, "requested URL too long"},
    {415, "unsupported media type"},
    {416, "requested range not satisfiable"},
    {417, "expectation failed"},
    {429, "too many requests"},
    {500, "internal server error"},
    {501, "unimplemented"},
    {502, "bad gateway"},
    {503, "service unavailable"},
    {504, "gateway timed out"},
    {505, "unsupported version"},
};

// Indexed by the hundreds digit; entry 0 serves codes that belong to no class.
constexpr const char* kClassTexts[] = {"server error", "informational", "success", "redirected", "client error",
                                       "server error"};
constexpr int kStatusClassWidth = 100;
} // namespace

std::string LocalizedStringForStatusCode(int statusCode)
{
    // A linear search, so the table need not be sorted; with duplicate codes the first entry would
    // win.
    for (const StatusText& entry : kStatusTexts)
        if (entry.code == statusCode)
            return entry.text;
    // Integer division gives the class: 418 / 100 is 4, "client error". 99 gives 0 and 600 gives
    // 6, both "server error"; the range test keeps negative codes out of the array.
    const int statusClass = statusCode / kStatusClassWidth;
    return statusClass >= 1 && statusClass <= 5 ? kClassTexts[statusClass] : kClassTexts[0];
}
