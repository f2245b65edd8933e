#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

#include <cstdio>
#include <string>

// One navigation layer: the area number of polygons and connectors indexes it.
struct NavMeshLayerData
{
    // Bit 0: the name may be edited; bit 1: the cost may be edited.
    enum EditType
    {
        kEditName = 1,
        kEditCost = 2,
    };

    std::string name;
    float cost = 1.0f;
    SInt32 editType = 0;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name", (editType & kEditName) != 0 ? 0 : kNotEditableMask);
        transfer.Transfer(cost, "cost", (editType & kEditCost) != 0 ? 0 : kNotEditableMask);
        transfer.Transfer(editType, "editType", kHideInEditorMask | kNotEditableMask);
    }
};

// The project's 32 navigation layers with their names, traversal costs and
// edit types: a global manager read with the project settings. An agent that
// joins the crowd copies the costs into its query filter.
class NavMeshLayers : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, 126, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;
    static constexpr int kNotWalkableLayer = 1;

    NavMeshLayers(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshLayers() override;

    void Reset() override;

    // An index of 32 or more logs "Index out of bounds" and answers 0.
    float GetLayerCost(unsigned index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    void SetLayer(int index, const NavMeshLayerData& layer) { m_Layers[index] = layer; }

    // "Built-in Layer %d" for the first three records, "User Layer %d" from 0 for the rest.
    static const char* LayerFieldName(int index);

    static void ClassRegistrationStub();

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// The manager of the project's navigation layers, or null.
NavMeshLayers* GetNavMeshLayers();

template <class TransferFunction> void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The names and costs hold no reference.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        for (int i = 0; i < kLayerCount; ++i)
            transfer.Transfer(m_Layers[i], LayerFieldName(i));
    }
}
