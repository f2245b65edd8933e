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
MeshFilterEmitterHooks s_EmitterHooks;

MeshRenderer* RendererOf(GameObject& gameObject)
{
    return static_cast<MeshRenderer*>(gameObject.QueryComponentExact(MeshRenderer::kClassID));
}

Component* EmitterOf(GameObject& gameObject)
{
    return gameObject.QueryComponentDerived(kMeshParticleEmitterClassID);
}

void OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}
} // namespace

MeshFilterEmitterHooks SetMeshFilterEmitterHooks(const MeshFilterEmitterHooks& hooks)
{
    const MeshFilterEmitterHooks previous = s_EmitterHooks;
    s_EmitterHooks = hooks;
    return previous;
}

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
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (MeshRenderer* renderer = RendererOf(*gameObject))
        renderer->SetSharedMesh(m_Mesh);
    if (Component* emitter = EmitterOf(*gameObject))
        if (s_EmitterHooks.setMesh != nullptr)
            s_EmitterHooks.setMesh(*emitter, m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* shared = m_Mesh;
    Mesh* instance = InstantiateMeshForFilter(shared, *this, IsGameRunning());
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
    if (MeshRenderer* renderer = RendererOf(*gameObject))
        if (renderer->GetSharedMesh() != m_Mesh)
            renderer->SetSharedMesh(m_Mesh);
    if (Component* emitter = EmitterOf(*gameObject))
        if (s_EmitterHooks.getMesh != nullptr && s_EmitterHooks.setMesh != nullptr &&
            s_EmitterHooks.getMesh(*emitter) != m_Mesh)
            s_EmitterHooks.setMesh(*emitter, m_Mesh);
}
