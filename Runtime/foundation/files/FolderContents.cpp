/*
 * Lists one folder level and decides which names a listing leaves out. Each name read from the
 * directory goes through the ignore rules, and the survivors are joined to the folder path and put
 * in the caller's set, which sorts them.
 */
#include "Runtime/foundation/files/FolderContents.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/strings/StringComparison.h"

#include <cstring>
#include <dirent.h>

namespace
{
constexpr char kVersionControlFolderName[] = "cvs";
constexpr char kTemporarySuffix[] = ".tmp";
// sizeof counts the terminating zero, so 5 - 1 gives 4.
constexpr size_t kTemporarySuffixLength = sizeof(kTemporarySuffix) - 1;

// ASCII case-insensitive equality of text[0, length) with a lower-case word.
bool EqualsIgnoringAsciiCase(const char* text, size_t length, const char* lowerWord)
{
    // Equal lengths keep the loop inside both strings.
    if (std::strlen(lowerWord) != length)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        if (ToLower(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}
} // namespace

bool IsIgnoredFileName(const char* name, size_t length)
{
    // Must come first, since the tests below read the first and last characters.
    if (length == 0)
        return true;
    if (name[0] == '.')
        return true;
    if (EqualsIgnoringAsciiCase(name, length, kVersionControlFolderName))
        return true;
    if (name[length - 1] == '~')
        return true;
    // The length test keeps the pointer from starting before the name. For "a.TMP", 5 - 4 starts
    // the comparison at index 1.
    return length >= kTemporarySuffixLength &&
           EqualsIgnoringAsciiCase(name + length - kTemporarySuffixLength, kTemporarySuffixLength, kTemporarySuffix);
}

bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& paths)
{
    DIR* directory = opendir(PathToAbsolutePath(path).c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        if (IsDotOrDotDot(entry->d_name) || IsIgnoredFileName(entry->d_name, std::strlen(entry->d_name)))
            continue;
        // Built on the path as given, so a relative folder yields relative entries that can be
        // resolved again later.
        paths.insert(AppendPathName(path, entry->d_name));
    }
    closedir(directory);
    return true;
}
