#pragma once

#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/RaycastHit.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <mono/metadata/object.h>

#include <cstdint>
#include <vector>

class PhysicMaterial;
class Rigidbody;

// A body whose Transform is interpolated or extrapolated between steps.
struct InterpolationRecord
{
    IntrusiveListNode<InterpolationRecord> link{this};
    Vector3f previousPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf previousRotation = Quaternionf::identity();
    Rigidbody* body = nullptr;
    // 1: leave the body alone until the next step (it was teleported).
    uint32_t skip = 1;
};

// How the kit is started: the real kit unless a test makes it fail.
using PhysicsKitFactory = KitSDK* (*)(uint32_t version, KitAllocator* allocator, KitErrorStream* errorStream);
// Null restores the real kit. Takes effect at the next class set-up.
void SetPhysicsKitFactory(PhysicsKitFactory factory);
// The engine's allocator and log as the kit sees them.
KitAllocator& GetPhysicsKitAllocator();
KitErrorStream& GetPhysicsKitErrorStream();

// The global manager of 3D physics: the kit with its main, holding and cloth
// scenes (process-wide, made at class set-up), the project's settings, the
// step and write-back, and interpolation. Main thread only; the kit's state
// is reached through the static queries and is null without a kit.
class PhysicsManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kDepthListCount = 64;
    static constexpr int kMaxDepth = kDepthListCount - 1;
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultSolverIterationCount = 6;
    static constexpr int kMaxClothScenes = 32;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    // Starts the kit, its scenes and the collider and collision hooks; stops them again.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;

    static KitSDK* GetSDK();
    static KitScene* GetScene();
    static KitScene* GetHoldingScene();
    // A scene for a new cloth: an empty slot gets one; else the least loaded.
    static KitScene* GetClothScene();
    // 1 below 2 processors, else min(4 x processors, 32).
    static int GetClothSceneSlotCount(int processorCount);
    static int GetClothSceneArraySize();
    // The scene of a slot, null while it has none.
    static KitScene* GetClothSceneOfSlot(int slot);

    const Vector3f& GetGravity() const { return m_Gravity; }
    // Clamped to 1..100.
    int GetSolverIterationCount() const;
    // 0 outside layers 0..31.
    uint32_t GetLayerCollisionMask(int layer) const;
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    PhysicMaterial* GetDefaultMaterial() const { return m_DefaultMaterialCache; }
    bool IsTransformSyncEnabled() const { return m_TransformSyncEnabled; }
    float GetSmoothedFrameTime() const { return m_SmoothedFrameTime; }

    // Depth list `depth` (63 and beyond share the last, with an error) takes the body.
    void AddToDepthList(int depth, IntrusiveListNode<Rigidbody>& link);
    void AddInterpolationRecord(InterpolationRecord& record);

    void ApplyLayerCollisionMatrix();
    void ApplyDefaultMaterial();
    // While disabled, colliders hear of no Transform change and awake dynamic bodies ignore theirs.
    void SetTransformMessagesEnabled(bool enabled);

    // The player loop's physics steps, in the application's frame.
    void SimulateStep();
    void InterpolateBodies();
    void RestoreInterpolatedPoses();
    void UpdateWhenTimeStopped();
    void UpdateClothScenes();

    // After a scene unload: rebuilds the main scene when nothing lives in it.
    static void ResetSceneIfEmpty();

    // Scene queries over the main scene's shapes whose layer is in the mask;
    // the direction is of unit length, an infinite distance reaches the whole scene.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, int layerMask,
                 RaycastHit& hit) const;
    // Every shape the ray crosses, in the kit's order; the array is emptied at each call.
    const std::vector<RaycastHit>& RaycastAll(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                              int layerMask);
    bool CheckSphere(const Vector3f& centre, float radius, int layerMask) const;
    // A managed RaycastHit array of the hits, colliders as their managed
    // wrappers; null without the managed record.
    static MonoArray* RaycastAllToScripting(const std::vector<RaycastHit>& hits);
    // The collision, trigger and joint-break messages of the last step.
    void ProcessMessages();

    // The interpolation parameter of the frame: elapsed / step, within 0..1 (0 for NaN).
    static float InterpolationFactor(float elapsed, float fixedStep);
    // A rotation carried on for `elapsed` seconds at the angular velocity w; unchanged below 1e-5 rad/s.
    static Quaternionf ExtrapolateRotation(const Quaternionf& rotation, const Vector3f& w, float elapsed);

    // Settings as stored, for tests and the script side.
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    void SetLayerCollisionMatrixEntry(int layer, uint32_t bits);
    PPtr<PhysicMaterial> GetDefaultMaterialReference() const { return m_DefaultMaterial; }
    void SetDefaultMaterialReference(PPtr<PhysicMaterial> material) { m_DefaultMaterial = material; }
    void SetGravity(const Vector3f& gravity);

private:
    static void CreateScenes();
    static void ReleaseScenes();
    // Releases the cloth scene of the slot when it holds no cloth.
    static void ReleaseEmptyClothScene(int slot);
    void WriteBackBodies();

    Vector3f m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    bool m_RaycastsHitTriggers = true;
    bool m_TransformSyncEnabled = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_DefaultMaterialCache = nullptr;
    int m_SolverIterationCount = kDefaultSolverIterationCount;
    std::vector<int> m_ColliderClassIDs;
    IntrusiveList<InterpolationRecord> m_InterpolationList;
    float m_SmoothedFrameTime = 0.0f;
    IntrusiveList<Rigidbody> m_DepthLists[kDepthListCount];
    std::vector<uint32_t> m_LayerCollisionMatrix;
    std::vector<RaycastHit> m_AllHits;
};

// The manager of slot 9, or null.
PhysicsManager* GetPhysicsManagerPtr();
// The manager while the class is started (between its InitializeClass and
// CleanupClass), or null: the player loop's physics steps go to it.
PhysicsManager* GetStartedPhysicsManager();
PhysicsManager& GetPhysicsManager();

// Meta flags of the fields shown in the settings.
constexpr int kPhysicsSettingMetaFlags = 0x800;
constexpr int kLayerMatrixMetaFlags = 0x1;

// What the settings store for the kit-held values when there is no kit.
struct PhysicsKitHeldSettings
{
    float bounceThreshold = 2.0f;
    float sleepVelocity = 0.15f;
    float sleepAngularVelocity = 0.14f;
    float maxAngularVelocity = 7.0f;
    float minPenetrationForPenalty = 0.01f;
};
PhysicsKitHeldSettings ReadKitHeldSettings();
void ApplyKitHeldSettings(const PhysicsKitHeldSettings& settings);

template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity", kPhysicsSettingMetaFlags);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kPhysicsSettingMetaFlags);

    PhysicsKitHeldSettings kitHeld;
    if constexpr (TransferFunction::IsWriting())
        kitHeld = ReadKitHeldSettings();
    transfer.Transfer(kitHeld.bounceThreshold, "m_BounceThreshold");
    transfer.Transfer(kitHeld.sleepVelocity, "m_SleepVelocity");
    transfer.Transfer(kitHeld.sleepAngularVelocity, "m_SleepAngularVelocity");
    transfer.Transfer(kitHeld.maxAngularVelocity, "m_MaxAngularVelocity");
    transfer.Transfer(kitHeld.minPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kLayerMatrixMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        if (GetSDK() != nullptr)
            ApplyKitHeldSettings(kitHeld);
        m_SolverIterationCount = GetSolverIterationCount();
        // A stored matrix of another size keeps the layers it has; the rest collide with everything.
        m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    }
}
