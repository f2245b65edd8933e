/*
 * Joins, trims and splits path strings purely by looking for '/' and '.' characters. The extension
 * functions treat a dot as a separator only within the last component, so dots in folder names do
 * not count.
 */
#include "Runtime/foundation/files/PathNames.h"

namespace
{
constexpr char kPathSeparator = '/';
constexpr char kExtensionSeparator = '.';
} // namespace

std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;

    const bool aEndsWithSeparator = a.back() == kPathSeparator;
    const bool bStartsWithSeparator = b.front() == kPathSeparator;
    // One separator is dropped: "a/" and "/b" give "a/b".
    if (aEndsWithSeparator && bStartsWithSeparator)
        return a + b.substr(1);
    if (aEndsWithSeparator || bStartsWithSeparator)
        return a + b;
    std::string joined;
    joined.reserve(a.size() + 1 + b.size());
    joined.append(a).push_back(kPathSeparator);
    joined.append(b);
    return joined;
}

std::string AppendPathNameExtension(const std::string& p, const std::string& extension)
{
    if (extension.empty())
        return p;
    std::string result;
    result.reserve(p.size() + 1 + extension.size());
    result.append(p).push_back(kExtensionSeparator);
    result.append(extension);
    return result;
}

std::string GetPathNameExtension(const std::string& p)
{
    // i stays one past the character examined, so the unsigned counter stops at 0 without wrapping
    // and substr(i) begins just after the dot. "a.tar.gz" gives "gz".
    for (size_t i = p.size(); i > 0; --i)
    {
        const char c = p[i - 1];
        if (c == kPathSeparator)
            return std::string();
        if (c == kExtensionSeparator)
            return p.substr(i);
    }
    return std::string();
}

std::string DeletePathNameExtension(const std::string& p)
{
    const size_t dot = p.rfind(kExtensionSeparator);
    if (dot == std::string::npos)
        return p;
    const size_t slash = p.rfind(kPathSeparator);
    // In "dir.d/file" the last dot is at 3 and the slash at 5, so the dot belongs to the folder
    // and the path is kept.
    if (slash != std::string::npos && slash > dot)
        return p;
    return p.substr(0, dot);
}

std::string GetLastPathNameComponent(const std::string& p)
{
    const size_t slash = p.rfind(kPathSeparator);
    if (slash == std::string::npos)
        return p;
    // A trailing slash gives an empty component: "a/b/" yields "".
    return p.substr(slash + 1);
}

std::string DeleteLastPathNameComponent(const std::string& p)
{
    const size_t slash = p.rfind(kPathSeparator);
    if (slash == std::string::npos)
        return std::string();
    // "/a" also yields "", the same answer as for a path without a slash.
    return p.substr(0, slash);
}

std::vector<std::string> SplitString(const char* text, size_t length, char delimiter)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        // The end counts as a closing delimiter and is tested first, so text[length] is not read.
        // "a,,b" split at ',' gives "a" and "b".
        if (i == length || text[i] == delimiter)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}
