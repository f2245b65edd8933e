/*
 * Starts and stops the physics kit and keeps the project's physics settings in step with it.
 * InitializeClass makes one process-wide set of kit objects in s_Kit; the static queries hand them
 * out, and a null kit turns most operations into no-ops. A manager object holds gravity, layer
 * matrix and default material, and pushes them into the main scene through AwakeAfterLoad. When
 * that scene has become empty, ResetSceneIfEmpty replaces it, carries the project's materials over
 * and awakens the manager again, because a new scene knows none of its settings. CleanupClass
 * undoes the set-up, with the kit itself released last.
 */
#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Kit/KitCloth.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsMessages.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/jobs/ProcessorCount.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace
{
constexpr int kLogModeModuleStartFailure = 0x8011;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kUnnamedParameter8 = 8;
constexpr int kUnnamedParameter73 = 73;
constexpr int kUnnamedParameter98 = 98;
constexpr float kDefaultSkinWidth = 0.01f;
constexpr float kDefaultMaterialFriction = 0.6f;
constexpr float kMainSceneMaxTimestep = 1.0f;
constexpr int kMainSceneMaxIterations = 8;
constexpr int kCollisionGroupWithoutSelfCollision = 3;

// The kit and its scenes: one set for the process, made at class set-up.
struct PhysicsKitState
{
    // Null when the kit failed to start or the class is not set up. CreateScenes runs straight
    // after a successful start, so code that finds a kit here goes on to use the main scene
    // without a further check.
    KitSDK* sdk = nullptr;
    KitScene* scene = nullptr;
    // Survives a rebuild: ReleaseScenes leaves it alone, CreateScenes makes it just once, and
    // CleanupClass releases it.
    KitScene* holdingScene = nullptr;
    // The length is fixed by CreateScenes. A null entry is a slot without a scene, which
    // GetClothScene fills on demand and ReleaseEmptyClothScene clears again.
    std::vector<KitScene*> clothScenes;
};

PhysicsKitState s_Kit;
PhysicsKitFactory s_KitFactory = nullptr;
// Made at class set-up, before the kit, and registered with the core.
PhysXRaycast* s_RaycastService = nullptr;
// Also marks the class as started: GetStartedPhysicsManager tests it. It is set even when the kit
// fails to load, so a started manager may have no scene.
PhysicsModule* s_Module = nullptr;

const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);

// Shared by the main, holding and cloth scenes, so each begins with the default gravity; the
// project's own value has to be set afterwards.
KitSceneDesc DefaultSceneDesc()
{
    KitSceneDesc desc;
    desc.gravity = kDefaultGravity;
    desc.maxTimestep = kMainSceneMaxTimestep;
    desc.maxIterations = kMainSceneMaxIterations;
    desc.variableTimestep = true;
    return desc;
}

// A material's kit coefficients, saved across a rebuild of the main scene.
struct SavedMaterial
{
    PhysicMaterial* material;
    KitMaterialDesc desc;
};

// Rebuilding the scenes would release cloths their components still hold.
bool HoldsCloth()
{
    // Cloths can live in the main scene as well as in the cloth scenes, and ReleaseScenes releases
    // both kinds, so both are counted.
    if (s_Kit.scene != nullptr && s_Kit.scene->GetClothCount() != 0)
        return true;
    for (KitScene* scene : s_Kit.clothScenes)
        if (scene != nullptr && scene->GetClothCount() != 0)
            return true;
    return false;
}

// Detaches each material from its kit counterpart and returns what is needed to make it again. It
// has to run while the main scene still exists, since it reads the live kit materials.
std::vector<SavedMaterial> SaveAndReleaseKitMaterials()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(PhysicMaterial::kClassID, &objects, false);
    std::vector<SavedMaterial> saved;
    for (Object* object : objects)
    {
        auto* material = static_cast<PhysicMaterial*>(object);
        // Starts from the material's own values, which stand if it has no kit material. Otherwise
        // the live coefficients overwrite them, so that values held by the kit at this moment
        // survive the rebuild.
        SavedMaterial entry{material, material->BuildKitDescriptor()};
        if (KitMaterial* kitMaterial = material->GetKitMaterial())
            kitMaterial->SaveToDesc(entry.desc);
        material->ReleaseKitMaterial();
        saved.push_back(entry);
    }
    return saved;
}
} // namespace

void SetPhysicsKitFactory(PhysicsKitFactory factory)
{
    s_KitFactory = factory;
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetManagerFromSlotIfExists(ManagerContext::kPhysicsManager));
}

// Null in two cases: the class is not started, or it is started but no manager sits in the slot.
PhysicsManager* GetStartedPhysicsManager()
{
    return s_Module != nullptr ? GetPhysicsManagerPtr() : nullptr;
}

// Dereferences the slot unchecked, so callers must know that a manager exists; otherwise use
// GetPhysicsManagerPtr.
PhysicsManager& GetPhysicsManager()
{
    return *GetPhysicsManagerPtr();
}

// Converts from the kit's form to the stored one and is the inverse of ApplyKitHeldSettings.
// Without a kit the struct's defaults are returned, so writing the settings still gives complete
// data.
PhysicsKitHeldSettings ReadKitHeldSettings()
{
    PhysicsKitHeldSettings settings;
    const KitSDK* sdk = PhysicsManager::GetSDK();
    if (sdk == nullptr)
        return settings;
    // The kit holds the threshold with the opposite sign: a stored 2 is -2 in the kit.
    settings.bounceThreshold = -sdk->GetParameter(kKitParameterBounceThreshold);
    // The kit holds the square of the speed: a stored 0.15 is 0.0225 there, and the root gives
    // 0.15 back. The max keeps a negative parameter from turning into NaN, which would then be
    // written to the settings.
    settings.sleepVelocity = std::sqrt(std::max(0.0f, sdk->GetParameter(kKitParameterDefaultSleepLinVelSquared)));
    settings.sleepAngularVelocity =
        std::sqrt(std::max(0.0f, sdk->GetParameter(kKitParameterDefaultSleepAngVelSquared)));
    settings.maxAngularVelocity = sdk->GetParameter(kKitParameterMaxAngularVelocity);
    settings.minPenetrationForPenalty = sdk->GetParameter(kKitParameterSkinWidth);
    return settings;
}

// Changes the kit as a whole rather than one scene, so the values outlast a rebuild of the scenes
// and are not repeated in AwakeAfterLoad.
void ApplyKitHeldSettings(const PhysicsKitHeldSettings& settings)
{
    KitSDK* sdk = PhysicsManager::GetSDK();
    if (sdk == nullptr)
        return;
    sdk->SetParameter(kKitParameterBounceThreshold, -settings.bounceThreshold);
    sdk->SetParameter(kKitParameterDefaultSleepLinVelSquared, settings.sleepVelocity * settings.sleepVelocity);
    sdk->SetParameter(kKitParameterDefaultSleepAngVelSquared,
                      settings.sleepAngularVelocity * settings.sleepAngularVelocity);
    sdk->SetParameter(kKitParameterMaxAngularVelocity, settings.maxAngularVelocity);
    sdk->SetParameter(kKitParameterSkinWidth, settings.minPenetrationForPenalty);
}

// Class set-up and tear-down

void PhysicsManager::InitializeClass()
{
    // Transfer uses the name m_BounceThreshold; data that carries the other spelling is mapped to
    // it.
    RegisterFieldNameConversion("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    s_RaycastService = new PhysXRaycast();
    SetIRaycast(s_RaycastService);
    s_Module = new PhysicsModule();
    SetIPhysics(s_Module);

    PhysicsKitFactory factory = s_KitFactory != nullptr ? s_KitFactory : &KitSDK::Create;
    s_Kit.sdk = factory(kKitVersion, &GetPhysicsKitAllocator(), &GetPhysicsKitErrorStream());
    // A failed start is logged and set-up goes on: s_Kit stays empty, and the code that uses it
    // checks for null.
    if (s_Kit.sdk == nullptr)
        LogString("Couldn't load physics", 0, __FILE__, __LINE__, kLogModeModuleStartFailure);
    if (!KitSDK::InitCooking(&GetPhysicsKitErrorStream()))
        LogString("Couldn't load physics ", 0, __FILE__, __LINE__, kLogModeModuleStartFailure);
    if (s_Kit.sdk != nullptr)
    {
        s_Kit.sdk->SetParameter(kUnnamedParameter98, 0.0f);
        CreateScenes();
        CreateCharacterControllerManager();
    }

    // Registered even without a kit, since ResetSceneIfEmpty returns at once when there is no main
    // scene.
    GlobalCallbacks::Get()[kGlobalCallbackDidDestroySceneObjects].Register(&PhysicsManager::ResetSceneIfEmpty);
}

// Takes things down from the users to the kit: first the callback and the registered services,
// then whatever hangs on the main scene, then the scenes, and last the kit. Each service is
// unregistered before it is deleted, so the core is not left with a dangling pointer.
void PhysicsManager::CleanupClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidDestroySceneObjects].Unregister(&PhysicsManager::ResetSceneIfEmpty);
    SetIRaycast(nullptr);
    delete s_RaycastService;
    s_RaycastService = nullptr;
    SetIPhysics(nullptr);
    delete s_Module;
    s_Module = nullptr;
    if (s_Kit.sdk == nullptr)
        return;
    ReleaseCharacterControllerManager();
    // Called for the release alone; the saved descriptors are dropped. The material objects can
    // outlive the kit, so they must not keep pointers into it.
    SaveAndReleaseKitMaterials();
    ReleaseScenes();
    s_Kit.sdk->ReleaseScene(s_Kit.holdingScene);
    s_Kit.holdingScene = nullptr;
    s_Kit.sdk->Release();
    s_Kit.sdk = nullptr;
}

// Needs a kit and no current main scene, because s_Kit.scene is overwritten without a release.
// Runs at class set-up and again from ResetSceneIfEmpty after ReleaseScenes.
void PhysicsManager::CreateScenes()
{
    const KitSceneDesc desc = DefaultSceneDesc();
    if (s_Kit.holdingScene == nullptr)
        s_Kit.holdingScene = s_Kit.sdk->CreateScene(desc);
    s_Kit.scene = s_Kit.sdk->CreateScene(desc);
    KitScene& scene = *s_Kit.scene;
    scene.SetGravity(kDefaultGravity);
    scene.SetTiming(kMainSceneMaxTimestep, kMainSceneMaxIterations, true);

    // Reserves empty slots only; a project without cloth creates no cloth scene.
    s_Kit.clothScenes.assign(size_t(GetClothSceneSlotCount(GetProcessorCount())), nullptr);

    // Group 2 hears of every touch, group 1 of its start and end, group 0 of none.
    constexpr uint32_t kPairFlags[kKitActorGroupCount] = {
        0, kKitNotifyOnStartTouch | kKitNotifyOnEndTouch,
        kKitNotifyOnStartTouch | kKitNotifyOnEndTouch | kKitNotifyOnTouch};
    // A pair gets the union of both groups' flags, so the more demanding side decides: groups 0
    // and 2 report start, end and touch, while groups 0 and 0 report nothing.
    for (int i = 0; i < kKitActorGroupCount; ++i)
        for (int j = 0; j < kKitActorGroupCount; ++j)
            scene.SetActorGroupPairFlags(i, j, kPairFlags[i] | kPairFlags[j]);
    // Holds until ApplyLayerCollisionMatrix runs, which writes all pairs of the 32 layers, this
    // one included.
    scene.SetGroupCollisionFlag(kCollisionGroupWithoutSelfCollision, kCollisionGroupWithoutSelfCollision, false);

    // Two materials that differ in the disable-friction flag. They are made before
    // ResetSceneIfEmpty recreates the saved materials, so the order of creation in a scene starts
    // the same way each time.
    KitMaterialDesc zero;
    zero.dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    scene.CreateMaterial(zero);
    zero.flags = kKitMaterialDisableFriction;
    scene.CreateMaterial(zero);
}

void PhysicsManager::ReleaseScenes()
{
    for (KitScene*& clothScene : s_Kit.clothScenes)
    {
        s_Kit.sdk->ReleaseScene(clothScene);
        clothScene = nullptr;
    }
    s_Kit.clothScenes.clear();
    s_Kit.sdk->ReleaseScene(s_Kit.scene);
    s_Kit.scene = nullptr;
}

KitSDK* PhysicsManager::GetSDK()
{
    return s_Kit.sdk;
}

KitScene* PhysicsManager::GetScene()
{
    return s_Kit.scene;
}

KitScene* PhysicsManager::GetHoldingScene()
{
    return s_Kit.holdingScene;
}

// Examples: 1 processor gives 1 slot, 2 give 8, 4 give 16, and 16 would give 64 but are capped at
// 32.
int PhysicsManager::GetClothSceneSlotCount(int processorCount)
{
    return processorCount < 2 ? 1 : std::min(4 * processorCount, kMaxClothScenes);
}

// The slot must be in range; it is not checked here. Clearing it through the reference keeps the
// array's length, so the other slots keep their numbers.
void PhysicsManager::ReleaseEmptyClothScene(int slot)
{
    KitScene*& scene = s_Kit.clothScenes[size_t(slot)];
    if (scene != nullptr && scene->GetClothCount() == 0)
    {
        s_Kit.sdk->ReleaseScene(scene);
        scene = nullptr;
    }
}

int PhysicsManager::GetClothSceneArraySize()
{
    return int(s_Kit.clothScenes.size());
}

KitScene* PhysicsManager::GetClothSceneOfSlot(int slot)
{
    return slot >= 0 && slot < GetClothSceneArraySize() ? s_Kit.clothScenes[size_t(slot)] : nullptr;
}

// Takes the first slot that is unused or without load, else the one with the fewest particles.
// With loads of 300 and 120 and a null third slot, a new scene is made in the third; were all
// slots loaded, the one with 120 would win. On a tie the earlier slot is kept.
KitScene* PhysicsManager::GetClothScene()
{
    if (s_Kit.sdk == nullptr)
        return nullptr;
    KitScene* best = nullptr;
    int smallestLoad = INT_MAX;
    for (KitScene*& slot : s_Kit.clothScenes)
    {
        if (slot == nullptr)
            slot = s_Kit.sdk->CreateScene(DefaultSceneDesc());
        if (slot->GetClothCount() == 0)
            return slot;
        // A scene's load is its cloths' particles.
        int load = 0;
        for (int i = 0; i < slot->GetClothCount(); ++i)
            load += slot->GetCloth(i)->GetNumberOfParticles();
        // Cloths without particles cost nothing to share with, so the search can stop here.
        if (load == 0)
            return slot;
        if (load < smallestLoad)
        {
            smallestLoad = load;
            best = slot;
        }
    }
    return best;
}

// The manager object

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(kLayerCount, kAllLayers)
{
    // InitializeClass must have run for these to take effect. Report receivers belong to one
    // scene: they are installed here, removed by the destructor, and moved by ResetSceneIfEmpty.
    if (KitSDK* sdk = GetSDK())
    {
        sdk->SetParameter(kKitParameterSkinWidth, kDefaultSkinWidth);
        sdk->SetParameter(kUnnamedParameter8, 1.0f);
        sdk->SetParameter(kUnnamedParameter73, 0.01f);
        ApplyDefaultMaterial();
        InstallReportReceivers(*GetScene());
    }
    // Gathered once per manager; SetTransformMessagesEnabled walks this list twice in each step.
    Object::FindAllDerivedClasses(kColliderClassID, m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager()
{
    if (KitScene* scene = GetScene())
        RemoveReportReceivers(*scene);
    // Clears the slot only if it holds this object, so destroying another instance leaves the
    // registered manager in place.
    if (GetManagerPtrFromSlot(ManagerContext::kPhysicsManager) == this)
        SetManagerInSlot(ManagerContext::kPhysicsManager, nullptr);
}

// Gravity and the layer matrix change in the object alone here and reach the scene at the next
// AwakeAfterLoad. Without a kit just the base class is reset.
void PhysicsManager::Reset()
{
    Super::Reset();
    if (GetSDK() == nullptr)
        return;
    m_Gravity = kDefaultGravity;
    m_LayerCollisionMatrix.assign(kLayerCount, kAllLayers);
    m_SolverIterationCount = kDefaultSolverIterationCount;
    GetSDK()->SetParameter(kKitParameterSkinWidth, kDefaultSkinWidth);
}

// Pushes the stored settings into the current main scene. It serves both a load and a rebuilt
// scene, so it must set everything that a new scene lacks.
void PhysicsManager::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    if (GetSDK() == nullptr)
        return;
    GetScene()->SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    if (GetManagerPtrFromSlot(ManagerContext::kPhysicsManager) != nullptr)
        ApplyDefaultMaterial();
}

int PhysicsManager::GetSolverIterationCount() const
{
    return std::clamp(m_SolverIterationCount, 1, 100);
}

uint32_t PhysicsManager::GetLayerCollisionMask(int layer) const
{
    if (layer < 0 || size_t(layer) >= m_LayerCollisionMatrix.size())
        return 0;
    return m_LayerCollisionMatrix[size_t(layer)];
}

// Changes the stored matrix only; the scene follows at the next ApplyLayerCollisionMatrix. A layer
// out of range is ignored.
void PhysicsManager::SetLayerCollisionMatrixEntry(int layer, uint32_t bits)
{
    if (layer >= 0 && size_t(layer) < m_LayerCollisionMatrix.size())
        m_LayerCollisionMatrix[size_t(layer)] = bits;
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (KitScene* scene = GetScene())
        scene->SetGravity(gravity);
}

void PhysicsManager::AddToDepthList(int depth, IntrusiveListNode<Rigidbody>& link)
{
    // Unlinking first lets a body be filed again when its depth changes, without being in two
    // lists.
    link.RemoveFromList();
    if (depth >= kMaxDepth)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kMaxDepth;
    }
    // Examples: depth 70 goes to list 63, and -1 goes to list 0.
    m_DepthLists[std::max(depth, 0)].push_back(link);
}

void PhysicsManager::AddInterpolationRecord(InterpolationRecord& record)
{
    record.link.RemoveFromList();
    m_InterpolationList.push_back(record.link);
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    KitScene* scene = GetScene();
    if (scene == nullptr)
        return;
    // Only the upper triangle counts: entry i decides its pairs with every j >= i.
    for (int i = 0; i < kLayerCount; ++i)
        for (int j = i; j < kLayerCount; ++j)
            scene->SetGroupCollisionFlag(i, j, ((GetLayerCollisionMask(i) >> j) & 1u) != 0);
}

// Refreshes the cached pointer that GetDefaultMaterial returns, so a reference set through
// SetDefaultMaterialReference shows there only after this call. The cache is updated even without
// a scene.
void PhysicsManager::ApplyDefaultMaterial()
{
    m_DefaultMaterialCache = m_DefaultMaterial;
    KitScene* scene = GetScene();
    if (scene == nullptr)
        return;
    if (m_DefaultMaterialCache != nullptr)
    {
        m_DefaultMaterialCache->CopyToDefaultMaterial();
        return;
    }
    KitMaterialDesc desc;
    desc.dynamicFriction = kDefaultMaterialFriction;
    desc.staticFriction = kDefaultMaterialFriction;
    desc.dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    // Material 0 is rewritten in place, so whatever refers to index 0 takes on the new values.
    scene->GetMaterialFromIndex(0)->LoadFromDesc(desc);
}

// A plain switch without nesting: one call with true enables the messages again, however many
// calls disabled them before.
void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    if (MessageHandler* handler = GetMessageHandlerPointer())
        for (int classID : m_ColliderClassIDs)
            if (classID < handler->GetClassCount())
                handler->GetSupportBit(classID, kOnTransformChanged.messageID).Assign(enabled ? 1 : 0);
    m_TransformSyncEnabled = enabled;
}

// The order matters. Materials are saved and receivers removed while the old scene lives; the new
// scene then gets its receivers, its materials and last the manager's settings. Any remaining
// actor, static shape, joint or cloth stops the rebuild, because it would be released along with
// its scene.
void PhysicsManager::ResetSceneIfEmpty()
{
    KitScene* scene = GetScene();
    if (scene == nullptr || scene->GetActorCount() != 0 || scene->GetStaticShapeCount() != 0 ||
        scene->GetJointCount() != 0 || HoldsCloth())
        return;
    std::vector<SavedMaterial> saved = SaveAndReleaseKitMaterials();
    RemoveReportReceivers(*scene);
    ReleaseScenes();
    CreateScenes();
    if (GetPhysicsManagerPtr() != nullptr)
        InstallReportReceivers(*GetScene());
    for (const SavedMaterial& entry : saved)
    {
        KitMaterial* kitMaterial = GetScene()->CreateMaterial(entry.desc);
        // The index belongs to the new scene and may differ from the old one, so it is stored
        // again with the pointer.
        if (kitMaterial != nullptr)
            entry.material->SetKitMaterial(kitMaterial, kitMaterial->GetIndex());
        else
        {
            const std::string message = std::string("Invalid physics material ") + entry.material->GetName();
            ErrorStringObject(message.c_str(), entry.material->GetInstanceID());
            // Falls back to index 0, the material that ApplyDefaultMaterial maintains.
            entry.material->SetKitMaterial(nullptr, 0);
        }
        entry.material->AwakeAfterLoad(0);
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->AwakeAfterLoad(0);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)
