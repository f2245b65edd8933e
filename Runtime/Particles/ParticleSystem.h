#pragma once

#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/ParticleSystemModules.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"

#include <cstddef>
#include <memory>
#include <vector>

// What the particle system asks of the renderer on its game object, filled
// by the particle renderer; while an entry is null no renderer draws
// stretched particles.
struct ParticleSystemRendererHooks
{
    // True when the game object's particle renderer draws stretched
    // particles, with its velocity and length scales.
    bool (*getStretchScales)(GameObject& gameObject, float* velocityScale, float* lengthScale) = nullptr;
};
// Main thread only; returns the previous table.
ParticleSystemRendererHooks SetParticleSystemRendererHooks(const ParticleSystemRendererHooks& hooks);

// Simulates a set of particles for its game object: emits them by its
// emission module, gives them start values, moves, ages and kills them, and
// keeps their bounds. Playback runs on the main thread.
class ParticleSystem : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kRendererClassID = 199;
    // Step modes: frames cut into steps of at most 0.03 s, or the time
    // manager's fixed step.
    static constexpr int kVariableSteps = 0;
    static constexpr int kFixedSteps = 1;
    // The most simulation steps one update runs; longer fast-forwards and
    // prewarms are cut to it (with one message).
    static constexpr int kMaxStepsPerUpdate = 10000;
    // The most particles a system holds, whatever its stored capacity says.
    static constexpr int kMaxParticleCap = 1000000;

    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    static void InitializeClass();
    static void CleanupClass() {}
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void ResetToCreationDefaults() override;
    void Deactivate(int operation) override;

    // Playback.
    void Play(bool allowPrewarm = true);
    void Stop();
    void Pause();
    void Clear(bool refresh = true);
    bool IsAlive() const;
    void Emit(int count);
    void PlayWithoutEmission();
    void Simulate(float t, bool restart);
    void Prewarm();
    bool PrepareFastForward(float& duration, float t);
    float MaxSubEmitterLifetime(float base);

    // The script interface.
    float GetStartDelay() const { return m_Settings.startDelay; }
    int GetParticleCount() const { return int(m_Particles.GetParticleCount()); }
    void SetEmissionEnabled(bool enabled);
    bool GetEmissionEnabled() const { return m_Emission.enabled; }
    float GetEmissionRate() const { return m_Emission.rate.GetScalar(); }
    void SetEmissionRate(float rate);
    float GetStartSpeed() const { return m_Initial.startSpeed.GetScalar(); }
    void SetStartSpeed(float speed);
    float GetStartSize() const { return m_Initial.startSize.GetScalar(); }
    void SetStartSize(float size);
    float GetStartLifetime() const { return m_Initial.startLifetime.GetScalar(); }
    void SetStartLifetime(float lifetime);
    void SetParticles(ScriptParticle* records, int count);
    int GetParticles(ScriptParticle* records, int count);

    // One update of dt seconds (scaled by the speed), cut into steps.
    void Update(float dt, int stepMode, bool closedForm, int raycastBudget);
    static float GetStepSize(int stepMode, float dt);
    // Emits count particles at the end time of a step of length dt,
    // continuousCount of them spread back along the step.
    void EmitParticles(float endTime, float dt, int continuousCount, int count, int stepOffset);
    // Particle index dies: the last one takes its place; count drops by one.
    void KillParticle(std::size_t index, std::size_t& count);

    // Closed form, bounds and culling.
    bool CanUseClosedForm() const;
    bool UseClosedForm() const;
    void RecordEmissionBatch(float time, float step, int continuousCount, int count);
    void UpdateClosedForm();
    void UpdateBounds();
    void OnBecameInvisible();
    void OnBecameVisible();
    void Cull();

    // The playing systems, in the order they joined.
    static const std::vector<ParticleSystem*>& GetPlayingSystems();
    void AddToPlayingList();
    void RemoveFromPlayingList();
    // The frame's particle work on the main thread: every playing system is
    // updated with the frame's time; then those that finished leave the list.
    static void BeginUpdateAll();
    static void EndUpdateAll();
    // Brings the emitter matrices, velocity and scale up to the transform and
    // captures the world gravity, before an update; dt gives the velocity.
    void PrepareUpdate(float dt);

    ParticleArrays& GetParticles() { return m_Particles; }
    const ParticleArrays& GetParticles() const { return m_Particles; }
    ParticleArrays& GetStagingParticles() { return m_StagingParticles; }
    ParticleSystemSettings& GetSettings() { return m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return m_Settings; }
    ParticleSystemUpdateState& GetState() { return m_State; }
    const ParticleSystemUpdateState& GetState() const { return m_State; }
    InitialModule& GetInitialModule() { return m_Initial; }
    ShapeModule& GetShapeModule() { return m_Shape; }
    EmissionModule& GetEmissionModule() { return m_Emission; }
    SizeModule& GetSizeModule() { return *m_Size; }
    RotationModule& GetRotationModule() { return *m_Rotation; }
    ColorModule& GetColorModule() { return *m_Color; }
    UVModule& GetUVModule() { return *m_UV; }
    VelocityModule& GetVelocityModule() { return *m_Velocity; }
    ForceModule& GetForceModule() { return *m_Force; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForces; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocity; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeed; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeed; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeed; }
    CollisionModule& GetCollisionModule() { return *m_Collision; }
    SubModule& GetSubModule() { return *m_Sub; }
    int GetPlayingIndex() const { return m_PlayingIndex; }

private:
    void StepLoop(float step, bool closedForm);
    void AdvanceTime(float step);
    int CalculateEmission(EmissionState& emission, float t0, float t1, float dt, int& continuousCount);
    void StartParticles(const Matrix4x4f& emissionMatrix, std::size_t first, float dt, float endTime,
                        int continuousCount, int stepOffset);
    void SimulateStep(std::size_t first, float dt);
    void UpdateModulesBeforeIntegration(std::size_t first, std::size_t end, float dt);
    void Integrate(std::size_t first, float dt);
    void MergeStagingParticles();
    void SetEmitterMatricesFromTransform();
    // The rotation axes and both accumulator arrays the script record carries, on both stores.
    void PrepareScriptRecords();
    bool GetStretchScales(float& velocityScale, float& lengthScale) const;
    float MaxSubEmitterLifetime(float base, std::vector<const ParticleSystem*>& visited);
    template <class F> void ForEachModuleCheck(F&& f);

    ParticleArrays m_Particles;
    ParticleArrays m_StagingParticles;
    ParticleSystemSettings m_Settings;
    ParticleSystemUpdateState m_State;
    InitialModule m_Initial;
    ShapeModule m_Shape;
    EmissionModule m_Emission;
    std::unique_ptr<SizeModule> m_Size;
    std::unique_ptr<RotationModule> m_Rotation;
    std::unique_ptr<ColorModule> m_Color;
    std::unique_ptr<UVModule> m_UV;
    std::unique_ptr<VelocityModule> m_Velocity;
    std::unique_ptr<ForceModule> m_Force;
    std::unique_ptr<ExternalForcesModule> m_ExternalForces;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocity;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeed;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeed;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeed;
    std::unique_ptr<CollisionModule> m_Collision;
    std::unique_ptr<SubModule> m_Sub;
    float m_JobDeltaTime = 1.0f;
    int m_LastCollisionQuality = 0;
    int m_RaycastSkipPeriod = 0;
    int m_RaycastSkipCountdown = 0;
    int m_RaycastBudget = 0;
    int m_PlayingIndex = -1;
    // The transform's world position at the last preparation, for the
    // emitter velocity of world-space systems.
    Vector3f m_LastEmitterPosition = Vector3f(0, 0, 0);
    bool m_HasLastEmitterPosition = false;
};
