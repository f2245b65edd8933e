/*
 * Puts the kit's SDK object on top of Bullet. Creating it installs the library's allocator and the
 * contact callback, which are process-wide, then returns an object that owns the scenes, the
 * shared meshes and a table of float parameters. Scenes read that table when they are built and
 * while they step, and a changed bounce or sleep value is also pushed into the scenes that exist.
 * During a step the callback finds the material of each touching shape through the actor behind it
 * and writes friction and bounce into the contact point. Teardown releases the scenes first,
 * because their shapes use the meshes.
 */
#include "Runtime/Physics/Kit/BulletKit.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

namespace
{
// The library allocates through one process-wide pair of functions, so the
// first allocator handed to the kit stays for the whole run.
KitAllocator* s_Allocator = nullptr;

void* KitAlignedAlloc(size_t size, int alignment)
{
    // Raises small alignments to 16 and leaves larger ones alone: a request for 4 gets 16, one for
    // 64 keeps 64.
    return s_Allocator->Allocate(size, std::max(alignment, 16));
}

void KitAlignedFree(void* memory)
{
    if (memory != nullptr)
        s_Allocator->Free(memory);
}

// Symmetric in a and b, so the order of a contact's two sides does not matter. For 0.4 and 0.8 the
// modes give 0.4 (min), 0.32 (multiply), 0.8 (max) and 0.6 (average, which also serves an unknown
// mode).
float CombineValues(float a, float b, int mode)
{
    switch (mode)
    {
    case kKitCombineMin:
        return std::min(a, b);
    case kKitCombineMultiply:
        return a * b;
    case kKitCombineMax:
        return std::max(a, b);
    default:
        return 0.5f * (a + b);
    }
}

// The material index of the kit shape a contact lies on: a lone shape's is on
// the body; within a compound, the child the contact came through says it (the
// wrapper right under the body's own, whatever lies deeper, such as a triangle).
int MaterialIndexOf(const btCollisionObjectWrapper* wrapper, const BulletActor& actor)
{
    // A negative index means the object carries no material of its own, and the wrappers have to
    // tell.
    const int loneShapeMaterial = wrapper->getCollisionObject()->getUserIndex();
    if (loneShapeMaterial >= 0)
        return loneShapeMaterial;
    // Stops one level below the outermost wrapper. For body, child 2, triangle 57 it starts at the
    // triangle and climbs once, so the index read is 2 and not 57.
    while (wrapper->m_parent != nullptr && wrapper->m_parent->m_parent != nullptr)
        wrapper = wrapper->m_parent;
    const int child = wrapper->m_parent != nullptr ? wrapper->m_index : -1;
    // The range check comes before the lookup; anything that names no child falls back to material
    // 0, the scene's default.
    return child >= 0 && child < actor.solids.size() ? actor.solids[child]->desc.materialIndex : 0;
}

// Friction and bounce of a new contact point from the two shapes' materials.
bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int)
{
    const auto* actor0 = static_cast<const BulletActor*>(wrapper0->getCollisionObject()->getUserPointer());
    const auto* actor1 = static_cast<const BulletActor*>(wrapper1->getCollisionObject()->getUserPointer());
    // Objects without an actor have no kit materials, so the point keeps the values the library
    // gave it.
    if (actor0 == nullptr || actor1 == nullptr)
        return false;
    // Within a step the scene is known without reaching into an actor.
    const BulletScene* scene = BulletScene::stepping != nullptr ? BulletScene::stepping : actor0->scene;
    const BulletMaterial* material0 = &scene->MaterialOrDefault(MaterialIndexOf(wrapper0, *actor0));
    const BulletMaterial* material1 = &scene->MaterialOrDefault(MaterialIndexOf(wrapper1, *actor1));
    const KitMaterialDesc& a = material0->desc;
    const KitMaterialDesc& b = material1->desc;
    const bool frictionless = ((a.flags | b.flags) & kKitMaterialDisableFriction) != 0;
    // The numerically larger mode of the two decides: 0.2 with average against 0.9 with max gives
    // 0.9. One material with the disable flag is enough to make the pair frictionless.
    point.m_combinedFriction = frictionless ? 0.0f
                                            : CombineValues(a.dynamicFriction, b.dynamicFriction,
                                                            std::max(a.frictionCombineMode, b.frictionCombineMode));
    point.m_combinedRestitution =
        CombineValues(a.restitution, b.restitution, std::max(a.restitutionCombineMode, b.restitutionCombineMode));
    return true;
}

// The kit's own defaults of its parameters.
void SetDefaultParameters(float* parameters)
{
    std::fill(parameters, parameters + kKitParameterCount, 0.0f);
    parameters[kKitParameterSkinWidth] = 0.025f;
    // The sleep values are stored as squares of speeds; ApplySleepThresholds takes the root before
    // the library sees them.
    parameters[kKitParameterDefaultSleepLinVelSquared] = 0.15f * 0.15f;
    parameters[kKitParameterDefaultSleepAngVelSquared] = 0.14f * 0.14f;
    // Negative by the kit's convention. The library wants a positive speed, so the sign is flipped
    // on the way into a world: -2 becomes 2.
    parameters[kKitParameterBounceThreshold] = -2.0f;
    parameters[kKitParameterMaxAngularVelocity] = 7.0f;
}
} // namespace

// Each test is written as what must hold, so a NaN friction or bounce fails it as well. Bounce is
// held to 0..1, while friction has no upper limit.
bool KitMaterialDesc::IsValid() const
{
    const auto known = [](int mode) { return mode >= kKitCombineAverage && mode <= kKitCombineMax; };
    return dynamicFriction >= 0.0f && staticFriction >= 0.0f && dynamicFrictionV >= 0.0f && staticFrictionV >= 0.0f &&
           restitution >= 0.0f && restitution <= 1.0f && known(frictionCombineMode) && known(restitutionCombineMode);
}

BulletSDK::BulletSDK(KitErrorStream* stream) : errorStream(stream), shapeCache(*this)
{
    SetDefaultParameters(parameters);
}

BulletSDK::~BulletSDK()
{
    // ReleaseScene takes the scene off this list, which is what ends the loop.
    while (scenes.size() > 0)
        ReleaseScene(scenes[scenes.size() - 1]);
    // With the scenes gone no shape uses a mesh any more.
    for (int i = 0; i < triangleMeshes.size(); ++i)
        delete triangleMeshes[i];
    for (int i = 0; i < convexMeshes.size(); ++i)
        delete convexMeshes[i];
    for (int i = 0; i < heightFields.size(); ++i)
        delete heightFields[i];
    for (int i = 0; i < clothMeshes.size(); ++i)
        delete clothMeshes[i];
}

// Cloth collision caches distance cells under the shape's address. They must be dropped before the
// shape is destroyed, or a later shape at the same address would be answered with the old one's
// cells.
void BulletSDK::ForgetShape(const btCollisionShape* shape)
{
    for (int i = 0; i < scenes.size(); ++i)
        if (scenes[i]->hadCloth)
            scenes[i]->world.getWorldInfo().m_sparsesdf.RemoveReferences(const_cast<btCollisionShape*>(shape));
}

void BulletSDK::ReportError(int code, const char* message, const char* file, int line) const
{
    if (errorStream != nullptr)
        errorStream->ReportError(code, message, file, line);
}

KitSDK* KitSDK::Create(uint32_t version, KitAllocator* allocator, KitErrorStream* errorStream)
{
    // No SDK object exists yet at this point, so the error goes straight to the caller's stream,
    // if there is one.
    if (version != kKitVersion || allocator == nullptr)
    {
        if (errorStream != nullptr)
            errorStream->ReportError(kKitErrorInvalidParameter, "Wrong kit version or no allocator", __FILE__,
                                     __LINE__);
        return nullptr;
    }
    // Has to precede the construction below: memory the library takes through one pair of
    // functions must be given back through the same pair.
    if (s_Allocator == nullptr)
    {
        s_Allocator = allocator;
        btAlignedAllocSetCustomAligned(&KitAlignedAlloc, &KitAlignedFree);
    }
    // One callback serves all scenes of the process. The library calls it only for contacts where
    // an object carries the custom material callback flag.
    gContactAddedCallback = &CombineContactMaterials;
    return new BulletSDK(errorStream);
}

void KitSDK::Release()
{
    delete static_cast<BulletSDK*>(this);
}

void KitSDK::SetParameter(int parameter, float value)
{
    auto& self = static_cast<BulletSDK&>(*this);
    if (parameter < 0 || parameter >= kKitParameterCount)
    {
        self.ReportError(kKitErrorInvalidParameter, "Unknown kit parameter", __FILE__, __LINE__);
        return;
    }
    self.parameters[parameter] = value;
    // A world holds its own copy of this threshold, taken at construction, so existing scenes need
    // the new value written in. A value above zero is clamped to 0.
    if (parameter == kKitParameterBounceThreshold)
    {
        for (int i = 0; i < self.scenes.size(); ++i)
            self.scenes[i]->world.getSolverInfo().m_restitutionVelocityThreshold = std::max(0.0f, -value);
    }
    else if (parameter == kKitParameterDefaultSleepLinVelSquared || parameter == kKitParameterDefaultSleepAngVelSquared)
    {
        // Sleep thresholds live in each body, so a new default reaches the existing dynamic bodies
        // only by this walk.
        for (int i = 0; i < self.scenes.size(); ++i)
            for (int j = 0; j < self.scenes[i]->actors.size(); ++j)
                if (btRigidBody* body = self.scenes[i]->actors[j]->body; self.scenes[i]->actors[j]->dynamic)
                    self.scenes[i]->ApplySleepThresholds(*body);
    }
}

float KitSDK::GetParameter(int parameter) const
{
    const auto& self = static_cast<const BulletSDK&>(*this);
    if (parameter < 0 || parameter >= kKitParameterCount)
        return 0.0f;
    return self.parameters[parameter];
}

KitScene* KitSDK::CreateScene(const KitSceneDesc& desc)
{
    auto& self = static_cast<BulletSDK&>(*this);
    auto* scene = new BulletScene(self, desc);
    self.scenes.push_back(scene);
    return scene;
}

void KitSDK::ReleaseScene(KitScene* scene)
{
    if (scene == nullptr)
        return;
    auto& self = static_cast<BulletSDK&>(*this);
    // Taken off the list before it is deleted: shapes that die with the scene may call
    // ForgetShape, which walks this list and must not meet a half-destroyed scene.
    self.scenes.remove(static_cast<BulletScene*>(scene));
    delete static_cast<BulletScene*>(scene);
}

KitErrorStream* KitSDK::GetErrorStream() const
{
    return static_cast<const BulletSDK&>(*this).errorStream;
}
