#pragma once

#include "Runtime/foundation/threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The application's typed key-value store, kept in memory and written to one
// file by Synchronize. Each value keeps its own kind: a number with its type
// code ('c' 'C' 'i' 'I' 's' 'S' 'l' 'L' 'q' 'Q' for integers, 'f' 'd' for
// floating point) or a text. The file is replaced atomically (temporary file,
// then rename; mode 0600), so a process killed during a write leaves the
// previous file whole. Values may hold login data: they are never logged.
// Any thread. Lock order: m_WriteMutex, then m_Mutex.
class UserDefaults
{
public:
    struct Value
    {
        enum Kind : uint8_t
        {
            kNumber,
            kText,
        };
        Kind kind = kNumber;
        char typeCode = 'i';
        int64_t integer = 0;
        double real = 0.0;
        std::string text;

        bool IsIntegerNumber() const;
        bool IsRealNumber() const;
    };

    // An empty path keeps the values in memory only. The file is read when it
    // exists; temporary files of saves that never finished are removed.
    explicit UserDefaults(std::string path);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<Value> Lookup(const std::string& key) const;
    void SetInteger(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    // A number of any type code; integer codes keep integer, the others real.
    void SetNumber(const std::string& key, char typeCode, int64_t integer, double real);
    void SetText(const std::string& key, const std::string& value);
    void Remove(const std::string& key);
    // Writes the values out when they changed since the last write; false when the file cannot be written.
    bool Synchronize();

    const std::string& GetPath() const { return m_Path; }

    // No preference file of a game comes near this; a larger file is taken as damaged.
    static constexpr size_t kMaxFileSize = size_t(64) << 20;

    // The file form, exposed for the tests of damaged files.
    static std::string Encode(const std::map<std::string, Value>& values);
    // False (and nothing taken) for bytes that are not a whole file.
    static bool Decode(const std::string& bytes, std::map<std::string, Value>& values);

private:
    void Load();

    const std::string m_Path;
    // Held for a whole Synchronize, so that files reach the disk in the order their contents were taken.
    Mutex m_WriteMutex;
    // Guards m_Values and m_Dirty.
    mutable Mutex m_Mutex;
    std::map<std::string, Value> m_Values;
    bool m_Dirty = false;
};

// Runs during every save, once the new file is complete on disk under its
// temporary name and before it takes the file's name; false fails the save
// there, as a failed rename would. Tests use it to fail a save between the two
// steps. Null (the default) lets every save through. Set it while no save runs.
using UserDefaultsReplaceHook = bool (*)(const std::string& temporaryPath, const std::string& path);
void SetUserDefaultsReplaceHook(UserDefaultsReplaceHook hook);

// "$XDG_CONFIG_HOME/<domain>/prefs" (or under "$HOME/.config" when it is
// unset); empty when neither is an absolute path. A domain that is not a
// plain file name (empty, ".", "..", or holding anything but letters, digits,
// '.', '-' and '_') is replaced by the default "com.Company.ProductName".
std::string StandardUserDefaultsPath(const std::string& domain);

// The store of the running application, opened on first use under the bundle
// identifier of the information dictionary ("CFBundleIdentifier").
UserDefaults& GetStandardUserDefaults();
// Replaces the standard store (tests, or a shell that knows its domain); null
// reopens the default on next use. The caller keeps ownership. Call before
// other threads use the store.
void SetStandardUserDefaults(UserDefaults* defaults);
