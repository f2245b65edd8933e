#pragma once

#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/ParticleSystemModules.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SubEmitterData.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"

#include <cstddef>
#include <memory>
#include <vector>

class ParticleSystemRenderer;
struct ParticleRenderData;

// Simulates a set of particles for its game object: emits them by its
// emission module, gives them start values, moves, ages and kills them, and
// keeps their bounds. Playback runs on the main thread; the frame's update of
// the playing systems runs in jobs on the job scheduler, each job updating
// systems of its own, and every main-thread entry waits for those jobs first
// (SyncJobs).
class ParticleSystem : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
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
    // Preparation, update and completion in a row on this thread (prewarm,
    // fast-forward and simulate).
    void UpdateImmediate(float dt, int stepMode, bool closedForm, int raycastBudget);
    static float GetStepSize(int stepMode, float dt);
    // Emits count particles at the end time of a step of length dt,
    // continuousCount of them spread back along the step.
    void EmitParticles(float endTime, float dt, int continuousCount, int count, int stepOffset);
    // Particle index of the store dies, its death sub-emitters emitting at it
    // first: the last one takes its place; count drops by one.
    void KillParticle(ParticleArrays& particles, std::size_t index, std::size_t& count);
    void KillParticle(std::size_t index, std::size_t& count) { KillParticle(m_Particles, index, count); }
    // One incremental step of the store's particles [first, count).
    void SimulateStep(ParticleArrays& particles, std::size_t first, float dt);
    // Start values, shape and speed for the store's particles [first, count),
    // which were just appended, and their catch-up to the end of the step.
    void StartParticles(ParticleArrays& particles, const EmissionState& emission, const Vector3f& emitterVelocity,
                        const Matrix4x4f& emissionMatrix, std::size_t first, float dt, float endTime,
                        int continuousCount, int stepOffset);
    // Staged particles behind the live ones.
    void MergeStagingParticles();
    // The rotation-speed arrays on both stores (first use only).
    void EnsureRotationSpeed();
    // The rotation axes on both stores (first use only): mesh particles turn about them.
    void EnsureRotationAxis();

    // Drawing. The colours, sizes and sheet frames of particles [first, end)
    // of a store into the render data, by the drawing-only modules.
    void UpdateRenderData(const ParticleArrays& particles, ParticleRenderData& data, std::size_t first,
                          std::size_t end);
    // The sheet's tiles; 1 by 1 while the sheet module is off.
    void GetSheetTiles(int& x, int& y) const;
    // The particle renderer on the game object, or null.
    ParticleSystemRenderer* GetRenderer() const;
    // The draw tree's bounds into the renderer, which refreshes its scene entry.
    void HandBoundsToRenderer();

    // Sub-emitters. The systems of one kind the sub-emitter module resolves
    // to, without this system itself; how many.
    int ResolveSubEmitters(int kind, ParticleSystem* systems[SubModule::kSlotsPerKind]) const;
    // This frame's records of every sub-emitter; their total.
    int BuildSubEmitterData();
    // A bound on the particle updates this frame's steps make, for the pending buffer.
    int EstimateStepParticleCount(float dt, int stepMode);
    // Counts what the sub-emitter emits at particle i for [t, t + length] of
    // its timeline, and queues it (in a worker update) or emits it at once.
    void TriggerSubEmission(EmissionState& emission, SubEmitterEmitData& data, int kind, int index,
                            const ParticleArrays& particles, std::size_t i, float t, float length, float duration);
    // The queued sub-emissions, into the systems the module names now.
    void ReplayPendingSubEmissions();
    // Emits the record's particles into this system (into its staging store
    // when useStaging), from the record's position along its velocity.
    void EmitSubParticles(const PendingSubEmission& record, bool useStaging);
    const SubEmitterFrame& GetSubEmitterFrame() const { return m_SubEmitters; }
    SubEmitterFrame& GetSubEmitterFrame() { return m_SubEmitters; }

    // Closed form, bounds and culling.
    bool CanUseClosedForm() const;
    bool UseClosedForm() const;
    void RecordEmissionBatch(float time, float step, int continuousCount, int count);
    void UpdateClosedForm();
    void UpdateBounds();
    void OnBecameInvisible();
    void OnBecameVisible();
    void Cull();

    // The playing systems; removal moves the last one into the gap.
    static const std::vector<ParticleSystem*>& GetPlayingSystems();
    void AddToPlayingList();
    void RemoveFromPlayingList();
    // The frame's particle work. Begin prepares every playing system on the
    // main thread, shares the collision ray budget and hands the systems'
    // updates to the job scheduler; the systems that cast rays finish before
    // it returns, the others while the late scripts run. End waits for them,
    // completes every system, sends the collision messages and drops the
    // systems that finished.
    static void BeginUpdateAll();
    static void EndUpdateAll();
    // Waits for the frame's jobs still running and completes their systems;
    // nothing when none are pending. Main thread only.
    static void SyncJobs();
    static bool JobsPending();
    // The main-thread halves of one system's update.
    void PreUpdate(float dt, int stepMode);
    // The part of PreUpdate that reads other objects (the transform, the
    // renderer, the sub-emitters, the scene): the frame does it on the main
    // thread and leaves the rest to the system's job.
    void PrepareFromScene(float dt, int stepMode);
    void PostUpdate();
    // A job's update of one of its systems for this frame.
    static void* UpdateJob(void* system);
    // Shares the quality level's ray budget among the systems that collide
    // with the world, and counts down their skipped frames.
    static void DistributeRaycastBudget();
    bool WantsWorldCollision();
    int GetRaycastBudget() const { return m_RaycastBudget; }
    // One "OnParticleCollision" per object pair in each direction, from the
    // buffer the update filled.
    void SendCollisionMessages();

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
    void UpdateModulesBeforeIntegration(ParticleArrays& particles, std::size_t first, std::size_t end, float dt);
    void UpdateModulesAfterIntegration(ParticleArrays& particles, std::size_t first, float dt);
    void Integrate(ParticleArrays& particles, std::size_t first, float dt);
    void SetEmitterMatricesFromTransform();
    // The emitter's position and rotation into m_Pose; its transform, or null.
    Transform* ReadEmitterPose();
    void SetEmitterMatricesFromPose();
    // The emitter's matrices, scale and velocity from the pose read, once per
    // preparation; writes only this system.
    void ApplyEmitterPose(float dt);
    // The renderer's stretch settings and the physics gravity, read before
    // an update so that the update never asks either itself.
    void CaptureSharedState(const ParticleSystemRenderer* renderer);
    // The rotation axes and both accumulator arrays the script record carries, on both stores.
    void PrepareScriptRecords();
    static bool GetStretchScales(const ParticleSystemRenderer* renderer, float& velocityScale, float& lengthScale);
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
    SubEmitterFrame m_SubEmitters;
    // The emitter's transform as the main thread read it for this update.
    struct EmitterPose
    {
        Vector3f position;
        Quaternionf rotation;
        // A root transform's local scale, else its lossy scale: a root's
        // lossy scale is worked out in the job.
        Vector3f scale;
        bool rootScale = false;
        bool read = false;
        // Read by the preparation and not applied to the state yet.
        bool pending = false;
    } m_Pose;
    float m_JobDeltaTime = 1.0f;
    int m_LastCollisionQuality = 0;
    int m_RaycastSkipPeriod = 0;
    int m_RaycastSkipCountdown = 0;
    int m_RaycastBudget = 0;
    int m_PlayingIndex = -1;
    // Prepared by this frame's Begin and not completed yet: only such systems
    // are completed, so that one that joins the list later in the frame is
    // not completed without its preparation.
    bool m_PreparedThisFrame = false;
    // World collision wanted at the frame's distribution: such a system's job
    // finishes before Begin returns, whatever its budget.
    bool m_WantsWorldCollision = false;
};
