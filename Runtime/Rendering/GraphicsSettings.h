#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <vector>

// A stored reference to a shader, kept as its instance ID in memory and as
// "PPtr<Shader>" in stored data. It stands where PPtr<Shader> goes once the
// shader class exists in this tree.
struct ShaderReference
{
    SInt32 m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<Shader>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(m_InstanceID);
    }
};

// The rendering pipeline's global settings: the shaders every build includes.
// Its class start-up makes the render manager and its class clean-up destroys
// it. Main thread only.
class GraphicsSettings : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode);
    ~GraphicsSettings() override;

    void Reset() override {}

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    std::vector<ShaderReference> m_AlwaysIncludedShaders;
};

template <class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}
