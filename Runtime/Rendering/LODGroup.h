#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstdint>
#include <vector>

class Renderer;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
    }
};

// One level of detail: used while the group's height on screen, as a
// fraction of the screen height, is above the threshold.
struct LOD
{
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

// Gives a set of renderers levels of detail (finest first; nothing sorts
// them). Registered, the group ties each listed renderer to itself and marks
// in the renderer's scene node its group index and the levels that list it;
// cameras then draw a renderer only while the LOD group manager selects one
// of its levels. A disabled group is registered without a manager record
// (index 0), which hides its renderers until it is unregistered. Main thread.
class LODGroup : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(LODGroup, Component, 205, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // m_LODGroupIndex while the group is not registered.
    static constexpr int kNotRegistered = -1;
    // Bit of OnTransformChanged's flags: the scale changed.
    static constexpr int kScaleChangedFlag = 8;

    LODGroup(MemoryLabel label, ObjectCreationMode mode);
    ~LODGroup() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    // Keeps the first kMaximumLODLevels levels.
    void CheckConsistency() override;
    void Reset() override;
    // Three empty levels at 0.6, 0.3 and 0.1.
    void ResetToCreationDefaults() override;
    void Deactivate(int operation) override;

    void RegisterWithManager();
    void UnregisterFromManager();
    // Unregisters and registers again when registered.
    void SyncWithManager();
    // The manager moved the group's record; the registered renderers' nodes follow.
    void SetLODGroupIndex(int index);
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    // The group index and the mask of the levels listing the renderer (by
    // instance ID; nothing is resolved).
    void GetLODGroupIndexAndMask(const Renderer& renderer, int& index, uint32_t& mask) const;
    // A destroyed renderer leaves the list; the last entry takes its place.
    void RemoveRenderer(Renderer& renderer);
    // The largest absolute axis of the transform's lossy scale.
    float GetWorldSpaceScale() const;
    void OnTransformChanged(int flags);

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    void SetLODs(const std::vector<LOD>& lods) { m_LODs = lods; }
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    bool GetEnabled() const { return m_Enabled; }
    // Read at registration only.
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    const dynamic_array<Renderer*>& GetRegisteredRenderers() const { return m_RegisteredRenderers; }

private:
    // The manager marks a removed group unregistered without touching nodes.
    friend class LODGroupManager;

    Vector3f GetWorldReferencePoint() const;
    void RegisterRenderers();
    void ClearRenderers();

    Vector3f m_LocalReferencePoint{0.0f, 0.0f, 0.0f};
    float m_Size = 1.0f;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<LOD> m_LODs;
    bool m_Enabled = true;

    int m_LODGroupIndex = kNotRegistered;
    // The renderers tied to this group, each once.
    dynamic_array<Renderer*> m_RegisteredRenderers;
};

template <class TransferFunction> void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
}
