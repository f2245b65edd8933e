/*
 * Ties the level's occlusion data to the culling scene. The class callbacks create and destroy the
 * scene, while each settings object owns the data that the scene may be bound to. Before that data
 * is dropped or replaced, a scene still bound to it has its occlusion invalidated.
 */
#include "Runtime/Rendering/SceneSettings.h"

#include "Runtime/Rendering/Occlusion/OcclusionData.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>

SceneSettings::SceneSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

SceneSettings::~SceneSettings()
{
    // A scene bound to some other object's data is left alone.
    RendererScene* scene = GetRendererScenePtr();
    if (scene != nullptr && m_OcclusionData != nullptr && scene->GetOcclusionData() == m_OcclusionData.get())
        scene->InvalidateOcclusion();
}

void SceneSettings::AwakeAfterLoad(int awakeMode)
{
    LevelGameManager::AwakeAfterLoad(awakeMode);
    // Unconditional, unlike the destructor: the scene is not yet bound to newly loaded data, so
    // comparing pointers would miss the change.
    if (RendererScene* scene = GetRendererScenePtr())
        scene->InvalidateOcclusion();
}

void SceneSettings::InitializeClass()
{
    CreateRendererScene();
}

void SceneSettings::CleanupClass()
{
    DestroyRendererScene();
}

void SceneSettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &SceneSettings::RegisterClass, &SceneSettings::InitializeClass,
                                   nullptr, &SceneSettings::CleanupClass);
}

void SceneSettings::LoadOcclusionData(std::vector<UInt8>& block)
{
    // The scene may still be bound to the data being replaced.
    RendererScene* scene = GetRendererScenePtr();
    if (scene != nullptr && m_OcclusionData != nullptr && scene->GetOcclusionData() == m_OcclusionData.get())
        scene->InvalidateOcclusion();
    // Dropped before the new block is examined, so an empty block leaves no old data behind.
    m_OcclusionData.reset();
    if (!block.empty())
    {
        // Starts as the deprecated result, so the warning also appears if Load leaves it
        // unwritten.
        OcclusionData::LoadResult result = OcclusionData::kDeprecatedFormat;
        m_OcclusionData = OcclusionData::Load(block.data(), block.size(), &result);
        if (result == OcclusionData::kDeprecatedFormat)
            WarningString(
                "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
    }
    block.clear();
}

std::vector<UInt8> SceneSettings::StoredOcclusionBlock() const
{
    return m_OcclusionData != nullptr ? m_OcclusionData->GetBytes() : std::vector<UInt8>();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)
