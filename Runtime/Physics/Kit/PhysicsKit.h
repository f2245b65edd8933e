#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

// The physics kit: rigid-body scenes, actors, shapes and materials under our
// own names. The simulation library behind it stays inside this folder; no
// header outside it names one of its types. Every call comes from the main
// thread unless a caller says otherwise.

class KitScene;
class KitActor;
class KitShape;
class KitMaterial;
class KitCCDSkeleton;
class KitTriangleMesh;
class KitConvexMesh;
class KitHeightField;
class KitStream;
class KitJoint;
class KitCloth;
class KitClothMesh;
struct KitHeightFieldDesc;
struct KitJointDesc;
struct KitClothDesc;

// The kit version the engine asks for (2.8.3).
constexpr uint32_t kKitVersion = 0x02080300;

// Error codes the kit reports through its error stream.
enum KitErrorCode : int
{
    kKitErrorInvalidParameter = 1,
    kKitErrorInvalidOperation = 2,
    kKitErrorOutOfMemory = 3,
    // Informational reports; the engine drops them.
    kKitErrorDebugInfo = 206,
};

// Where the kit reports errors, assertions and prints; the engine's log.
class KitErrorStream
{
public:
    virtual ~KitErrorStream() = default;
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    // The answer 0 goes on.
    virtual int ReportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;
};

// Every block the kit allocates, 16-aligned; installed before the first one.
class KitAllocator
{
public:
    virtual ~KitAllocator() = default;
    virtual void* Allocate(size_t size, int alignment) = 0;
    virtual void Free(void* memory) = 0;
};

// Kit parameters by number; unnamed numbers are stored and answered as set.
enum KitParameter : int
{
    // Shape skin: the margin of new shapes.
    kKitParameterSkinWidth = 1,
    // The squares of the linear and angular sleep velocities.
    kKitParameterDefaultSleepLinVelSquared = 2,
    kKitParameterDefaultSleepAngVelSquared = 3,
    // Negative: approach speeds slower than its magnitude do not bounce.
    kKitParameterBounceThreshold = 4,
    kKitParameterMaxAngularVelocity = 7,
    kKitParameterCount = 128,
};

// Body flags (a body's descriptor and its actor).
constexpr uint32_t kKitBodyDisableGravity = 1;
constexpr uint32_t kKitBodyFreezePositionX = 2;
constexpr uint32_t kKitBodyFreezePositionY = 4;
constexpr uint32_t kKitBodyFreezePositionZ = 8;
constexpr uint32_t kKitBodyFreezeRotationX = 16;
constexpr uint32_t kKitBodyFreezeRotationY = 32;
constexpr uint32_t kKitBodyFreezeRotationZ = 64;
constexpr uint32_t kKitBodyFreezeMask = 0x7E;
constexpr uint32_t kKitBodyKinematic = 0x80;

// Force modes.
enum KitForceMode : int
{
    kKitForce = 0,
    kKitImpulse = 1,
    kKitVelocityChange = 2,
    kKitAcceleration = 5,
};

// Combine modes of two touching materials; the larger code of the pair wins.
enum KitCombineMode : int
{
    kKitCombineAverage = 0,
    kKitCombineMin = 1,
    kKitCombineMultiply = 2,
    kKitCombineMax = 3,
};

// Material flags.
constexpr uint32_t kKitMaterialAnisotropic = 1;
constexpr uint32_t kKitMaterialDisableFriction = 16;

// Shape flags.
constexpr uint32_t kKitShapeTriggerOnEnter = 1;
constexpr uint32_t kKitShapeTriggerOnLeave = 2;
constexpr uint32_t kKitShapeTriggerOnStay = 4;
// Any of the three makes the shape a trigger: it reports overlaps and pushes nothing.
constexpr uint32_t kKitShapeTriggerFlags = 7;
constexpr uint32_t kKitShapeDisableRaycasting = 0x40;
constexpr uint32_t kKitShapeDynamicCCD = 0x2000;
// What a new shape descriptor carries.
constexpr uint32_t kKitShapeDefaultFlags = 0x120008;

// Trigger report statuses.
constexpr uint32_t kKitTriggerEnter = 1;
constexpr uint32_t kKitTriggerLeave = 2;
constexpr uint32_t kKitTriggerStay = 4;

// Touch notifications between actor groups.
constexpr uint32_t kKitNotifyOnStartTouch = 2;
constexpr uint32_t kKitNotifyOnEndTouch = 4;
constexpr uint32_t kKitNotifyOnTouch = 8;

constexpr int kKitActorGroupCount = 3;
constexpr int kKitCollisionGroupCount = 32;

// The most materials a scene holds (index 0 included).
constexpr int kKitMaxMaterials = 0xFFFF;

struct KitMaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vector3f dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    uint32_t flags = 0;
    int frictionCombineMode = kKitCombineAverage;
    int restitutionCombineMode = kKitCombineAverage;

    // Frictions not negative, restitution within 0..1, known combine modes.
    bool IsValid() const;
};

struct KitBodyDesc
{
    Vector3f massSpaceInertia = Vector3f(0.0f, 0.0f, 0.0f);
    float mass = 0.0f;
    Vector3f linearVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f angularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    // Seconds left before a resting body may sleep.
    float wakeUpCounter = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    uint32_t flags = 0;
    int solverIterationCount = 4;
    bool sleeping = false;
    // The centre of mass in the actor's frame.
    Vector3f massLocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf massLocalRotation = Quaternionf::identity();
};

struct KitActorDesc
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity();
    // Null for a static actor.
    const KitBodyDesc* body = nullptr;
    void* userData = nullptr;
};

enum KitShapeType : int
{
    kKitShapePlane = 0,
    kKitShapeSphere = 1,
    kKitShapeBox = 2,
    kKitShapeCapsule = 3,
    // A wheel has no geometry of its own: a ray along its local -y carries
    // the suspension, and its tyre forces push the actor (KitWheelDesc).
    kKitShapeWheel = 4,
    kKitShapeConvex = 5,
    kKitShapeMesh = 6,
    kKitShapeHeightField = 7,
};

// Flags of a mesh shape.
constexpr uint32_t kKitMeshShapeSmoothSphereCollisions = 1;
// Flags of a capsule shape: the capsule stands for a swept segment.
constexpr uint32_t kKitCapsuleSweptShape = 1;

// A force of the tyre as a function of its slip: zero at no slip, rising to
// the extremum, then falling to the asymptote and staying there; times the
// stiffness factor.
struct KitTireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    float Evaluate(float slip) const;
};

// A suspension spring: it pushes towards targetValue (0 the ray's full
// length, 1 fully compressed), damped against the travel's speed.
struct KitSpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

// Wheel flags: the tyre functions take slip velocities (metres per second)
// rather than slip ratios.
constexpr uint32_t kKitWheelLateralSlipVelocity = 2;
constexpr uint32_t kKitWheelLongitudinalSlipVelocity = 4;

struct KitWheelDesc
{
    float radius = 1.0f;
    float suspensionTravel = 1.0f;
    KitSpringDesc suspension;
    KitTireFunctionDesc longitudalTireForceFunction;
    KitTireFunctionDesc lateralTireForceFunction;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;
};

struct KitShapeDesc
{
    int type = kKitShapeBox;
    Vector3f localPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf localRotation = Quaternionf::identity();
    // Box: half extents. Sphere: radius in x. Capsule: radius in x, height in y.
    Vector3f dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    // The kit mesh of a convex or a mesh shape; the shape uses it, the caller keeps it.
    KitConvexMesh* convexMesh = nullptr;
    KitTriangleMesh* triangleMesh = nullptr;
    uint32_t meshFlags = 0;
    uint32_t capsuleFlags = 0;
    KitWheelDesc wheel;
    // A height-field shape: the kit field (the caller keeps it) laid with
    // its first sample at the shape's origin, rows along x and columns along
    // z, rowScale and columnScale apart; a sample's height is height * heightScale.
    KitHeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    // The bits of a sample's material index above the seven the sample holds.
    uint16_t materialIndexHighBits = 0;
    // The material that marks a cell as a hole; the Bullet layer keeps it but makes no holes.
    uint16_t holeMaterial = 0;
    int materialIndex = 0;
    int group = 0;
    uint32_t flags = 0;
    void* userData = nullptr;
    KitCCDSkeleton* ccdSkeleton = nullptr;
};

// A closed triangle mesh a fast body sweeps so that it does not pass through thin shapes.
struct KitCCDSkeletonDesc
{
    const Vector3f* points = nullptr;
    int pointCount = 0;
    const uint32_t* triangles = nullptr;
    int triangleCount = 0;
};
class KitCCDSkeleton
{
protected:
    KitCCDSkeleton() = default;
    ~KitCCDSkeleton() = default;
};

// One shape hit by a ray.
struct KitRaycastHit
{
    KitShape* shape = nullptr;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t faceIndex = 0;
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// Hears every shape an all-shapes ray cast finds; false stops the cast.
class KitRaycastReport
{
public:
    virtual ~KitRaycastReport() = default;
    virtual bool OnHit(const KitRaycastHit& hit) = 0;
};

// One point of touch between two shapes of a pair of actors. The normal points
// from actor 1 toward actor 0.
struct KitContactPoint
{
    KitShape* shape0 = nullptr;
    KitShape* shape1 = nullptr;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
};

// Two actors whose touch started, goes on or ended in the step just made.
struct KitContactPair
{
    KitActor* actors[2] = {nullptr, nullptr};
    Vector3f normalForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f frictionForce = Vector3f(0.0f, 0.0f, 0.0f);
    // Empty when the touch ended.
    const KitContactPoint* points = nullptr;
    int pointCount = 0;
};

// The receivers of a scene's reports; called at the end of Simulate, on the
// thread that stepped. Each report names only live actors and shapes.
class KitContactReport
{
public:
    virtual ~KitContactReport() = default;
    // events: kKitNotifyOnStartTouch, kKitNotifyOnEndTouch, kKitNotifyOnTouch, as
    // far as the pair flags of the two actors' groups ask for them.
    virtual void OnContactNotify(const KitContactPair& pair, uint32_t events) = 0;
};

class KitTriggerReport
{
public:
    virtual ~KitTriggerReport() = default;
    virtual void OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status) = 0;
};

class KitNotifyReport
{
public:
    virtual ~KitNotifyReport() = default;
    // A joint broke; true lets the kit release it.
    virtual bool OnJointBreak(float breakImpulse, void* jointUserData) = 0;
};

struct KitSceneDesc
{
    Vector3f gravity = Vector3f(0.0f, 0.0f, 0.0f);
    float maxTimestep = 1.0f / 60.0f;
    int maxIterations = 8;
    bool variableTimestep = false;
};

// The SDK: kit parameters, and the scenes made from it.
class KitSDK
{
public:
    // Null when the version is not this kit's.
    static KitSDK* Create(uint32_t version, KitAllocator* allocator, KitErrorStream* errorStream);
    // The kit's mesh cooking; false when it cannot start.
    static bool InitCooking(KitErrorStream* errorStream);

    void Release();

    void SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    KitScene* CreateScene(const KitSceneDesc& desc);
    void ReleaseScene(KitScene* scene);

    // Kit meshes from cooked streams (KitMeshes.h): null, with an error, for
    // a stream that holds no cooked mesh of the kind. A released mesh goes
    // when the last shape made from it does.
    KitTriangleMesh* CreateTriangleMesh(KitStream& stream);
    void ReleaseTriangleMesh(KitTriangleMesh* mesh);
    KitConvexMesh* CreateConvexMesh(KitStream& stream);
    void ReleaseConvexMesh(KitConvexMesh* mesh);
    // Null, with an error, for an invalid descriptor.
    KitHeightField* CreateHeightField(const KitHeightFieldDesc& desc);
    void ReleaseHeightField(KitHeightField* heightField);
    // A cloth mesh from a cooked stream (KitCloth.h), shared as the others are.
    KitClothMesh* CreateClothMesh(KitStream& stream);
    void ReleaseClothMesh(KitClothMesh* mesh);
    // The meshes and height fields not released yet.
    int GetTriangleMeshCount() const;
    int GetConvexMeshCount() const;
    int GetHeightFieldCount() const;
    int GetClothMeshCount() const;

    KitErrorStream* GetErrorStream() const;

protected:
    KitSDK() = default;
    ~KitSDK() = default;
};

// A simulated world: actors, materials, collision groups.
class KitScene
{
public:
    void SetGravity(const Vector3f& gravity);
    Vector3f GetGravity() const;
    void SetTiming(float maxTimestep, int maxIterations, bool variableTimestep);

    // One step of dt seconds (0 updates contacts only); results are complete when it returns.
    void Simulate(float dt);
    void FlushStream();
    // Always complete: Simulate does the work.
    bool FetchResults(bool block);
    void FlushCaches();

    KitActor* CreateActor(const KitActorDesc& desc);
    void ReleaseActor(KitActor* actor);

    // Null for an invalid descriptor or a full table.
    KitMaterial* CreateMaterial(const KitMaterialDesc& desc);
    void ReleaseMaterial(KitMaterial* material);
    // Index 0 is the default material; null for an unused index.
    KitMaterial* GetMaterialFromIndex(int index) const;
    int GetMaterialCount() const;

    // Shapes of groups i and j collide (symmetric; groups 0..31).
    void SetGroupCollisionFlag(int group1, int group2, bool enable);
    bool GetGroupCollisionFlag(int group1, int group2) const;
    // Touch notifications of actor-group pairs (groups 0..2).
    void SetActorGroupPairFlags(int group1, int group2, uint32_t flags);
    uint32_t GetActorGroupPairFlags(int group1, int group2) const;

    // Report receivers; null stops the reports. The scene does not own them.
    void SetContactReport(KitContactReport* report);
    KitContactReport* GetContactReport() const;
    void SetTriggerReport(KitTriggerReport* report);
    KitTriggerReport* GetTriggerReport() const;
    void SetNotifyReport(KitNotifyReport* report);
    KitNotifyReport* GetNotifyReport() const;

    // Scene queries over shapes whose collision group is in activeGroups (bit
    // g for group g). Ray casts skip shapes that disable ray casting and rays
    // that start inside a shape; a distance beyond the scene is cut to it.
    bool RaycastClosestShape(const Vector3f& origin, const Vector3f& unitDirection, float maxDistance,
                             uint32_t activeGroups, KitRaycastHit& hit) const;
    // Each shape the ray crosses once, in no particular order; the number reported.
    int RaycastAllShapes(const Vector3f& origin, const Vector3f& unitDirection, float maxDistance,
                         uint32_t activeGroups, KitRaycastReport& report) const;
    bool CheckOverlapSphere(const Vector3f& centre, float radius, uint32_t activeGroups) const;
    // Up to capacity shapes whose world bounds overlap the box (of static
    // actors only, when asked); the number written.
    int OverlapAABBShapes(const Vector3f& minimum, const Vector3f& maximum, bool staticOnly, uint32_t activeGroups,
                          int capacity, KitShape** shapes) const;

    // Shape descriptors the kit accepts: a known type, finite non-negative
    // dimensions, a finite local pose.
    static bool IsValidShapeDesc(const KitShapeDesc& desc);

    // Null for a descriptor the kit refuses (KitJoints.h).
    KitJoint* CreateJoint(const KitJointDesc& desc);
    void ReleaseJoint(KitJoint* joint);

    // Null, with an error, for a descriptor the kit refuses (KitCloth.h).
    KitCloth* CreateCloth(const KitClothDesc& desc);
    void ReleaseCloth(KitCloth* cloth);
    // The cloth of that index, in the order made; null outside 0..count-1.
    KitCloth* GetCloth(int index) const;

    KitCCDSkeleton* CreateCCDSkeleton(const KitCCDSkeletonDesc& desc);
    void ReleaseCCDSkeleton(KitCCDSkeleton* skeleton);

    int GetActorCount() const;
    int GetStaticShapeCount() const;
    int GetJointCount() const;
    int GetClothCount() const;

    KitSDK& GetSDK() const;

protected:
    KitScene() = default;
    ~KitScene() = default;
};

class KitMaterial
{
public:
    int GetIndex() const;
    void LoadFromDesc(const KitMaterialDesc& desc);
    void SaveToDesc(KitMaterialDesc& desc) const;
    void SetDirOfAnisotropy(const Vector3f& direction);
    Vector3f GetDirOfAnisotropy() const;
    void SetFlags(uint32_t flags);
    uint32_t GetFlags() const;

protected:
    KitMaterial() = default;
    ~KitMaterial() = default;
};

class KitShape
{
public:
    int GetType() const;
    KitActor& GetActor() const;
    void* GetUserData() const;
    void SetUserData(void* userData);
    int GetMaterialIndex() const;
    void SetMaterialIndex(int index);
    int GetGroup() const;
    void SetGroup(int group);
    uint32_t GetFlags() const;
    void SetFlags(uint32_t flags);
    Vector3f GetDimensions() const;
    Vector3f GetLocalPosition() const;
    Quaternionf GetLocalRotation() const;
    void SetLocalPose(const Vector3f& position, const Quaternionf& rotation);
    void GetGlobalPose(Vector3f& position, Quaternionf& rotation) const;
    // Places a shape of a static actor: the actor moves so that the shape lands there.
    void SetGlobalPose(const Vector3f& position, const Quaternionf& rotation);
    // Box: half extents; sphere: radius in x; capsule: radius in x and height in y.
    void SetDimensions(const Vector3f& dimensions);
    // A convex or a mesh shape's kit mesh; null for the other kinds.
    KitConvexMesh* GetConvexMesh() const;
    KitTriangleMesh* GetTriangleMesh() const;
    uint32_t GetMeshFlags() const;
    uint32_t GetCapsuleFlags() const;
    // A wheel's settings (the descriptor's), and their changes.
    const KitWheelDesc& GetWheel() const;
    void SetWheelRadius(float radius);
    void SetSuspensionTravel(float travel);
    void SetSuspension(const KitSpringDesc& spring);
    void SetLongitudalTireForceFunction(const KitTireFunctionDesc& function);
    void SetLateralTireForceFunction(const KitTireFunctionDesc& function);
    void SetInverseWheelMass(float inverseMass);
    // The wheel's spin (radians per second) and its last ground contact.
    float GetAxleSpeed() const;
    bool GetWheelContact(Vector3f& point, Vector3f& normal, float& suspensionForce) const;
    bool IsTrigger() const { return (GetFlags() & kKitShapeTriggerFlags) != 0; }
    void GetWorldBounds(Vector3f& minimum, Vector3f& maximum) const;
    // This shape alone, whatever its flags.
    bool Raycast(const Vector3f& origin, const Vector3f& unitDirection, float maxDistance, KitRaycastHit& hit) const;
    // The shape keeps the skeleton (null for none) but does not own it.
    void SetCCDSkeleton(KitCCDSkeleton* skeleton);
    KitCCDSkeleton* GetCCDSkeleton() const;

protected:
    KitShape() = default;
    ~KitShape() = default;
};

// A static or dynamic body with its shapes.
class KitActor
{
public:
    KitScene& GetScene() const;
    bool IsDynamic() const;
    void* GetUserData() const;
    void SetUserData(void* userData);

    Vector3f GetGlobalPosition() const;
    Quaternionf GetGlobalOrientation() const;
    // Both in one read of the body.
    void GetGlobalPose(Vector3f& position, Quaternionf& rotation) const;
    void SetGlobalPose(const Vector3f& position, const Quaternionf& rotation);
    void SetGlobalPosition(const Vector3f& position);
    void SetGlobalOrientation(const Quaternionf& rotation);
    // Kinematic moves: the actor reaches the target at the end of the next step,
    // pushing what is in its way.
    void MoveGlobalPose(const Vector3f& position, const Quaternionf& rotation);
    void MoveGlobalPosition(const Vector3f& position);
    void MoveGlobalOrientation(const Quaternionf& rotation);

    Vector3f GetLinearVelocity() const;
    void SetLinearVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    float GetLinearDamping() const;
    void SetLinearDamping(float damping);
    float GetAngularDamping() const;
    void SetAngularDamping(float damping);

    float GetMass() const;
    void SetMass(float mass);
    // Spreads the total mass over the shapes by volume (density 0 with a
    // total) and sets centre and inertia from them; false without volume.
    bool UpdateMassFromShapes(float density, float totalMass);
    void SetCMassOffsetLocalPosition(const Vector3f& position);
    Vector3f GetCMassLocalPosition() const;
    void SetMassSpaceInertiaTensor(const Vector3f& inertia);
    Vector3f GetMassSpaceInertiaTensor() const;

    void RaiseBodyFlag(uint32_t flag);
    void ClearBodyFlag(uint32_t flag);
    bool ReadBodyFlag(uint32_t flag) const;
    uint32_t GetBodyFlags() const;
    void WakeUp(float wakeCounter);
    bool IsSleeping() const;
    void PutToSleep();
    int GetSolverIterationCount() const;

    void SetGroup(int actorGroup);
    int GetGroup() const;

    KitShape* CreateShape(const KitShapeDesc& desc);
    void ReleaseShape(KitShape* shape);
    int GetShapeCount() const;
    KitShape* GetShape(int index) const;

    void AddForce(const Vector3f& force, int mode, bool wakeUp);
    void AddLocalForce(const Vector3f& force, int mode, bool wakeUp);
    void AddTorque(const Vector3f& torque, int mode, bool wakeUp);
    void AddLocalTorque(const Vector3f& torque, int mode, bool wakeUp);

    // The whole body state, for an actor made from it elsewhere.
    void SaveBodyToDesc(KitBodyDesc& desc) const;

protected:
    KitActor() = default;
    ~KitActor() = default;
};
