#pragma once

#include <cstdint>

// What the script manager's map of shared per-class script caches needs of a
// record; the script cache records derive from it.
class ScriptCacheRecord
{
public:
    virtual ~ScriptCacheRecord() = default;
    // The 32-bit key the record is registered under (the hash of its class key).
    virtual uint32_t GetScriptCacheKey() const = 0;
    virtual int GetScriptCacheReferenceCount() const = 0;
    // Drops the reference the manager's map held.
    virtual void ReleaseScriptCacheReference() = 0;
};
