/*
 * Joins the lightmaps of an additively loaded level to the current ones and keeps the level's
 * objects pointing at their own maps. The offset is the number of slots held before the append, so
 * indices are shifted first and the slots are appended after. Renderers are changed directly,
 * while terrain scripts are sent a message with the offset. Both walks go through the load queue,
 * so objects of levels loaded earlier are not shifted.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/ScriptingHooks.h"

namespace
{
// Lightmap indices from here on mean "no lightmap".
constexpr int kFirstNoLightmapIndex = BaseRenderer::kLightmapIndexNotReal;

const char* LightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    // The mode is a plain int that can come from serialized data, so a value outside 0 to 3 must
    // not reach the array.
    return mode >= 0 && mode < 4 ? kNames[mode] : "Unknown";
}

int LightmapCountOf(const LightmapSettings* settings)
{
    return settings != nullptr ? int(settings->GetLightmaps().size()) : 0;
}

// The queue stores instance IDs, not pointers. An ID that no longer finds a loaded object is
// skipped, so the visitor gets a live object each time.
template <class Visit> void ForEachLiveObjectOfBucket(const AwakeAfterLoadQueue& queue, int bucket, Visit visit)
{
    for (size_t i = 0; i < queue.GetBucketSize(bucket); ++i)
        if (Object* object = Object::FindLoadedObject(queue.GetItem(bucket, i).instanceID))
            visit(*object);
}

// The level's renderers were lightmapped against its own lightmaps, which
// now start after the current ones.
void ShiftRendererLightmapIndices(const AwakeAfterLoadQueue& levelObjects, int offset)
{
    ForEachLiveObjectOfBucket(
        levelObjects, AwakeAfterLoadQueue::kGameObjectAndComponentQueue,
        [offset](Object& object)
        {
            // The bucket mixes game objects with components of many classes, so the class has to
            // be tested before the cast below.
            if (!Object::IsDerivedFromClassID(object.GetCachedClassID(), Renderer::kClassID))
                return;
            Renderer& renderer = static_cast<Renderer&>(object);
            // The raw byte: "none" (255) is never shifted into a lightmap.
            const int index = renderer.GetLightmapIndex();
            if (index >= kFirstNoLightmapIndex)
                return;
            // A shifted index must stay a lightmap: 254 and above mean none.
            if (index + offset >= kFirstNoLightmapIndex)
            {
                // With an offset of 250, index 3 becomes 253 and is accepted, while index 4 would
                // become 254 and ends here. That matches AppendLightmaps, which has room for just
                // four more slots, 0 to 3, in that case.
                WarningString(FormatString("Lightmap index %d shifted by %d leaves the lightmap range; the renderer "
                                           "keeps its index.",
                                           index, offset)
                                  .c_str());
                return;
            }
            renderer.SetLightmapIndex(index + offset);
        });
}

// Terrains keep their lightmap indices in the built-in Terrain script, which
// is told the offset; other scripts are not, whatever they handle.
void ShiftTerrainScriptLightmapIndices(const AwakeAfterLoadQueue& levelObjects, int offset)
{
    // The hook is optional. Without it a behaviour's script cannot be determined, so nothing is
    // shifted.
    Object* (*scriptOf)(Object*) = GetScriptingHooks().getBehaviourScript;
    if (scriptOf == nullptr)
        return;
    // Fetched once, then compared by pointer, so a user script that merely shares the name does
    // not match.
    Object* terrainScript = GetBuiltinResourceManager().GetResource(kMonoScriptClassID, "Terrain");
    if (terrainScript == nullptr)
        return;
    ForEachLiveObjectOfBucket(levelObjects, AwakeAfterLoadQueue::kScriptQueue,
                              [offset, scriptOf, terrainScript](Object& object)
                              {
                                  // The class is tested first, so the hook is only called on
                                  // behaviours.
                                  if (object.GetCachedClassID() != kMonoBehaviourClassID ||
                                      scriptOf(&object) != terrainScript)
                                      return;
                                  MessageData data;
                                  data.type = MessageIdentifier::kIntParameter;
                                  // The caller passes only offsets above zero, so the conversion
                                  // to unsigned keeps the value.
                                  data.data = uintptr_t(offset);
                                  SendMessageToObject(&object, kShiftLightmapIndex, data);
                              });
}
} // namespace

void LightmapSettings::MergeAdditivelyLoaded(Object* loadedObject, const AwakeAfterLoadQueue& levelObjects)
{
    // Null or an object of another class is left untouched; the destruction at the end applies to
    // real lightmap settings only.
    if (loadedObject == nullptr || !Object::IsDerivedFromClassID(loadedObject->GetCachedClassID(), kClassID))
        return;
    LightmapSettings* loaded = static_cast<LightmapSettings*>(loadedObject);
    LightmapSettings* current = GetLightmapSettingsPtr();
    // The manager slot may already hold the loaded object. Dropping it as the current one makes
    // the offset 0 and keeps the append from copying a list into itself.
    if (current == loaded)
        current = nullptr;
    // A level without lightmaps has nothing to shift or append, so a differing mode is not worth a
    // warning either.
    if (LightmapCountOf(loaded) > 0)
    {
        if (current != nullptr && current->GetLightmapsMode() != loaded->GetLightmapsMode())
            WarningString(FormatString("The loaded level has a different lightmaps mode than the current one. "
                                       "Current: %s. Loaded: %s. Will use: %s.",
                                       LightmapsModeName(current->GetLightmapsMode()),
                                       LightmapsModeName(loaded->GetLightmapsMode()),
                                       LightmapsModeName(current->GetLightmapsMode()))
                              .c_str());
        // Read before the append, which would raise the count. With 3 current and 2 loaded slots,
        // a renderer at index 1 moves to 4, and its lightmap lands in slot 3 + 1 = 4.
        if (const int offset = LightmapCountOf(current); offset > 0)
        {
            ShiftRendererLightmapIndices(levelObjects, offset);
            ShiftTerrainScriptLightmapIndices(levelObjects, offset);
        }
        if (current != nullptr)
            current->AppendLightmaps(loaded->GetLightmaps());
    }
    // Has to come last, because AppendLightmaps reads the loaded list by reference.
    DestroyObjectWithChecks(loaded);
}
