/*
 * Groups the drawable elements below a canvas into batches and issues them, over the screen or
 * through cameras. The manager holds raw pointers to canvases that have no canvas above them, and
 * its static steps start from those roots; a nested canvas is reached from its parent's batch list
 * instead. Joining, leaving or moving a canvas updates these links and sets dirty marks, while the
 * costly work waits until PrepareBatches, which runs at draw time. A canvas has to be in the
 * manager before FindCanvasAbove can return it, so several methods depend on when m_InManager
 * changes.
 */
#include "Runtime/Canvas/Canvas.h"

#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Exists between InitializeClass and CleanupClass. Callers test for null because canvases may
// outlive it or be used before it is made.
std::unique_ptr<CanvasManager> g_CanvasManager;

// FitOverlayToScreen divides the screen size by the scale factor, so CheckConsistency keeps the
// factor at or above this value.
constexpr float kMinScaleFactor = 0.001f;
// A nested canvas without a rect transform: its place covers everything, so
// that nothing is moved across it.
constexpr float kUnboundedExtent = 1e30f;

void OnCanvasTransformChanged(Object* receiver, int, MessageData& data)
{
    // The cast relies on the callback being registered for the canvas's class ID. The message's
    // integer carries the transform change flags.
    static_cast<Canvas*>(receiver)->OnTransformChanged(int(data.data));
}

Transform* TransformOf(const Canvas& canvas)
{
    GameObject* gameObject = canvas.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

RectTransform* RectTransformOf(const Canvas& canvas)
{
    GameObject* gameObject = canvas.GetGameObject();
    return gameObject != nullptr ? static_cast<RectTransform*>(gameObject->QueryComponentDerived(RectTransform::kClassID))
                                 : nullptr;
}

// Canvas space to world space; the identity when there is no transform, so callers need no
// separate case.
Matrix4x4f LocalToWorldOf(const Canvas& canvas)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    if (Transform* transform = TransformOf(canvas))
        transform->GetLocalToWorldMatrix(matrix);
    return matrix;
}

void SetGUIZTestMode(float mode)
{
    // The name is looked up on the first call and the index reused from then on.
    static const int id = Prismal::FastPropertyName("nexil_GUIZTestMode").index;
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
        globals->SetFloat(id, mode);
}

// Zero without a screen manager; an overlay root fitted in that state gets a zero size.
float ScreenWidth()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? float(screen->GetWidth()) : 0.0f;
}

float ScreenHeight()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? float(screen->GetHeight()) : 0.0f;
}
} // namespace

CanvasManager* GetCanvasManagerPtr()
{
    return g_CanvasManager.get();
}

// ---- The manager ----

void CanvasManager::InsertRoot(Canvas& canvas)
{
    // The strict comparison puts a canvas behind roots of equal value. With roots at 10, 5 and 1,
    // a new 5 goes between the old 5 and the 1. The order value must therefore be set before this
    // call.
    auto at = std::find_if(m_Roots.begin(), m_Roots.end(),
                           [&](const Canvas* other) { return other->m_OrderValue < canvas.m_OrderValue; });
    m_Roots.insert(at, &canvas);
}

void CanvasManager::RemoveRoot(Canvas& canvas)
{
    // Does nothing when the canvas is not in the list, so it may be called for a canvas that was
    // already taken out.
    m_Roots.erase(std::remove(m_Roots.begin(), m_Roots.end(), &canvas), m_Roots.end());
}

void CanvasManager::SortRoots()
{
    // A stable sort keeps roots of equal depth in their present order, so their drawing order
    // doesn't flip between sorts.
    std::stable_sort(m_Roots.begin(), m_Roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_OrderValue > b->m_OrderValue; });
}

void CanvasManager::LayoutUpdate()
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
    {
        // Fitting changes transforms, which can come back through OnTransformChanged and reorder
        // or edit the manager's list. The copy keeps this loop's iterators valid.
        const std::vector<Canvas*> roots = manager->m_Roots;
        for (Canvas* canvas : roots)
            canvas->FitOverlayToScreen();
    }
}

void CanvasManager::CameraUpdate()
{
    CanvasManager* manager = GetCanvasManagerPtr();
    if (manager == nullptr)
        return;
    // The depth test is a global value shared with the overlay step, so each of the two steps sets
    // its own before it touches a canvas.
    SetGUIZTestMode(kCanvasZTestLessEqual);
    const std::vector<Canvas*> roots = manager->m_Roots;
    // Only the root's mode is tested. Nested canvases follow from QueueForCameras whatever their
    // own mode says.
    for (Canvas* canvas : roots)
        if (canvas->GetRenderMode() == Canvas::kCameraMode)
            canvas->QueueForCameras();
}

void CanvasManager::OverlayRender()
{
    CanvasManager* manager = GetCanvasManagerPtr();
    if (manager == nullptr)
        return;
    // Overlay canvases draw regardless of depth, so what covers what depends on drawing order
    // alone: the root with the largest order value draws first and ends up underneath.
    SetGUIZTestMode(kCanvasZTestAlways);
    const std::vector<Canvas*> roots = manager->m_Roots;
    for (Canvas* canvas : roots)
        if (canvas->GetRenderMode() == Canvas::kScreenOverlay)
            canvas->DrawOverlay();
}

// ---- The canvas ----

Canvas::Canvas(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_List.worldToLocal.SetIdentity();
}

Canvas::~Canvas()
{
    // Unlinks from the parent or root list and rehomes nested canvases, since all of these hold
    // raw pointers to this object.
    if (m_InManager)
        LeaveManager();
    // Repeated for a canvas that is no longer in the manager but whose list may have been filled
    // since; on an empty list it does nothing.
    ReleaseElements();
    m_Batches.Forget();
}

void Canvas::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Canvas::RegisterClass, &Canvas::InitializeClass, nullptr,
                                   &Canvas::CleanupClass);
}

void Canvas::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnCanvasTransformChanged,
                                            MessageIdentifier::kIntParameter);
    // The manager has to exist before a canvas can be added; AddToManager returns without effect
    // until then.
    g_CanvasManager = std::make_unique<CanvasManager>();
}

void Canvas::CleanupClass()
{
    g_CanvasManager.reset();
}

void Canvas::Reset()
{
    Super::Reset();
    // Restores the serialized settings and the scale factor only. Links, order value and manager
    // membership stay as they are.
    m_RenderMode = kCameraMode;
    m_Camera = nullptr;
    m_Alpha = 1.0f;
    m_Normals = false;
    m_PositionUVs = false;
    m_PixelPerfect = true;
    m_ScaleFactor = 1.0f;
}

void Canvas::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Loaded settings such as the vertex channels affect the built mesh, so both list and mesh are
    // redone at the next draw.
    MarkDirty();
    // Sorts by the stored order values; the transforms are not read again here.
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->SortRoots();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
    // The negated test also catches NaN, for which every comparison is false: 0, -2 and NaN all
    // become 0.001.
    if (!(m_ScaleFactor >= kMinScaleFactor))
        m_ScaleFactor = kMinScaleFactor;
    // Rectangles below may depend on values that were just changed, so the whole hierarchy is
    // told.
    if (Transform* transform = TransformOf(*this))
    {
        MessageData data;
        transform->BroadcastMessageInHierarchy(kOnRectTransformDimensionsChange, data);
    }
}

Camera* Canvas::GetCamera() const
{
    return m_Camera;
}

void Canvas::SetCamera(Camera* camera)
{
    m_Camera = camera;
}

Canvas* Canvas::FindCanvasAbove(GameObject& gameObject)
{
    // The search begins on the object itself. A caller that wants a canvas strictly above must
    // pass the parent's object, as UpdateParentCanvas does.
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        auto* canvas = owner != nullptr ? static_cast<Canvas*>(owner->QueryComponentDerived(kClassID)) : nullptr;
        // Canvases outside the manager are passed over. LeaveManager relies on this: once it
        // clears m_InManager, its former children look past it.
        if (canvas != nullptr && canvas->m_InManager)
            return canvas;
    }
    return nullptr;
}

// Keeps the matrix in the element list current, as elements are placed in canvas space with it.
void Canvas::RefreshWorldToLocal()
{
    if (Transform* transform = TransformOf(*this))
        transform->GetWorldToLocalMatrix(m_List.worldToLocal);
    else
        m_List.worldToLocal.SetIdentity();
}

void Canvas::AddToManager()
{
    CanvasManager* manager = GetCanvasManagerPtr();
    if (manager == nullptr || m_InManager)
        return;
    // Set before any linking, so that canvases below can find this one in ReparentCanvasesBelow.
    m_InManager = true;
    m_ParentCanvas = nullptr;
    // InsertRoot places by this value, so it is read from the transform first.
    if (Transform* transform = TransformOf(*this))
        m_OrderValue = transform->GetPosition().z;
    // Enters as a root for the moment. If UpdateParentCanvas then finds a canvas above, its
    // LeaveParent call takes this one out of the root list again.
    manager->InsertRoot(*this);
    UpdateParentCanvas();
    FitOverlayToScreen();
    RefreshWorldToLocal();
    MarkDirty();
    // Renderers below this canvas may have been elements of the parent until now, so the parent
    // must gather its list again.
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->MarkDirty();
    // Canvases below that stood as roots, or under a canvas above this one,
    // now nest here.
    ReparentCanvasesBelow();
}

// A null parent means the canvas stands in the root list, so exactly one of the two lists is
// edited. The caller must then put it in a new list or take it out of the manager.
void Canvas::LeaveParent()
{
    if (m_ParentCanvas != nullptr)
    {
        auto& siblings = m_ParentCanvas->m_NestedCanvases;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_ParentCanvas->MarkDirty();
    }
    else if (CanvasManager* manager = GetCanvasManagerPtr())
    {
        manager->RemoveRoot(*this);
    }
    m_ParentCanvas = nullptr;
}

void Canvas::ReleaseElements()
{
    // Owners are null for elements that stand for nested canvases. The others are told to forget
    // their slot before the arrays they refer to are emptied.
    for (UIRendererSlot* owner : m_List.owners)
        if (owner != nullptr)
            UIRenderer::ForgetSlot(*owner);
    m_List.owners.clear();
    m_List.elements.clear();
}

void Canvas::RemoveFromManager()
{
    if (!m_InManager)
        return;
    LeaveManager();
    m_Batches.Release();
}

void Canvas::LeaveManager()
{
    LeaveParent();
    // Must come before the children search for a parent, or they would find this canvas again.
    m_InManager = false;
    ReleaseElements();
    // What nested here finds its parent anew: a canvas above, or none.
    const std::vector<Canvas*> nested = m_NestedCanvases;
    // The loop runs over a copy because the member list is emptied first.
    m_NestedCanvases.clear();
    for (Canvas* child : nested)
    {
        child->m_ParentCanvas = nullptr;
        // With a null parent the child counts as a root, and UpdateParentCanvas expects to find it
        // in the root list. It moves the child out if there is a canvas above; otherwise the child
        // stays and takes its order from z again.
        if (CanvasManager* manager = GetCanvasManagerPtr())
            manager->InsertRoot(*child);
        child->UpdateParentCanvas();
        child->MarkDirty();
    }
    // The renderers that belonged here now fall to the next canvas up, which has to collect them.
    if (GameObject* gameObject = GetGameObject())
        if (Canvas* above = FindCanvasAbove(*gameObject))
            above->MarkDirty();
}

void Canvas::ReparentCanvasesBelow()
{
    CanvasManager* manager = GetCanvasManagerPtr();
    Transform* transform = TransformOf(*this);
    if (manager == nullptr || transform == nullptr)
        return;
    // Only roots and this canvas's new siblings can need a change; a canvas nested deeper already
    // has a nearer parent. Example: A holds C, and B is added between them. B joins A, C is found
    // among A's nested canvases, and its search now stops at B. The list is a copy because the
    // updates edit both sources.
    std::vector<Canvas*> candidates = manager->GetRoots();
    if (m_ParentCanvas != nullptr)
        candidates.insert(candidates.end(), m_ParentCanvas->m_NestedCanvases.begin(),
                          m_ParentCanvas->m_NestedCanvases.end());
    for (Canvas* other : candidates)
    {
        Transform* otherTransform = other != this ? TransformOf(*other) : nullptr;
        if (otherTransform != nullptr && otherTransform != transform && otherTransform->IsChildOf(*transform))
            other->UpdateParentCanvas();
    }
}

void Canvas::UpdateParentCanvas()
{
    Transform* transform = TransformOf(*this);
    Transform* parentTransform = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parentTransform != nullptr ? parentTransform->GetGameObject() : nullptr;
    // Starting from the parent's object keeps the canvas from finding itself.
    Canvas* newParent = parentObject != nullptr ? FindCanvasAbove(*parentObject) : nullptr;
    if (newParent != m_ParentCanvas)
    {
        LeaveParent();
        m_ParentCanvas = newParent;
        if (newParent != nullptr)
        {
            newParent->m_NestedCanvases.push_back(this);
            // -1 means not placed yet. For a nested canvas the order value is its position among
            // its siblings, which RebuildElementList assigns, and not a depth.
            m_OrderValue = -1.0f;
        }
        else if (CanvasManager* manager = GetCanvasManagerPtr())
        {
            if (transform != nullptr)
                m_OrderValue = transform->GetPosition().z;
            manager->InsertRoot(*this);
        }
    }
    if (m_ParentCanvas != nullptr)
    {
        // Done even when the parent is unchanged, since a move within the hierarchy can alter the
        // drawing order. The return keeps z from overwriting the sibling position.
        m_ParentCanvas->MarkDirty();
        return;
    }
    if (transform == nullptr)
        return;
    const float z = transform->GetPosition().z;
    // Tiny movements are ignored: from 5 to 5.00005 keeps the old value, while 5 to 5.01 stores
    // the new one and, for an overlay root, sorts the list.
    if (std::fabs(z - m_OrderValue) > kOrderEpsilon)
    {
        m_OrderValue = z;
        if (m_RenderMode == kScreenOverlay)
            if (CanvasManager* manager = GetCanvasManagerPtr())
                manager->SortRoots();
    }
}

void Canvas::OnTransformChanged(int changeFlags)
{
    if (!m_InManager)
        return;
    // A root's move along z may change its order too.
    if ((changeFlags & kParentingChanged) != 0 || m_ParentCanvas == nullptr)
        UpdateParentCanvas();
    // Needed for any kind of change, including those that leave parent and order alone.
    RefreshWorldToLocal();
}

float Canvas::GetEffectiveAlpha() const
{
    // Recurses to the root, so a canvas at 0.5 inside another at 0.5 yields 0.25.
    return m_Alpha * (m_ParentCanvas != nullptr ? m_ParentCanvas->GetEffectiveAlpha() : 1.0f);
}

void Canvas::AppendNestedCanvasElement(Canvas& nested)
{
    CanvasElement element;
    element.nested = 1;
    element.nestedCanvas = &nested;
    const Matrix4x4f nestedLocalToWorld = LocalToWorldOf(nested);
    MultiplyMatrices3x4(nested.m_List.worldToLocal, nestedLocalToWorld, element.elementToCanvas);
    if (RectTransform* rect = RectTransformOf(nested))
    {
        // The nested canvas's rectangle about its pivot, placed in this
        // canvas's space like every other element's.
        const Rectf& r = rect->GetRect();
        // The flat rectangle becomes a box at z 0: x -50 with width 100 gives -50 to 50.
        element.localBounds = MinMaxAABB(Vector3f(r.x, r.y, 0), Vector3f(r.x + r.width, r.y + r.height, 0));
        Matrix4x4f toThisCanvas;
        MultiplyMatrices3x4(m_List.worldToLocal, nestedLocalToWorld, toThisCanvas);
        element.canvasRect = TransformCanvasBounds(toThisCanvas, element.localBounds);
    }
    else
    {
        // Runs from -1e30 to 1e30 on both axes, as the rectangle stores a corner and a size.
        element.canvasRect = Rectf(-kUnboundedExtent, -kUnboundedExtent, 2 * kUnboundedExtent, 2 * kUnboundedExtent);
    }
    m_List.elements.push_back(element);
    // Owners and elements run in parallel, so an element without a renderer still takes a slot.
    m_List.owners.push_back(nullptr);
}

// Walks the renderers below and attaches them in drawing order. The second argument to
// AttachToCanvas is 0 for a plain element, 1 where a mask opens and 2 where it closes. For mask M
// with child A, followed by a sibling B, the calls are M 1, A 0, M 2, B 0. This needs a parent to
// come before its children in the gathered array.
void Canvas::RebuildElementList()
{
    dynamic_array<Component*> renderers(kMemTempAlloc);
    if (GameObject* gameObject = GetGameObject())
        GetComponentsInChildren(*gameObject, false, UIRenderer::kClassID, renderers);

    ReleaseElements();
    // Clears the old positions so that the walk can tell which nested canvases have been placed.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_OrderValue = -1.0f;
    int placed = 0;
    std::vector<UIRenderer*> masks;
    for (Component* component : renderers)
    {
        auto* renderer = static_cast<UIRenderer*>(component);
        if (renderer->IsMask())
            masks.push_back(renderer);
        Transform* rendererTransform = renderer->GetGameObject()->GetTransform();
        // Closes masks until the innermost open one is this renderer itself or an ancestor of it.
        // The stack holds open masks from outermost to innermost.
        while (!masks.empty())
        {
            UIRenderer* top = masks.back();
            Transform* topTransform = top->GetGameObject()->GetTransform();
            if (top == renderer ||
                (rendererTransform != nullptr && topTransform != nullptr && rendererTransform != topTransform &&
                 rendererTransform->IsChildOf(*topTransform)))
                break;
            top->AttachToCanvas(*this, 2);
            masks.pop_back();
        }
        Canvas* above = renderer->AttachToCanvas(*this, renderer->IsMask() ? 1 : 0);
        // The renderer belongs to a canvas nested directly here. Its first renderer fixes where
        // that canvas draws among the elements; for later ones the order value is no longer -1, so
        // only one placeholder is added.
        if (above != nullptr && above != this && above->m_ParentCanvas == this && above->m_OrderValue == -1.0f)
        {
            AppendNestedCanvasElement(*above);
            above->m_OrderValue = float(placed++);
        }
    }
    // Every mask still open closes, the innermost first.
    while (!masks.empty())
    {
        masks.back()->AttachToCanvas(*this, 2);
        masks.pop_back();
    }
    // Sorts into drawing order. Nested canvases for which no renderer was met keep -1 and come
    // first.
    std::stable_sort(m_NestedCanvases.begin(), m_NestedCanvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_OrderValue < b->m_OrderValue; });
    // The old mesh describes elements that are gone, so a new list forces a new mesh.
    m_List.meshDirty = true;
    m_List.listDirty = false;
}

bool Canvas::PrepareBatches()
{
    const float alpha = GetEffectiveAlpha();
    // Invisible canvases, and those with a NaN alpha, skip all work. The dirty marks stay set, so
    // pending changes are built once the canvas shows again.
    if (!(alpha > 0.0f))
        return false;
    if (m_List.listDirty)
        RebuildElementList();
    // Vertex channels come from the root, so the flags of a nested canvas have no effect while it
    // is nested.
    const Canvas* root = this;
    while (root->m_ParentCanvas != nullptr)
        root = root->m_ParentCanvas;
    const uint8_t normals = root->m_Normals ? 1 : 0;
    const uint8_t positionUVs = root->m_PositionUVs ? 1 : 0;
    if (normals != m_EffectiveNormals || positionUVs != m_EffectivePositionUVs)
    {
        m_EffectiveNormals = normals;
        m_EffectivePositionUVs = positionUVs;
        m_List.meshDirty = true;
    }
    // Alpha is passed into the build, so comparing it with the last one used catches a change
    // anywhere up the chain without a mark. If a parent goes from 1 to 0.5, the child's product
    // differs and its mesh is rebuilt.
    if (m_List.meshDirty || alpha != m_Batches.GetAlphaUsed())
    {
        m_Batches.Build(m_List.elements.data(), int(m_List.elements.size()), alpha, normals != 0, positionUVs != 0);
        m_List.meshDirty = false;
    }
    return m_Batches.GetBatchCount() != 0;
}

Matrix4x4f Canvas::GetScreenProjection() const
{
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, ScreenWidth(), 0.0f, ScreenHeight(), -1000.0f, 1000.0f);
    // The canvas's local-to-world matrix applies first and gives pixels, then the orthographic
    // projection maps them to the screen. On a screen 800 wide, x 400 lands in the middle. Depth
    // runs from -1000 to 1000.
    projection *= LocalToWorldOf(*this);
    return projection;
}

namespace
{
// The nested canvas a placeholder batch stands for, when it still nests here.
Canvas* NestedOfBatch(const Canvas& canvas, int batch)
{
    const CanvasBatchData& data = canvas.GetBatchData();
    Canvas* nested = data.GetNestedCanvas(batch);
    if (nested == nullptr)
        return nullptr;
    // The pointer dates from the last batch build and the canvas may have left or been destroyed
    // since. It is only compared with the current list, and not followed until it is found there.
    const auto& list = canvas.GetNestedCanvases();
    return std::find(list.begin(), list.end(), nested) != list.end() ? nested : nullptr;
}
} // namespace

void Canvas::DrawOverlay()
{
    if (!PrepareBatches())
        return;
    GfxDevice& device = GetGfxDevice();
    Mesh* mesh = m_Batches.GetMesh();
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int i = 0; i < m_Batches.GetBatchCount(); ++i)
    {
        if (m_Batches.IsPlaceholder(i))
        {
            // Drawing the nested canvas here, between the batches before and after it, gives it
            // its place in the parent's order.
            if (Canvas* nested = NestedOfBatch(*this, i))
                nested->DrawOverlay();
            continue;
        }
        Material* material = m_Batches.GetBatchMaterial(i);
        if (material == nullptr || mesh == nullptr)
            continue;
        // Set again for each batch because a nested canvas drawn in between leaves its own
        // matrices on the device. Canvas placement is already in the projection, so view and world
        // stay the identity.
        device.SetProjectionMatrix(GetScreenProjection());
        device.SetViewMatrix(identity);
        device.SetWorldMatrix(identity);
        Shader* shader = material->GetShader();
        const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        const int passes = material->GetPassCount();
        for (int pass = 0; pass < passes; ++pass)
            if (const ChannelAssigns* channels = material->SetPass(pass, subShader))
                DrawMeshRaw(*channels, *mesh, i);
    }
}

void Canvas::QueueForCameras()
{
    if (!PrepareBatches())
        return;
    Mesh* mesh = m_Batches.GetMesh();
    // The cameras supply view and projection here, so the renderer gets the canvas's plain world
    // matrix.
    const Matrix4x4f localToWorld = LocalToWorldOf(*this);
    GameObject* gameObject = GetGameObject();
    const int layer = gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
    for (int i = 0; i < m_Batches.GetBatchCount(); ++i)
    {
        if (m_Batches.IsPlaceholder(i))
        {
            if (Canvas* nested = NestedOfBatch(*this, i))
                nested->QueueForCameras();
            continue;
        }
        Material* material = m_Batches.GetBatchMaterial(i);
        if (material == nullptr || mesh == nullptr)
            continue;
        MeshIntermediateRenderer* renderer =
            AddMeshIntermediateRenderer(localToWorld, mesh, PPtr<Material>(material), layer, false, false, i, nullptr);
        // Keys rise with the batch index to keep batches in order: 0, 65536, 131072. Placeholders
        // use up an index too. The product fits 32 bits up to index 65535.
        if (renderer != nullptr)
            renderer->SetSortingKey(uint32_t(i) * 65536u);
    }
}

void Canvas::FitOverlayToScreen()
{
    RectTransform* rect = RectTransformOf(*this);
    if (m_RenderMode == kScreenOverlay && m_ParentCanvas == nullptr && rect != nullptr)
    {
        const float width = ScreenWidth();
        const float height = ScreenHeight();
        // With both anchors at the parent's corner the rectangle doesn't stretch, so the size
        // delta is the full size and the position counts from that corner.
        rect->SetAnchorMin(Vector2f(0, 0));
        rect->SetAnchorMax(Vector2f(0, 0));
        rect->SetPivot(Vector2f(0.5f, 0.5f));
        // The size is divided by the factor and the scale below multiplies it back. At 1920 by
        // 1080 with factor 2, the rectangle is 960 by 540 units, drawn at twice the size and
        // centred at (960, 540).
        rect->SetSizeDelta(Vector2f(width / m_ScaleFactor, height / m_ScaleFactor));
        rect->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
        if (Transform* transform = TransformOf(*this))
        {
            const Vector3f scale(m_ScaleFactor, m_ScaleFactor, m_ScaleFactor);
            // This runs at every layout step, so an unchanged scale is not written again, which
            // spares needless transform changes.
            if (!(transform->GetLocalScale() == scale))
                transform->SetLocalScale(scale);
        }
    }
    const std::vector<Canvas*> nested = m_NestedCanvases;
    for (Canvas* child : nested)
        child->FitOverlayToScreen();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Canvas)
