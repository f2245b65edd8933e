/*
 * Fills in the default layers, answers layer costs and supplies the field names under which the
 * header's Transfer stores each layer. The names sit in a table built once, on the first request,
 * and shared by all later transfers.
 */
#include "Runtime/Navigation/NavMeshLayers.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
struct LayerFieldNames
{
    // User numbering restarts after the built-in layers: index 2 gives "Built-in Layer 2", index 3
    // "User Layer 0" and index 31 "User Layer 28". These strings are serialization keys, so
    // changing the format would change the field names of stored data.
    LayerFieldNames()
    {
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        {
            if (i < NavMeshLayers::kBuiltinLayerCount)
                std::snprintf(names[i], sizeof(names[i]), "Built-in Layer %d", i);
            else
                std::snprintf(names[i], sizeof(names[i]), "User Layer %d", i - NavMeshLayers::kBuiltinLayerCount);
        }
    }
    char names[NavMeshLayers::kLayerCount][24];
};
} // namespace

NavMeshLayers::NavMeshLayers(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

NavMeshLayers::~NavMeshLayers() = default;

void NavMeshLayers::Reset()
{
    Super::Reset();
    m_Layers[0].name = "Default";
    m_Layers[0].cost = 1.0f;
    m_Layers[0].editType = NavMeshLayerData::kEditCost;
    m_Layers[1].name = "Not Walkable";
    m_Layers[1].cost = 1.0f;
    // With neither edit bit set, Transfer marks both the name and the cost as not editable.
    m_Layers[1].editType = 0;
    m_Layers[2].name = "Jump";
    m_Layers[2].cost = 2.0f;
    m_Layers[2].editType = NavMeshLayerData::kEditCost;
    // The user layers keep their names.
    for (int i = kBuiltinLayerCount; i < kLayerCount; ++i)
    {
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = NavMeshLayerData::kEditName | NavMeshLayerData::kEditCost;
    }
}

float NavMeshLayers::GetLayerCost(unsigned index) const
{
    // The index is unsigned, so a negative argument such as -1 wraps to a huge value and is caught
    // here too.
    if (index >= unsigned(kLayerCount))
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

// There is no range check: index must be from 0 to 31. The returned pointer stays valid because
// the table is static.
const char* NavMeshLayers::LayerFieldName(int index)
{
    static const LayerFieldNames s_Names;
    return s_Names.names[index];
}

void NavMeshLayers::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &NavMeshLayers::RegisterClass, nullptr, nullptr, nullptr);
}

NavMeshLayers* GetNavMeshLayers()
{
    return static_cast<NavMeshLayers*>(GetManagerFromSlotIfExists(ManagerContext::kNavMeshLayers));
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)
