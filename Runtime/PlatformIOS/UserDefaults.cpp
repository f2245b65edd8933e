/*
 * Keeps typed values in a map and moves them to and from one file of length-prefixed fields.
 * Opening a store deletes leftover temporary files, reads the file whole and takes its entries
 * only if all of them parse. Setters change memory and mark it dirty; Synchronize encodes a
 * snapshot under m_Mutex, then does the slow disk work holding just m_WriteMutex, so lookups need
 * not wait for the disk. The functions at the end work out the standard path and hand out one
 * shared store, guarded by s_StoreMutex.
 */
#include "Runtime/PlatformIOS/UserDefaults.h"

#include "Runtime/PlatformIOS/BundleInfo.h"
#include "Runtime/foundation/logging/Logging.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Decode compares this byte for byte, so changing it makes existing files count as damaged.
constexpr const char* kFileHeader = "NexilUserDefaults 1\n";
// Decode wants exactly these bytes after the last entry, which exposes a file that was cut short
// or has something appended.
constexpr const char* kFileTrailer = "end\n";
// Must differ from every number type code, because this one character tells Decode how to read the
// value.
constexpr char kTextTag = '@';
constexpr const char* kIntegerTypeCodes = "cCiIsSlLqQ";
constexpr const char* kDefaultDomain = "com.Company.ProductName";
constexpr const char* kPreferencesFileName = "prefs";
constexpr mode_t kFileMode = 0600;
// mkstemp's "XXXXXX".
constexpr size_t kTemporarySuffixLength = 6;
constexpr mode_t kFolderMode = 0700;
constexpr size_t kMaxFileSize = UserDefaults::kMaxFileSize;

// Atomic because saves may run on any thread; the release store pairs with the acquire load in
// ReplaceFileAtomically.
std::atomic<UserDefaultsReplaceHook> s_ReplaceHook{nullptr};

bool IsIntegerTypeCode(char code)
{
    // strchr also finds the terminating null, so without the first test '\0' would pass as an
    // integer code.
    return code != '\0' && std::strchr(kIntegerTypeCodes, code) != nullptr;
}

bool IsRealTypeCode(char code)
{
    return code == 'f' || code == 'd';
}

void AppendField(std::string& out, const std::string& field)
{
    // The length counts bytes, not characters: "score" becomes "5:score" and an empty field "0:".
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// Reads "<length>:<bytes>" at pos; every length is checked against what is left.
bool ReadField(const std::string& in, size_t& pos, std::string& field)
{
    const size_t colon = in.find(':', pos);
    // A length needs one to ten characters before its colon.
    if (colon == std::string::npos || colon == pos || colon - pos > 10)
        return false;
    uint64_t length = 0;
    const auto parsed = std::from_chars(in.data() + pos, in.data() + colon, length);
    // from_chars stops at the first character that is no digit, so the end check is what rejects a
    // length such as "1x".
    if (parsed.ec != std::errc() || parsed.ptr != in.data() + colon)
        return false;
    const size_t start = colon + 1;
    // Compared by subtraction because start + length could wrap round for a huge length; start
    // never exceeds the size, as the colon lies inside the string.
    if (length > uint64_t(in.size() - start))
        return false;
    field.assign(in, start, size_t(length));
    // Moves only on success. For "3:abc x" read at 0, the colon is at 1, the field is "abc" and
    // pos becomes 5.
    pos = start + size_t(length);
    return true;
}

bool Expect(const std::string& in, size_t& pos, char c)
{
    if (pos >= in.size() || in[pos] != c)
        return false;
    ++pos;
    return true;
}

// The whole text must be one number: empty text, trailing characters and out-of-range values fail.
// On failure the value may be partly filled, so the caller has to drop it.
bool ParseNumber(const std::string& text, char typeCode, UserDefaults::Value& value)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (IsIntegerTypeCode(typeCode))
    {
        const auto parsed = std::from_chars(first, last, value.integer);
        value.real = double(value.integer);
        return parsed.ec == std::errc() && parsed.ptr == last;
    }
    const auto parsed = std::from_chars(first, last, value.real);
    value.integer = int64_t(0);
    return parsed.ec == std::errc() && parsed.ptr == last;
}

// to_chars ignores the locale and writes the shortest form that reads back as the same double, so
// saving and loading lose nothing. It adds no terminator, hence the length taken from result.ptr.
std::string FormatNumber(const UserDefaults::Value& value)
{
    char buffer[64];
    const auto result = IsIntegerTypeCode(value.typeCode)
                            ? std::to_chars(buffer, buffer + sizeof(buffer), value.integer)
                            : std::to_chars(buffer, buffer + sizeof(buffer), value.real);
    return std::string(buffer, result.ptr);
}

// Without '/', and with "." and ".." refused, an accepted name is one folder directly below its
// base.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

// Makes missing parents first by calling itself on the part before the last slash. For "/a/b/c"
// with only "/a" present, the calls go down to "/a", then create "/a/b" and "/a/b/c" on the way
// back.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    struct stat info;
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may create the folder between the stat and
    // this call.
    return mkdir(folder.c_str(), kFolderMode) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        // write may take fewer bytes than offered, so each turn continues after those already
        // written.
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of zero also fails; retrying it could loop forever.
        if (n <= 0)
            return false;
        written += size_t(n);
    }
    return true;
}

// The new file is complete on disk before it takes the old one's name, and the
// rename itself reaches the disk before this returns.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    if (!MakeFolders(folder))
        return false;
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    // mkstemp overwrites the X's in place, so from here on the string holds the real temporary
    // name.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The data must be synced before the rename; otherwise a power loss could leave the final name
    // on an incomplete file.
    bool ok = fchmod(fd, kFileMode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even after a failed
    // step.
    ok = close(fd) == 0 && ok;
    if (ok)
    {
        const UserDefaultsReplaceHook hook = s_ReplaceHook.load(std::memory_order_acquire);
        ok = hook == nullptr || hook(temporary, path);
    }
    if (ok)
        ok = rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        unlink(temporary.c_str());
        return false;
    }
    // A rename changes the folder's entry, which syncing the file does not cover. The new contents
    // already carry the final name here, so the outcome of this step does not change the result.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

// Temporary files of saves that never finished (the process was killed) are
// named after the file with a six-character suffix; opening the store removes them.
void RemoveUnfinishedSaves(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return;
    while (const struct dirent* entry = readdir(directory))
    {
        const std::string name = entry->d_name;
        // For "prefs" the prefix is "prefs.", so "prefs.Ab12Cd" with its 12 characters matches
        // while "prefs" itself does not.
        if (name.size() == prefix.size() + kTemporarySuffixLength && name.compare(0, prefix.size(), prefix) == 0)
            unlink((folder + "/" + name).c_str());
    }
    closedir(directory);
}

// A missing file is normal on a first start and loads silently; the other two failures give a
// warning.
enum class FileRead
{
    kRead,
    kMissing,
    kUnreadable,
    kTooLarge,
};

FileRead ReadWholeFile(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kUnreadable;
    bytes.clear();
    char buffer[8192];
    FileRead result = FileRead::kRead;
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            result = FileRead::kUnreadable;
            break;
        }
        // Checked before appending, so the buffer never grows past the limit; a file of exactly 64
        // MiB is still accepted.
        if (bytes.size() + size_t(n) > kMaxFileSize)
        {
            result = FileRead::kTooLarge;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    close(fd);
    return result;
}

// s_StoreMutex guards the two pointers (the first use may come from any thread).
Mutex s_StoreMutex;
std::unique_ptr<UserDefaults> s_DefaultStore;
// Borrowed from the caller of SetStandardUserDefaults and never deleted here; it takes precedence
// over the default store.
UserDefaults* s_InstalledStore = nullptr;
} // namespace

bool UserDefaults::Value::IsIntegerNumber() const
{
    return kind == kNumber && IsIntegerTypeCode(typeCode);
}

bool UserDefaults::Value::IsRealNumber() const
{
    return kind == kNumber && IsRealTypeCode(typeCode);
}

UserDefaults::UserDefaults(std::string path) : m_Path(std::move(path))
{
    Load();
}

// After a failed load the map is empty but not dirty, so Synchronize leaves the file on disk alone
// until a value is set.
void UserDefaults::Load()
{
    if (m_Path.empty())
        return;
    RemoveUnfinishedSaves(m_Path);
    std::string bytes;
    const FileRead outcome = ReadWholeFile(m_Path, bytes);
    if (outcome == FileRead::kMissing)
        return;
    // The path may name the user; the values are never shown.
    if (outcome == FileRead::kUnreadable)
    {
        WarningString("The player preferences file cannot be read; the game starts with empty preferences.");
        return;
    }
    std::map<std::string, Value> values;
    if (outcome == FileRead::kTooLarge || !Decode(bytes, values))
    {
        WarningString("The player preferences file is damaged; the game starts with empty preferences.");
        return;
    }
    MutexLock lock(m_Mutex);
    m_Values = std::move(values);
}

std::optional<UserDefaults::Value> UserDefaults::Lookup(const std::string& key) const
{
    MutexLock lock(m_Mutex);
    const auto it = m_Values.find(key);
    if (it == m_Values.end())
        return std::nullopt;
    // Returned as a copy, since a reference into the map could be invalidated by another thread
    // once the lock is released.
    return it->second;
}

void UserDefaults::SetInteger(const std::string& key, int32_t value)
{
    SetNumber(key, 'i', value, double(value));
}

void UserDefaults::SetFloat(const std::string& key, float value)
{
    // Every float fits a double exactly, so a reader that narrows the value gets the same float
    // back.
    SetNumber(key, 'f', 0, double(value));
}

void UserDefaults::SetNumber(const std::string& key, char typeCode, int64_t integer, double real)
{
    Value value;
    value.kind = Value::kNumber;
    // An unknown code becomes 'q', and the value then comes from integer: SetNumber(key, 'x', 7,
    // 2.5) stores 7 with real 7.0.
    value.typeCode = IsIntegerTypeCode(typeCode) || IsRealTypeCode(typeCode) ? typeCode : 'q';
    value.integer = IsIntegerTypeCode(value.typeCode) ? integer : 0;
    value.real = IsIntegerTypeCode(value.typeCode) ? double(integer) : real;
    MutexLock lock(m_Mutex);
    // Replaces whatever the key held, including a text.
    m_Values[key] = std::move(value);
    m_Dirty = true;
}

void UserDefaults::SetText(const std::string& key, const std::string& text)
{
    Value value;
    value.kind = Value::kText;
    value.typeCode = kTextTag;
    value.text = text;
    MutexLock lock(m_Mutex);
    m_Values[key] = std::move(value);
    m_Dirty = true;
}

void UserDefaults::Remove(const std::string& key)
{
    MutexLock lock(m_Mutex);
    // Removing an absent key leaves the store clean and causes no write.
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

bool UserDefaults::Synchronize()
{
    if (m_Path.empty())
        return true;
    MutexLock writeLock(m_WriteMutex);
    std::string bytes;
    {
        MutexLock lock(m_Mutex);
        if (!m_Dirty)
            return true;
        bytes = Encode(m_Values);
        // Cleared under the same lock that took the snapshot. A change made during the disk write
        // sets it again and goes out with the next save; clearing it after the write would lose
        // that change.
        m_Dirty = false;
    }
    if (ReplaceFileAtomically(m_Path, bytes))
        return true;
    {
        MutexLock lock(m_Mutex);
        // The snapshot did not reach the file, so the next Synchronize has to try again even if
        // nothing else changes.
        m_Dirty = true;
    }
    WarningString("The player preferences could not be saved.");
    return false;
}

// One entry a line: the type code (or '@' for a text), the key and the value,
// each field written as "<byte length>:<bytes>" so that no byte needs escaping.
std::string UserDefaults::Encode(const std::map<std::string, Value>& values)
{
    std::string out = kFileHeader;
    out += std::to_string(values.size());
    out += '\n';
    // The map is sorted by key, so equal contents give equal bytes. An 'i' entry "score" of 42
    // becomes "i 5:score 2:42".
    for (const auto& [key, value] : values)
    {
        out += value.kind == Value::kText ? kTextTag : value.typeCode;
        out += ' ';
        AppendField(out, key);
        out += ' ';
        AppendField(out, value.kind == Value::kText ? value.text : FormatNumber(value));
        out += '\n';
    }
    out += kFileTrailer;
    return out;
}

bool UserDefaults::Decode(const std::string& bytes, std::map<std::string, Value>& values)
{
    const size_t headerLength = std::strlen(kFileHeader);
    if (bytes.compare(0, headerLength, kFileHeader) != 0)
        return false;
    size_t pos = headerLength;
    const size_t countEnd = bytes.find('\n', pos);
    if (countEnd == std::string::npos)
        return false;
    uint64_t count = 0;
    const auto parsed = std::from_chars(bytes.data() + pos, bytes.data() + countEnd, count);
    if (parsed.ec != std::errc() || parsed.ptr != bytes.data() + countEnd)
        return false;
    pos = countEnd + 1;
    // Each entry takes at least 9 bytes ("i 0: 1:0\n"), so a count beyond that is damage.
    if (count > uint64_t(bytes.size() - pos) / 9)
        return false;

    // Entries collect here and move to the caller's map after the trailer has matched, so a bad
    // file leaves that map untouched.
    std::map<std::string, Value> read;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (pos >= bytes.size())
            return false;
        const char tag = bytes[pos++];
        std::string key;
        std::string field;
        if (!Expect(bytes, pos, ' ') || !ReadField(bytes, pos, key) || !Expect(bytes, pos, ' ') ||
            !ReadField(bytes, pos, field) || !Expect(bytes, pos, '\n'))
            return false;
        Value value;
        if (tag == kTextTag)
        {
            value.kind = Value::kText;
            value.typeCode = kTextTag;
            value.text = std::move(field);
        }
        else if (IsIntegerTypeCode(tag) || IsRealTypeCode(tag))
        {
            value.kind = Value::kNumber;
            value.typeCode = tag;
            if (!ParseNumber(field, tag, value))
                return false;
        }
        else
        {
            return false;
        }
        // If a key appears twice the later entry wins, though both use up the count.
        read[key] = std::move(value);
    }
    if (bytes.compare(pos, std::string::npos, kFileTrailer) != 0)
        return false;
    values = std::move(read);
    return true;
}

void SetUserDefaultsReplaceHook(UserDefaultsReplaceHook hook)
{
    s_ReplaceHook.store(hook, std::memory_order_release);
}

std::string StandardUserDefaultsPath(const std::string& domain)
{
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is ignored and HOME is tried instead; with HOME at "/home/u" the
    // base is "/home/u/.config".
    if (config != nullptr && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        base = std::string(home) + "/.config";
    else
        return std::string();
    const std::string& folder = IsPlainFileName(domain) ? domain : std::string(kDefaultDomain);
    return base + "/" + folder + "/" + kPreferencesFileName;
}

UserDefaults& GetStandardUserDefaults()
{
    // Held while the default store is built and its file read, so two threads arriving first
    // cannot open it twice.
    MutexLock lock(s_StoreMutex);
    if (s_InstalledStore != nullptr)
        return *s_InstalledStore;
    if (s_DefaultStore == nullptr)
    {
        std::string domain;
        if (!GetBundleInfo().getString("CFBundleIdentifier", &domain))
            domain = kDefaultDomain;
        s_DefaultStore = std::make_unique<UserDefaults>(StandardUserDefaultsPath(domain));
    }
    return *s_DefaultStore;
}

void SetStandardUserDefaults(UserDefaults* defaults)
{
    MutexLock lock(s_StoreMutex);
    s_InstalledStore = defaults;
    // Destroys the default store without saving it, so references to it end here and changes not
    // yet synchronized are dropped. Installing a non-null store leaves the default alive behind
    // it.
    if (defaults == nullptr)
        s_DefaultStore.reset();
}
