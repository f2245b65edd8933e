#pragma once

#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/objects/ScriptingHooks.h"

// Finds every loaded object that nothing live refers to and destroys it: marks
// from the scene's components, asset bundles, kept objects, the managers and
// what managed code reaches, then destroys every unmarked object in one batch
// and closes the serialized files left without loaded objects. Main thread.
void UnloadUnusedAssetsImmediate();

// Instances of the managed object's class keep what their serialized fields
// reference (textures held only by styles that scripts hold).
void RegisterObjectForAssetGarbageCollection(ScriptingObjectPtr object);

// The collection as a queued operation: it runs when the preload thread reaches it.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // Queued, and returned holding the creator's reference.
    static UnloadUnusedAssetsOperation* Create();

    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }
};
