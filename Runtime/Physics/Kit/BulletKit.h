#pragma once

// The kit's inside: the simulation library's objects behind the kit's names.
// Included only by this folder's sources.

#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <LinearMath/btHashMap.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BulletScene;
class BulletActor;
class BulletController;
class BulletJoint;
class BulletCloth;
class BulletClothMesh;
class BulletSDK;

inline btVector3 ToBt(const Vector3f& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBt(const Quaternionf& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Vector3f FromBt(const btVector3& v)
{
    return Vector3f(v.x(), v.y(), v.z());
}

inline Quaternionf FromBt(const btQuaternion& q)
{
    return Quaternionf(q.x(), q.y(), q.z(), q.w());
}

inline bool IsFiniteVector(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What makes two library shapes the same: the kind, the dimensions and the
// margin, compared bit for bit.
struct BulletShapeKey
{
    unsigned int getHash() const;
    bool equals(const BulletShapeKey& other) const;

    int type = 0;
    Vector3f dimensions = Vector3f(0.0f, 0.0f, 0.0f);
    float margin = 0.0f;
};

// The library shapes of the kit's boxes, spheres and capsules, one for every
// kit shape of the same key: they never change once made, and a step that
// reads one shape for many bodies keeps it in the processor's cache.
class BulletShapeCache
{
public:
    explicit BulletShapeCache(BulletSDK& owner) : sdk(owner) {}
    ~BulletShapeCache();
    BulletShapeCache(const BulletShapeCache&) = delete;
    BulletShapeCache& operator=(const BulletShapeCache&) = delete;

    // The shared shape with one more user; null for a kind the cache does not make.
    btCollisionShape* Acquire(const BulletShapeKey& key);
    // Deletes the shape with its last user.
    void Release(const BulletShapeKey& key);

private:
    struct Entry
    {
        btCollisionShape* shape;
        int users;
    };
    BulletSDK& sdk;
    btHashMap<BulletShapeKey, Entry> entries;
};

// A cooked mesh as the kit reads it back from a stream: points and 16-bit
// triangles, every count checked against the bytes the stream holds.
struct CookedMesh
{
    uint32_t flags = 0;
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> triangles;
};
// The kinds of cooked mesh a stream holds.
enum CookedMeshKind : uint32_t
{
    kCookedTriangleMesh = 1,
    kCookedConvexMesh = 2,
    kCookedClothMesh = 3,
};
// False, with an error, for a stream that holds no cooked mesh of the kind.
bool ReadCookedMesh(KitStream& stream, CookedMeshKind kind, CookedMesh& mesh, std::string& error);

// Kit meshes are shared by the shapes made of them and go with the last one
// once released.
class BulletTriangleMesh final : public KitTriangleMesh
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    BulletTriangleMesh(CookedMesh&& cooked, float margin);

    std::vector<Vector3f> vertices;
    std::vector<uint16_t> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    int users = 0;
    bool released = false;
};

class BulletConvexMesh final : public KitConvexMesh
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    BulletConvexMesh(CookedMesh&& cooked, float margin);

    std::vector<Vector3f> vertices;
    // Faces wound outwards; the hull's own planes, for the inside test.
    std::vector<uint16_t> triangles;
    std::vector<btVector4> planes;
    float volume = 0.0f;
    std::unique_ptr<btConvexHullShape> shape;
    int users = 0;
    bool released = false;
};

class BulletHeightField final : public KitHeightField
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    uint32_t rows = 0;
    uint32_t columns = 0;
    float thickness = 0.0f;
    std::vector<KitHeightFieldSample> samples;
    // The heights in Bullet's order: column after column (z outer, x inner).
    std::vector<int16_t> heights;
    int16_t lowest = 0;
    int16_t highest = 0;
    // Shapes made of the field read its heights: a released field goes with its last shape.
    int users = 0;
    bool released = false;
};

class BulletSDK final : public KitSDK
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    explicit BulletSDK(KitErrorStream* errorStream);
    ~BulletSDK();

    void ReportError(int code, const char* message, const char* file, int line) const;
    // A library shape is about to go: the scenes that collided cloth with it
    // forget what they measured of it (a new shape may take its address).
    void ForgetShape(const btCollisionShape* shape);

    KitErrorStream* errorStream;
    float parameters[kKitParameterCount];
    btAlignedObjectArray<BulletScene*> scenes;
    // Shared by the actors of every scene; outlives the scenes.
    BulletShapeCache shapeCache;
    btAlignedObjectArray<BulletTriangleMesh*> triangleMeshes;
    btAlignedObjectArray<BulletConvexMesh*> convexMeshes;
    btAlignedObjectArray<BulletHeightField*> heightFields;
    btAlignedObjectArray<BulletClothMesh*> clothMeshes;
};

// A mesh shape lets go of its kit mesh; the last user of a released mesh deletes it.
void ReleaseMeshUse(BulletSDK& sdk, BulletTriangleMesh* triangleMesh, BulletConvexMesh* convexMesh);

class BulletMaterial final : public KitMaterial
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    KitMaterialDesc desc;
    int index = 0;
};

class BulletShape;

// The user index 2 of the collision objects that carry one trigger shape.
constexpr int kTriggerObjectTag = 0x7472;

// A trigger shape's own collision object: it follows its actor, reports
// overlaps and pushes nothing. Its user pointer is the owning actor, as a
// body's is.
class BulletTriggerObject final : public btCollisionObject
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    BulletShape* owner = nullptr;
};

// The trigger shape a collision object carries, else null.
inline BulletShape* TriggerShapeOf(const btCollisionObject* object)
{
    return object->getUserIndex2() == kTriggerObjectTag ? static_cast<const BulletTriggerObject*>(object)->owner
                                                        : nullptr;
}

class BulletCCDSkeleton final : public KitCCDSkeleton
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    std::vector<Vector3f> points;
    std::vector<uint32_t> triangles;
    // The radius of the sphere the body sweeps between steps.
    float sweptRadius = 0.0f;
};

class BulletShape final : public KitShape
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    BulletShape(BulletActor& owner, const KitShapeDesc& description, const BulletShapeKey& shapeKey,
                btCollisionShape* collisionShape);
    // Gives back its use of the shared library shape.
    ~BulletShape();

    // A wheel is neither: it has no geometry.
    bool IsTriggerShape() const { return desc.type != kKitShapeWheel && (desc.flags & kKitShapeTriggerFlags) != 0; }
    bool IsWheel() const { return desc.type == kKitShapeWheel; }
    btTransform LocalTransform() const;
    btTransform WorldTransform() const;

    BulletActor* actor;
    KitShapeDesc desc;
    BulletShapeKey key;
    // Shared with the kit shapes of the same key, or the kit mesh's own;
    // carries no user data. Null for a wheel.
    btCollisionShape* shape;
    // Only for a height-field shape: its own scaled Bullet shape over the
    // kit field's heights, and the frame that puts the field's first sample
    // (rather than its centre, where Bullet has its origin) at the shape's origin.
    std::unique_ptr<btHeightfieldTerrainShape> heightFieldShape;
    std::unique_ptr<btCompoundShape> heightFieldFrame;
    // Only for a trigger shape, which is no part of the actor's body.
    BulletTriggerObject* triggerObject = nullptr;
    // A wheel's state between steps.
    struct WheelState
    {
        float axleSpeed = 0.0f;
        // The suspension's length at the last contact; negative without one.
        float suspensionLength = -1.0f;
        bool touching = false;
        btVector3 contactPoint = btVector3(0, 0, 0);
        btVector3 contactNormal = btVector3(0, 1, 0);
        float suspensionForce = 0.0f;
    } wheel;
};

// A height-field shape lets go of its field; the last user of a released field deletes it.
void ReleaseHeightFieldUse(BulletSDK& sdk, BulletHeightField* field);
// The Bullet shape and frame of a height-field shape over a live field (KitShapeDesc's scales).
void MakeHeightFieldShape(BulletShape& shape, BulletHeightField& field);

// The pair test of the broadphase: the scene's collision-group matrix over
// the groups of both actors' shapes.
class GroupPairFilter final : public btOverlapFilterCallback
{
public:
    explicit GroupPairFilter(const BulletScene& owner) : scene(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    const BulletScene& scene;
};

// The library's tree broadphase, except that a static or kinematic object
// or a trigger handed the box it already has stays where it is. The library
// moves every object it is handed a box for into its set of moving objects,
// and every step hands it the box of each trigger (and, boxing everything,
// of every static collider): each step then tested every still collider
// against all the others again, so a window of a thousand rows with their
// colliders spent most of a frame there. A box that did not change finds no
// pair it does not have already. Dynamic bodies keep the library's way: a
// resting body that left the moving set at every still step and came back
// at the next small move cost more than it saved.
class SteadyBroadphase final : public btDbvtBroadphase
{
public:
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override
    {
        if (proxy->m_aabbMin == aabbMin && proxy->m_aabbMax == aabbMax)
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object != nullptr && (object->isStaticOrKinematicObject() || !object->hasContactResponse()))
                return;
        }
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    }
};

// An ordered pair of pointers as one key.
struct PointerPairHash
{
    size_t operator()(const std::pair<const void*, const void*>& key) const
    {
        return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
    }
};

class BulletScene final : public KitScene
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    BulletScene(BulletSDK& owner, const KitSceneDesc& desc);
    ~BulletScene();

    // Whether shapes of the two group masks may touch.
    bool GroupMasksCollide(uint32_t mask0, uint32_t mask1) const;
    // Brings the broadphase pairs in line with the group matrix.
    void RefilterPairs();
    void ApplySleepThresholds(btRigidBody& body) const;
    const BulletMaterial& MaterialOrDefault(int index) const;
    // Puts every trigger object on its actor's pose.
    void PlaceTriggerObjects();
    // Compares this step's touching pairs with the last step's and tells the receivers.
    void ReportContactsAndTriggers(float dt);
    // The pairs remembered from the last step, and the cloths' contacts and
    // attachments, forget the actor or the shape.
    void ForgetPairsOf(const BulletActor* actor);
    void ForgetPairsOf(const BulletShape* shape);

    // The scene whose step runs on this thread, else null; its contacts read
    // its materials through it.
    static thread_local const BulletScene* stepping;

    BulletSDK* sdk;
    // Rigid bodies and cloth in one world: the configuration adds the
    // soft-body collision algorithms, the world steps its soft bodies after
    // the rigid ones.
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    SteadyBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world;
    GroupPairFilter filter;
    btVector3 gravity;
    float maxTimestep = 1.0f / 60.0f;
    int maxIterations = 8;
    bool variableTimestep = false;
    // Group changes wait for the next step: refused pairs to drop, allowed ones to offer again.
    bool pairsNeedRefilter = false;
    bool pairsNeedReoffer = false;
    btAlignedObjectArray<BulletActor*> actors;
    // Kinematic actors with a move for the next step.
    btAlignedObjectArray<BulletActor*> kinematicMovers;
    // Index = material index; null for a free slot.
    btAlignedObjectArray<BulletMaterial*> materials;
    // Bit j of entry i: groups i and j collide.
    uint32_t groupCollision[kKitCollisionGroupCount];
    uint32_t actorGroupPairFlags[kKitActorGroupCount][kKitActorGroupCount];
    int staticShapeCount = 0;
    btAlignedObjectArray<BulletShape*> triggerShapes;
    btAlignedObjectArray<BulletShape*> wheelShapes;
    // The character controllers moving in the scene; they lose their actor with it.
    btAlignedObjectArray<BulletController*> controllers;
    btAlignedObjectArray<BulletJoint*> joints;
    btAlignedObjectArray<BulletCloth*> cloths;
    // Set once a cloth lived here: only then does the world keep distances to shapes.
    bool hadCloth = false;
    // Around a step, for the cloths (KitCloth.cpp): their accelerations and
    // targets before it; between the bodies' and the cloths' solve, the bodies
    // their contacts and attachments will push; after it, how much of that
    // push the bodies keep, and the cloths' own passes and write-back.
    void PrepareCloths(float dt);
    void NoteClothPushes();
    void FinishCloths(float dt);
    // The cloths drop their contacts (a step of no time makes contacts nobody solves).
    void ClearClothContacts();
    // The world's tick between the bodies' and the cloths' solve, and no world gravity for cloth.
    void InstallClothStep();
    // The body keeps the larger share of the pushes noted for it in this step.
    void NoteClothPush(btRigidBody& rigid, float share);
    // A body the cloths' contacts touched, its velocities before the cloths
    // pushed it and the share of their push it keeps.
    struct ClothPush
    {
        btRigidBody* body;
        btVector3 linearVelocity;
        btVector3 angularVelocity;
        float share;
    };
    btAlignedObjectArray<ClothPush> clothPushes;
    // Before a step: the wheels' suspensions and tyres, and the soft distance
    // joints' springs, push their actors. After it: joints that held more
    // than their limits break.
    void ApplyWheelForces(float dt);
    void ApplyJointSprings();
    void BreakOverloadedJoints(float dt);
    KitContactReport* contactReport = nullptr;
    KitTriggerReport* triggerReport = nullptr;
    KitNotifyReport* notifyReport = nullptr;
    // Touching pairs of the last step: actors (lower address first), and
    // (trigger shape, other shape).
    std::unordered_map<std::pair<const void*, const void*>, int, PointerPairHash> touchingActors;
    std::unordered_map<std::pair<const void*, const void*>, int, PointerPairHash> touchingTriggers;
};

class BulletActor final : public KitActor
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    BulletActor(BulletScene& owner, const KitActorDesc& desc);
    ~BulletActor();

    // The actor frame from the body's centre-of-mass frame, and back.
    btTransform GetActorTransform() const
    {
        return massLocalIsIdentity ? body->getCenterOfMassTransform()
                                   : body->getCenterOfMassTransform() * massLocalInverse;
    }
    void SetActorTransform(const btTransform& transform);
    void SetMassLocal(const btTransform& transform);
    // Children placed relative to the centre of mass; called when either changes.
    void RebuildChildTransforms();
    // A lone shape at the centre of mass is the body's shape itself (the
    // compound costs every pair a level of indirection); else the compound.
    void ChooseCollisionShape();
    // The body's user index carries the material of a lone shape, so that a
    // contact finds it without reaching the shapes; -1 with a compound.
    void UpdateContactMaterial();
    void UpdateGroupMask();
    // Mass and inertia handed to the body (none while kinematic or static).
    void ApplyMassProperties();
    void ApplyBodyFlags(uint32_t previousFlags);
    // Takes the body out of the world and back, as changes of kind require.
    void ReaddToWorld();
    void ScheduleKinematicMove(const btTransform& target);
    bool IsKinematic() const { return (flags & kKitBodyKinematic) != 0; }
    // A shape joins the body (a solid) or gets its own trigger object; and leaves again.
    void AttachShape(BulletShape& shape);
    void DetachShape(BulletShape& shape);
    void PlaceTriggerObjects();
    void ApplyCCD();

    BulletScene* scene;
    btCompoundShape compound;
    btRigidBody* body = nullptr;
    // Every shape, in the order made.
    btAlignedObjectArray<BulletShape*> shapes;
    // The shapes of the body, child i of the compound being solids[i].
    btAlignedObjectArray<BulletShape*> solids;
    bool dynamic;
    void* userData;
    // The centre-of-mass frame in the actor frame; set through SetMassLocal.
    btTransform massLocal;
    btTransform massLocalInverse;
    bool massLocalIsIdentity = true;
    float mass = 0.0f;
    btVector3 inertia = btVector3(1, 1, 1);
    uint32_t flags = 0;
    int actorGroup = 0;
    int solverIterations = 4;
    // The collision groups of the shapes, one bit each.
    uint32_t groupMask = 0;
    bool hasKinematicTarget = false;
    // Listed in the scene's kinematic movers.
    bool kinematicMoving = false;
    btTransform kinematicTarget;
    // The joints that tie this actor; they come loose when it goes.
    btAlignedObjectArray<BulletJoint*> joints;
};

#include "Runtime/Physics/Kit/KitControllers.h"

class BulletControllerManager;

class BulletController final : public KitController
{
public:
    BulletController(BulletControllerManager& owner, BulletScene& world, const KitCapsuleControllerDesc& description,
                     BulletActor& capsuleActor);
    ~BulletController();

    // The contact a sweep found: where along the motion (0..1) and what.
    struct SweepHit
    {
        float fraction = 1.0f;
        btVector3 point = btVector3(0, 0, 0);
        btVector3 normal = btVector3(0, 0, 0);
        BulletShape* shape = nullptr;
    };
    enum class Pass
    {
        kUp,
        kSide,
        kDown
    };
    bool Sweep(const btVector3& from, const btVector3& motion, uint32_t activeGroups, SweepHit& hit) const;
    void PlaceActor();
    bool IsWalkable(const btVector3& normal) const { return normal.y() >= desc.slopeLimit; }

    BulletControllerManager* manager;
    BulletScene* scene;
    BulletActor* actor;
    KitCapsuleControllerDesc desc;
    KitExtendedVec3 position;
    bool collision = true;
    std::unique_ptr<btCapsuleShape> sweepShape;
};

class BulletControllerManager final : public KitControllerManager
{
public:
    explicit BulletControllerManager(KitUserAllocator& heap) : allocator(&heap) {}

    KitUserAllocator* allocator;
    btAlignedObjectArray<BulletController*> controllers;
};

#include "Runtime/Physics/Kit/KitJoints.h"

class BulletJoint final : public KitJoint
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    BulletJoint(BulletScene& owner, const KitJointDesc& desc);
    ~BulletJoint();

    const KitJointDesc& Desc() const;
    // The constraint for the descriptor's actors and settings, in the world.
    void Build();
    // The constraint out of the world and gone; the actors keep no link to it.
    void Unbind();
    // The frames again, after an actor's centre of mass moved.
    void RefreshFrames();
    btTransform FrameInBody(int end) const;
    // The body of an end (the fixed world's for none); end 0 is the library's first.
    btRigidBody& BodyOf(int end) const;
    void StoreDesc(const KitJointDesc& desc);

    BulletScene* scene;
    int type;
    KitRevoluteJointDesc revolute;
    KitDistanceJointDesc distance;
    KitD6JointDesc d6;
    BulletActor* actors[2] = {nullptr, nullptr};
    int state = kKitJointSimulating;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    // The spring's pull of a soft distance joint in the current step, on end 0.
    btVector3 springForce = btVector3(0, 0, 0);
    Vector3f lastForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f lastTorque = Vector3f(0.0f, 0.0f, 0.0f);
    float breakImpulse = 0.0f;
};

#include "Runtime/Physics/Kit/KitCloth.h"

// The user index 2 of the soft bodies that carry a kit cloth; the soft
// body's tag is the cloth.
constexpr int kClothObjectTag = 0x636c;
// The cloth a collision object carries, else null.
BulletCloth* ClothOfObject(const btCollisionObject* object);

class BulletClothMesh final : public KitClothMesh
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    explicit BulletClothMesh(CookedMesh&& cooked);

    std::vector<Vector3f> vertices;
    std::vector<uint16_t> triangles;
    bool tearable = false;
    int users = 0;
    bool released = false;
};

class BulletCloth final : public KitCloth
{
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    BulletCloth(BulletScene& owner, const KitClothDesc& description);
    ~BulletCloth();

    // Simulated: awake and not static.
    bool IsSimulated() const { return !sleeping && (desc.flags & kKitClothStatic) == 0; }
    // The soft body joins the world's solve, or leaves it, as IsSimulated says.
    void ApplyActivation();
    // Edge stiffness, damping, friction, margin and the bending links, from desc.
    void ApplyMaterial();
    void SetBendingLinks(bool present);
    // Each particle's mass from the rest areas of its triangles; pinned
    // particles (targets at distance 0) weigh nothing. Then the links' constants.
    void UpdateMasses();
    float ParticleMass(int node) const;

    bool HasTargets() const { return targets.size() > 0 && !coefficients.empty(); }
    // A particle on its target (maxDistance 0): it moves with it and weighs nothing.
    bool IsPinned(int node) const;

    // The step: accelerations and pinned targets before it; the bodies the
    // cloth pushes noted between the bodies' and the cloth's solve; after it
    // the cloth's own passes (each true when it moved particles), sleeping
    // and the write-back.
    void Prepare(float dt, const btVector3& gravity);
    void NotePushes(BulletScene& owner);
    void Finish(float dt);
    bool HoldPressure();
    bool SeparateOwnParticles();
    void FollowTargets();
    // True when at least one particle split; split marks the particles split in this step.
    bool Tear();
    bool Split(int node, int other, std::vector<uint8_t>& split);
    void TearAttachments();
    // Attachment i and its anchor go together (the two arrays stay in step).
    void RemoveAttachment(int index);
    void WriteMeshData();
    void WriteIndices();
    // The contacts and the attachments that name the body, or the shape, go.
    void ForgetBody(const btRigidBody* rigidBody);
    void ForgetShape(const BulletShape* shape);

    struct Attachment
    {
        int node;
        const BulletShape* shape;
        uint32_t flags;
    };

    BulletScene* scene;
    BulletClothMesh* mesh;
    KitClothDesc desc;
    btSoftBody* body = nullptr;
    btSoftBody::Material* edgeMaterial = nullptr;
    btSoftBody::Material* bendMaterial = nullptr;
    // The pairs of particles across each inner edge, with their rest distance.
    struct BendPair
    {
        int a;
        int b;
        float rest;
    };
    std::vector<BendPair> bendPairs;
    bool bendingLinksPresent = false;
    // Per triangle its rest area; per library face its triangle (degenerate
    // triangles have no face).
    std::vector<float> restAreas;
    std::vector<int> faceTriangles;
    std::vector<uint16_t> triangles;
    std::vector<uint16_t> parents;
    int restParticleCount = 0;
    bool trianglesChanged = true;
    std::vector<Attachment> attachments;
    // Targets (all three set together once a cloth has them).
    btAlignedObjectArray<btVector3> targets;
    btAlignedObjectArray<btVector3> targetNormals;
    std::vector<KitClothConstrainCoefficients> coefficients;
    float restVolume = 0.0f;
    float meanRestEdge = 0.0f;
    bool sleeping = false;
    float wakeCounter = 0.4f;
};
