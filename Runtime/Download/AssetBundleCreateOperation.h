#pragma once

#include "Runtime/Loading/AsyncOperation.h"

#include <cstdint>

class AssetBundle;

// The operation behind a script's AssetBundleCreateRequest: whoever creates
// the bundle asks it whether to check the bundle against the running player
// (on until the script turns it off), then ends it with the bundle. It holds
// the bundle by instance ID, so that a bundle unloaded meanwhile reads as
// none. Main thread, apart from the reference count.
class AssetBundleCreateOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }

    bool GetCompatibilityChecks() const { return m_CheckCompatibility; }
    void DisableCompatibilityChecks() { m_CheckCompatibility = false; }

    // Ends the operation with the created bundle, or with none when the
    // creation failed, and resumes a coroutine that waits on it.
    void Finish(AssetBundle* bundle);
    // 0 until the operation ended with a bundle.
    int32_t GetAssetBundleInstanceID() const { return m_AssetBundleID; }

private:
    int32_t m_AssetBundleID = 0;
    bool m_CheckCompatibility = true;
    bool m_Done = false;
};
