/*
 * Reads and writes the small text files that hold the cache's expiration and each entry's last use
 * and file list. Reading splits a file into lines, parses them strictly, and fills the caller's
 * outputs only once all the checks have passed. Writing goes through one helper that completes a
 * neighbouring file before renaming it into place. Because both kinds share the name "__info", the
 * folder passed in decides which one is meant.
 */
#include "Runtime/Download/CacheInfoFiles.h"

#include "Runtime/Download/CacheClock.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/FileStream.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <charconv>
#include <limits>
#include <set>

namespace
{
// Beside "__info" while it is replaced. ".." never appears in an archive's
// file names, and folder listings skip names ending in ".tmp".
constexpr const char* kInfoReplacementName = "__info..tmp";

// The whole text is one decimal number (an optional '-' for signed types).
template <class T> bool ParseDecimal(const std::string& text, T& value)
{
    // Parsing must stop exactly at the end of the text: "12" is accepted, while "12x", " 12",
    // "+12", an empty text and a number too large for T are refused.
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Unsigned parsing comes first to take the full "%llu" range, so 18446744073709551615 becomes
// 9223372036854775807. A text such as "-5" fails there and is read by the signed attempt.
bool ParseTime(const std::string& text, int64_t& value)
{
    // "%llu" texts above the signed range are clamped.
    uint64_t unsignedValue = 0;
    if (ParseDecimal(text, unsignedValue))
    {
        value = unsignedValue > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : int64_t(unsignedValue);
        return true;
    }
    return ParseDecimal(text, value);
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    if (!ReadStringFromFile(text, path))
        return false;
    // Empty lines are dropped by the split, so the line counts tested by the readers are counts of
    // non-empty lines.
    lines = SplitString(text.data(), text.size(), '\n');
    return true;
}

// Writes the text beside the file and renames it over the file.
size_t ReplaceInfoFile(const std::string& folder, const std::string& text)
{
    const std::string replacement = AppendPathName(folder, kInfoReplacementName);
    File file;
    if (!file.Open(replacement, kFileModeWrite, kFileFlagSilent))
        return 0;
    const bool written = file.Write(text.data(), text.size());
    // Close comes first in the condition so that the file is closed on each path, before it is
    // renamed or deleted. Its result counts too, as buffered bytes may fail to reach the disk only
    // then.
    if (!file.Close() || !written || !MoveFileOrDirectory(replacement, AppendPathName(folder, kCacheInfoFileName)))
    {
        DeleteFileOrDirectory(replacement);
        return 0;
    }
    // The size doubles as the success flag, which works because both callers pass text that is
    // never empty.
    return text.size();
}
} // namespace

bool ReadCacheInfo(const std::string& cacheFolder, int64_t* expiration, int64_t* oldest)
{
    std::vector<std::string> lines;
    if (!ReadLines(AppendPathName(cacheFolder, kCacheInfoFileName), lines) || lines.empty())
        return false;
    int64_t expirationValue = 0;
    int64_t oldestValue = 0;
    if (!ParseTime(lines[0], expirationValue))
        return false;
    // A single line is accepted, with the oldest time left at 0. "500", "1", "300" gives
    // expiration 500 and oldest 300, while "500", "1" without a third line is refused.
    if (lines.size() >= 2)
    {
        int format = 0;
        if (!ParseDecimal(lines[1], format) || format <= 0 || lines.size() < 3 || !ParseTime(lines[2], oldestValue))
            return false;
    }
    // Assigned only after all lines were checked, so a refused file leaves the caller's values
    // untouched.
    if (expiration != nullptr)
        *expiration = expirationValue;
    if (oldest != nullptr)
        *oldest = oldestValue;
    return true;
}

bool WriteCacheInfoFile(const std::string& cacheFolder, int64_t expiration, int64_t oldest)
{
    const std::string text = FormatString("%llu\n%d\n%llu\n", static_cast<unsigned long long>(expiration),
                                          kCacheInfoFormat, static_cast<unsigned long long>(oldest));
    return ReplaceInfoFile(cacheFolder, text) != 0;
}

bool ReadCacheEntryInfo(const std::string& entryFolder, int64_t* time, std::vector<std::string>* names)
{
    std::vector<std::string> lines;
    if (!ReadLines(AppendPathName(entryFolder, kCacheInfoFileName), lines))
        return false;
    // The negative marker tells an entry file from a cache-wide one, whose first line is written
    // unsigned and so never starts with a minus.
    int64_t marker = 0;
    if (lines.empty() || !ParseDecimal(lines[0], marker) || marker >= 0)
        return false;
    int64_t timeValue = 0;
    if (lines.size() < 3 || !ParseTime(lines[1], timeValue))
        return false;
    if (time != nullptr)
        *time = timeValue;
    // A caller that wants only the time stops here; the count and the names are not examined for
    // it.
    if (names == nullptr)
        return true;

    // At least three lines are certain here, so the subtraction below cannot wrap. Five lines
    // leave room for two names, and a count of 3 is then refused before it can size the
    // reservation.
    uint64_t count = 0;
    // An empty list must be followed by a line of its own.
    if (!ParseDecimal(lines[2], count) || count > lines.size() - 3 || (count == 0 && lines.size() == 3))
        return false;
    // Names in the file are outside data: they become paths in the entry folder.
    std::set<std::string> seen;
    // Collected apart from the output, so that one refused name leaves the caller's vector as it
    // was.
    std::vector<std::string> listed;
    listed.reserve(size_t(count));
    for (size_t i = 0; i < count; ++i)
    {
        const std::string& name = lines[3 + i];
        if (!FileStream::IsAcceptedFileName(name) || !seen.insert(name).second)
            return false;
        listed.push_back(name);
    }
    *names = std::move(listed);
    return true;
}

// Names are written as they are, one to a line. The single name "a" with time 700 gives "-1",
// "700", "1", "a": 11 bytes with the line ends, which is the value returned.
size_t WriteCacheEntryInfo(const std::string& entryFolder, const std::vector<std::string>& names, int64_t time)
{
    std::string text =
        FormatString("%d\n%lld\n%d\n", kCacheEntryInfoMarker, static_cast<long long>(time), int(names.size()));
    for (const std::string& name : names)
    {
        text += name;
        text += '\n';
    }
    return ReplaceInfoFile(entryFolder, text);
}

size_t WriteCacheEntryInfoNow(const std::string& entryFolder, const std::vector<std::string>& names)
{
    return WriteCacheEntryInfo(entryFolder, names, GetCacheTimeNow());
}
