#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

// One engine asset of the built-in resource file, found by (name, class).
struct BuiltinResource
{
    const char* name = nullptr; // not owned: a literal of the registration table
    int32_t classID = -1;       // -1 for a class the build does not register
    int32_t localID = 0;
    int32_t instanceID = 0;
};

// The engine's own assets stored in the built-in resource file. Empty and
// closed until RegisterBuiltinResources runs. Main thread only.
class BuiltinResourceManager
{
public:
    static constexpr const char* kResourcePath = "Library/nexil default resources";

    // Appends one entry; the class name goes through the class registry and
    // the instance ID through the persistent manager.
    void RegisterResource(int32_t localID, const char* name, const char* className);
    // Sorts the entries by (name, classID) and opens access.
    void FinishRegistration();
    // The object of this exact pair, loaded on demand; null when the pair is
    // unknown (silently) or its object cannot be loaded or is of another class (logged).
    Object* GetResource(int classID, const std::string& name);
    // Forgets every entry and closes access again.
    void Clear();

    const std::vector<BuiltinResource>& GetResources() const { return m_Resources; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    bool IsAccessAllowed() const { return m_AllowAccess; }
    void SetResourcePath(const std::string& path) { m_ResourcePath = path; }
    void SetAllowAccess(bool allow) { m_AllowAccess = allow; }

private:
    std::vector<BuiltinResource> m_Resources;
    std::string m_ResourcePath;
    bool m_AllowAccess = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
// Fills the built-in table with the engine's resources (once, from the graphics start-up).
void RegisterBuiltinResources();
