#include "Runtime/Rendering/SceneSettings.h"

#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>

SceneSettings::SceneSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

SceneSettings::~SceneSettings() = default;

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
    if (block.empty())
        return;
    UInt32 first = 0;
    if (block.size() >= sizeof(first))
        std::memcpy(&first, block.data(), sizeof(first));
    if (block.size() < sizeof(first) || first != kEmptyOcclusionDataMarker)
        WarningString("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
    block.clear();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)
