/*
 * Keeps the mesh reference of a game object and pushes it to the mesh renderer and particle
 * emitter beside it. SetSharedMesh pushes unconditionally, while AssignMeshToRenderer first
 * compares and runs after loading and when a component is added, so the order in which the
 * components arrive does not matter. The emitter is reached through hooks that may be null.
 */
#include "Runtime/MeshRenderer/MeshFilter.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Reference meta flag of the filter's mesh.
constexpr int kMeshReferenceMetaFlags = 2048;

// Written at start-up on the main thread and only read afterwards.
const MeshFilterEmitterHooks& EmitterHooks()
{
    return MeshFilterEmitterLink::Current();
}

MeshRenderer* RendererOf(GameObject& gameObject)
{
    return static_cast<MeshRenderer*>(gameObject.QueryComponentExact(MeshRenderer::kClassID));
}

Component* EmitterOf(GameObject& gameObject)
{
    // This lookup also accepts classes derived from the emitter's, whereas the renderer lookup
    // above wants the exact class.
    return gameObject.QueryComponentDerived(kMeshParticleEmitterClassID);
}

void OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}
} // namespace

MeshFilter::MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

MeshFilter::~MeshFilter() = default;

void MeshFilter::InitializeClass()
{
    RegisterFieldNameConversion("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterTypeNameConversion("PPtr<LodMesh>", "PPtr<Mesh>");
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidAddComponent, &OnDidAddComponentMessage,
                                            kOnDidAddComponent.parameterClassId);
}

void MeshFilter::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &MeshFilter::RegisterClass, &MeshFilter::InitializeClass, nullptr,
                                   &MeshFilter::CleanupClass);
}

template <class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshReferenceMetaFlags);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)

void MeshFilter::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    // The reference is already stored at this point, so a filter without a game object still keeps
    // it for a later AssignMeshToRenderer.
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (MeshRenderer* renderer = RendererOf(*gameObject))
        renderer->SetSharedMesh(m_Mesh);
    if (Component* emitter = EmitterOf(*gameObject))
        if (EmitterHooks().setMesh != nullptr)
            EmitterHooks().setMesh(*emitter, m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* shared = m_Mesh;
    Mesh* instance = InstantiateMeshForFilter(shared, *this, IsGameRunning());
    // InstantiateMeshForFilter can return the mesh it was given, either already owned or taken
    // over in place; then the partners are not told again. A new mesh has to replace the reference
    // here, or the next call would instantiate once more.
    if (instance != shared)
        SetSharedMesh(PPtr<Mesh>(instance));
    return instance;
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh)
{
    SetSharedMesh(PPtr<Mesh>(mesh));
}

void MeshFilter::AssignMeshToRenderer()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    // The comparison spares the renderer a repeated assignment when it already holds this mesh.
    if (MeshRenderer* renderer = RendererOf(*gameObject))
        if (renderer->GetSharedMesh() != m_Mesh)
            renderer->SetSharedMesh(m_Mesh);
    if (Component* emitter = EmitterOf(*gameObject))
        if (EmitterHooks().getMesh != nullptr && EmitterHooks().setMesh != nullptr &&
            EmitterHooks().getMesh(*emitter) != m_Mesh)
            EmitterHooks().setMesh(*emitter, m_Mesh);
}
