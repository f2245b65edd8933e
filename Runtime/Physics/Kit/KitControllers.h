#pragma once

#include "Runtime/Physics/Kit/PhysicsKit.h"

#include <cstddef>
#include <cstdint>

// The kit's character controllers: capsules that a caller moves through a
// scene instead of simulating them. A move sweeps the capsule along the
// motion and slides it along what it meets, climbs steps up to the step
// offset, refuses slopes steeper than the slope limit and keeps the skin
// width between the capsule and everything else. Each controller brings a
// kinematic actor with one capsule shape, so that contacts, triggers and ray
// casts of its scene see it. Main thread only.

class KitController;

// What a move met, by side: bits of the collision flags it answers.
constexpr uint32_t kKitControllerCollisionSides = 1;
constexpr uint32_t kKitControllerCollisionUp = 2;
constexpr uint32_t kKitControllerCollisionDown = 4;

// A position in double precision, as controllers keep theirs.
struct KitExtendedVec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One shape a moving controller touched.
struct KitControllerShapeHit
{
    KitController* controller = nullptr;
    KitShape* shape = nullptr;
    Vector3f worldPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f worldNormal = Vector3f(0.0f, 0.0f, 0.0f);
    // The motion being made when the shape was met: direction and length.
    Vector3f dir = Vector3f(0.0f, 0.0f, 0.0f);
    float length = 0.0f;
};

// Hears every shape a move meets, in the order met; answers 0 (no action).
class KitControllerHitReport
{
public:
    virtual ~KitControllerHitReport() = default;
    virtual int OnShapeHit(const KitControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(KitController& controller, KitController& other) = 0;
};

// Where the controller manager takes its memory from: the caller's own heap,
// not the kit's.
class KitUserAllocator
{
public:
    virtual void* Allocate(size_t size) = 0;
    virtual void* AllocateDebug(size_t size, const char* file, int line) = 0;
    virtual void* AllocateTyped(size_t size, int type, const char* file, int line) = 0;
    virtual void* Reallocate(void* memory, size_t size) = 0;
    virtual void Free(void* memory) = 0;
    virtual void CheckIntegrity() = 0;

protected:
    ~KitUserAllocator() = default;
};

// Up direction of a controller: only y.
constexpr int kKitControllerUpY = 1;
// Climbing modes: the capsule's round bottom does the climbing.
constexpr int kKitControllerClimbEasy = 1;

struct KitCapsuleControllerDesc
{
    // The capsule's centre.
    KitExtendedVec3 position;
    int upDirection = kKitControllerUpY;
    // The cosine of the steepest walkable slope; 0 walks anything.
    float slopeLimit = 0.707f;
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    KitControllerHitReport* callback = nullptr;
    int interactionFlag = 0;
    void* userData = nullptr;
    float radius = 0.0f;
    // The length of the cylinder between the capsule's caps.
    float height = 0.0f;
    int climbingMode = kKitControllerClimbEasy;

    bool IsValid() const;
};

class KitControllerManager
{
public:
    // Its memory and every controller's come from the allocator, which must outlive it.
    static KitControllerManager* Create(KitUserAllocator& allocator);
    // Releases the controllers left, then itself.
    void Release();

    // Null for an invalid descriptor or a scene that refuses the actor.
    KitController* CreateController(KitScene& scene, const KitCapsuleControllerDesc& desc);
    void ReleaseController(KitController& controller);
    void PurgeControllers();
    int GetControllerCount() const;

protected:
    KitControllerManager() = default;
    ~KitControllerManager() = default;
};

class KitController
{
public:
    // Moves by the displacement against the shapes of the active groups (bit
    // g for group g); nothing shorter than minDistance is carried out. The
    // collision flags of the move.
    uint32_t Move(const Vector3f& displacement, uint32_t activeGroups, float minDistance, float sharpness);
    // Places the capsule's centre there, without a sweep.
    bool SetPosition(const KitExtendedVec3& position);
    // The centre after the last move, as filtered, and as the sweeps left it.
    KitExtendedVec3 GetFilteredPosition() const;
    KitExtendedVec3 GetDebugPosition() const;
    KitActor* GetActor() const;
    // Off: moves go through everything and the capsule touches nothing.
    void SetCollision(bool enabled);
    bool GetCollision() const;
    bool SetRadius(float radius);
    bool SetHeight(float height);
    float GetRadius() const;
    float GetHeight() const;
    void SetStepOffset(float offset);
    float GetStepOffset() const;
    // The cosine of the steepest walkable slope.
    float GetSlopeLimit() const;
    void* GetUserData() const;
    // The scene changed under the controller: what it remembers of it is dropped.
    void ReportSceneChanged();

protected:
    KitController() = default;
    ~KitController() = default;
};
