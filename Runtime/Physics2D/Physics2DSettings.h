#pragma once

#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <cstdint>
#include <string>
#include <vector>

// The project's settings of 2D physics (manager slot 16): the world's
// gravity, the solver's iterations and tuning values, the default surface,
// two behaviour switches and the layer collision matrix. Its class set-up
// and tear-down start and stop the 2D world. Main thread only.
class Physics2DSettings : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, 19, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kLayerCount = 32;

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);
    ~Physics2DSettings() override;

    // Start and stop the 2D world.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;

    // Whether the two layers pass each other by; false (they collide), with
    // an error, for a layer outside 0..31.
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // The tuning values into the world (see Physics2DSolverTuning).
    void ApplySolverSettings() const;

    Vector2f m_Gravity = Vector2f(0.0f, -9.81f);
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int m_VelocityIterations = 8;
    int m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_RaycastsHitTriggers = true;
    bool m_DeleteStopsCallbacks = true;
    std::vector<uint32_t> m_LayerCollisionMatrix;
};

// The settings of slot 16, or null.
Physics2DSettings* GetPhysics2DSettingsPtr();

// The solver's tuning values as the settings last applied them (radians where
// the settings hold degrees). Box2D keeps all but the velocity threshold as
// constants of its own build: the threshold goes to every fixture (as its
// restitution threshold), the others are kept here and reported once when
// they differ from the library's.
struct Physics2DSolverTuning
{
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 8.0f * 0.017453292f;
    float maxTranslation = 100.0f;
    float maxRotation = 360.0f * 0.017453292f;
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2.0f * 0.017453292f;
};
const Physics2DSolverTuning& GetPhysics2DSolverTuning();
// The names of the tuned values the library does not take, for the values
// given (empty when every one matches the library's own).
std::vector<std::string> ValuesTheLibraryKeeps(const Physics2DSolverTuning& tuning);

template <class TransferFunction> void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
        transfer.Transfer(m_PositionIterations, "m_PositionIterations");
        transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
        transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
        transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
        transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
        transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
        transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
        transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
        transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
        transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
        transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
        transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(m_DeleteStopsCallbacks, "m_DeleteStopsCallbacks");
        transfer.Align();
        transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);
        // A stored matrix of another size keeps the rows it has; missing layers collide with all.
        if constexpr (TransferFunction::IsReading())
            m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    }
}
