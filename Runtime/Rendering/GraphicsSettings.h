#pragma once

#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <vector>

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

    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
};

template <class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}
