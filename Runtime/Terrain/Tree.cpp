/*
 * Feeds the wind to the shader of a tree's mesh renderer by way of the message system. Class
 * initialisation registers a callback, which casts the receiver and passes control to the
 * component, and from there each message recomputes the wind and rewrites the renderer's property
 * block.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/noise/WindForce.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{

void TreeWillRenderMessage(Object* receiver, int, MessageData&)
{
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}

int WindPropertyID()
{
    // Looked up on the first call only. InitializeClass makes that call, so later messages just
    // read the stored index.
    static const int id = Prismal::FastPropertyName("_Wind").index;
    return id;
}
} // namespace

Tree::Tree(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Tree::~Tree() = default;

void Tree::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Tree::RegisterClass, &Tree::InitializeClass, nullptr,
                                   &Tree::CleanupClass);
}

void Tree::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnWillRenderObject, &TreeWillRenderMessage,
                                            MessageIdentifier::kNoParameter);
    WindPropertyID();
}

void Tree::OnWillRenderObject()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    // The cast relies on the exact class query, which rules out other renderer classes.
    auto* renderer = static_cast<Renderer*>(gameObject->QueryComponentExact(kMeshRendererClassID));
    if (renderer == nullptr)
        return;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    const Vector4f wind = ComputeTotalWindForce(GetActiveWindSources(), bounds);
    // Only the direction is turned into the tree's space; wind.w is a scalar and needs no
    // rotation.
    const Vector3f local = gameObject->GetTransform()->InverseTransformDirection(Vector3f(wind.x, wind.y, wind.z));
    MaterialPropertyBlock& block = renderer->GetOrCreateCustomProperties();
    block.Clear();
    const float value[4] = {local.x, local.y, local.z, wind.w};
    block.AddVector(WindPropertyID(), value);
    // The hash has to follow the last change to the block, or it would describe the old contents.
    renderer->ComputeCustomPropertiesHash();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Tree)
