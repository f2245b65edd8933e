/*
 * Holds a UI renderer's quads, colour, material and texture and mirrors them into its entries in a
 * canvas's element list, through slots 0 and 2. AttachToCanvas adds an entry; after that the
 * setters write straight into it and set meshDirty. Changes to which entries belong in the list,
 * or to their kind, go through MarkListDirty instead. A slot with a null canvas has no entry, and
 * the write methods skip it. The renderer owns the vertex buffer and two copies of its material,
 * while entries only point to the vertices.
 */
#include "Runtime/Canvas/UIRenderer.h"

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
// Hidden, not saved, not editable.
constexpr int kMaskMaterialHideFlags = 13;

int PropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

void OnUIRendererTransformChanged(Object* receiver, int, MessageData& data)
{
    // The message was registered with an int parameter, and carries the change flags in it.
    static_cast<UIRenderer*>(receiver)->OnTransformChanged(int(data.data));
}

constexpr ColorRGBA32 kWhite{255, 255, 255, 255};
} // namespace

UIRenderer::UIRenderer(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

// The mask copies are objects of their own: destroyed with the component
// (BeforeComponentDestroyed), and left to the sweep that deletes every object
// when the destructor runs without it.
UIRenderer::~UIRenderer()
{
    // The canvas's owner list holds the slots' addresses, so both are taken out before this object
    // goes away.
    DetachSlot(0);
    DetachSlot(2);
    ReleaseVertices();
}

void UIRenderer::BeforeComponentDestroyed()
{
    Super::BeforeComponentDestroyed();
    // Detached first, so that the setters below find no canvas and only clear this object's own
    // state. Clearing the material is what deletes the mask copies.
    DetachSlot(0);
    DetachSlot(2);
    SetVertices(nullptr, 0);
    SetColor(kWhite);
    SetMaterial(nullptr, nullptr);
}

void UIRenderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &UIRenderer::RegisterClass, &UIRenderer::InitializeClass, nullptr,
                                   nullptr);
}

void UIRenderer::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnUIRendererTransformChanged,
                                            MessageIdentifier::kIntParameter);
}

void UIRenderer::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // A renderer read from a file has its material but not yet its mask copies.
    if (m_MaskMaterial == nullptr)
    {
        Material* material = m_Material;
        // SetMaterial compares instance IDs and would see no change. Emptying the field first
        // makes it treat the material as new and create the copies.
        m_Material = nullptr;
        SetMaterial(material, m_Texture);
    }
    GameObject* gameObject = GetGameObject();
    // A renderer that already has an entry needs no new list.
    if (gameObject == nullptr || !gameObject->IsActive() || m_First.canvas != nullptr || (awakeMode & 1) != 0)
        return;
    if (Canvas* canvas = Canvas::FindCanvasAbove(*gameObject))
        canvas->MarkListDirty();
}

// A renderer whose object goes inactive leaves its canvas's next element list;
// its activation's awake brings it back.
void UIRenderer::Deactivate(int operation)
{
    Super::Deactivate(operation);
    if (m_First.canvas != nullptr)
        m_First.canvas->MarkListDirty();
    if (m_Second.canvas != nullptr)
        m_Second.canvas->MarkListDirty();
}

// Entries in a list keep the raw pointer, so a caller that leaves the slots attached must follow
// this with WriteVertices, as SetVertices does.
void UIRenderer::ReleaseVertices()
{
    if (m_Vertices != nullptr)
        MemFree(m_Vertices, kMemRenderer);
    m_Vertices = nullptr;
    m_VertexCount = 0;
}

// Copies the vertices in; a negative count is taken as 0. The source must not lie in the
// renderer's own buffer, because that is freed before the copy when the count changes.
void UIRenderer::SetVertices(const CanvasVertex* vertices, int count)
{
    count = std::max(count, 0);
    // With an unchanged count the buffer is reused and overwritten in place.
    if (count != m_VertexCount)
    {
        ReleaseVertices();
        if (count > 0)
        {
            m_Vertices = static_cast<CanvasVertex*>(
                MemAlloc(size_t(count) * sizeof(CanvasVertex), kMemRenderer, 16, __FILE__, __LINE__));
            m_VertexCount = count;
        }
    }
    if (count > 0 && vertices != nullptr)
        std::memcpy(m_Vertices, vertices, size_t(count) * sizeof(CanvasVertex));
    // Runs after the copy, because it hands the entries the possibly new pointer and computes the
    // bounds from the new positions.
    for (int which : {0, 2})
        WriteVertices(which);
}

// Appends to the three vectors without clearing them, one entry in each per vertex.
void UIRenderer::SplitVertices(std::vector<Vector3f>& positions, std::vector<ColorRGBA32>& colors,
                               std::vector<Vector2f>& uvs) const
{
    for (int i = 0; i < m_VertexCount; ++i)
    {
        positions.push_back(m_Vertices[i].position);
        colors.push_back(m_Vertices[i].color);
        uvs.push_back(m_Vertices[i].uv);
    }
}

void UIRenderer::JoinVertices(const std::vector<Vector3f>& positions, const std::vector<ColorRGBA32>& colors,
                              const std::vector<Vector2f>& uvs)
{
    // Takes the shortest channel, rounded down to whole quads: sizes 10, 9 and 11 give 9 / 4 * 4 =
    // 8 vertices. An empty channel leaves the renderer without vertices.
    const size_t count = std::min({positions.size(), colors.size(), uvs.size()}) / 4 * 4;
    std::vector<CanvasVertex> vertices(count);
    for (size_t i = 0; i < count; ++i)
        vertices[i] = CanvasVertex{positions[i], colors[i], uvs[i]};
    SetVertices(vertices.data(), int(count));
}

void UIRenderer::SetColor(ColorRGBA32 color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    for (int which : {0, 2})
    {
        const UIRendererSlot& slot = SlotFor(which);
        if (slot.canvas == nullptr)
            continue;
        CanvasElementList& list = slot.canvas->GetElementList();
        // The index is valid as long as the slot names a canvas. Colour affects neither bounds nor
        // placement, so nothing else is written.
        list.elements[size_t(slot.index)].color = color;
        list.meshDirty = true;
    }
}

void UIRenderer::DestroyMaskMaterials()
{
    if (m_MaskMaterial != nullptr)
        DeleteObjectImmediate(m_MaskMaterial);
    if (m_UnmaskMaterial != nullptr)
        DeleteObjectImmediate(m_UnmaskMaterial);
    // Null pointers tell AwakeAfterLoad that copies have to be made, and keep them from being
    // deleted twice.
    m_MaskMaterial = m_UnmaskMaterial = nullptr;
}

void UIRenderer::SetMaterial(Material* material, Texture* texture)
{
    // Compared by instance ID, with null counting as 0, so passing the current material again
    // keeps its copies.
    const bool materialChanged = m_Material.GetInstanceID() != (material != nullptr ? material->GetInstanceID() : 0);
    const bool textureChanged = m_Texture.GetInstanceID() != (texture != nullptr ? texture->GetInstanceID() : 0);
    if (materialChanged)
    {
        // The old copies go before the new ones are made. Entries that still hold their instance
        // IDs are rewritten in the loop at the end.
        DestroyMaskMaterials();
        m_Material = material;
        if (material != nullptr)
        {
            m_MaskMaterial = Material::CreateMaterialCopy(*material, kMaskMaterialHideFlags);
            m_UnmaskMaterial = Material::CreateMaterialCopy(*material, kMaskMaterialHideFlags);
            // The two copies undo each other in the stencil buffer: the mask raises the value
            // where it draws and the unmask lowers it again. The unmask copy has a colour mask of
            // 0, so it leaves the visible colours alone.
            m_MaskMaterial->SetFloat(PropertyID("_StencilOp"), kStencilIncrementSaturate);
            m_UnmaskMaterial->SetFloat(PropertyID("_StencilOp"), kStencilDecrementSaturate);
            m_UnmaskMaterial->SetFloat(PropertyID("_ColorMask"), 0.0f);
            const int stencil = PropertyID("_Stencil");
            if (material->HasProperty(stencil))
            {
                // Both copies get the same value, one above the material's own: 0 becomes 1. A
                // material without the property leaves the copies' value as it is.
                const float value = material->GetFloat(stencil) + 1.0f;
                m_MaskMaterial->SetFloat(stencil, value);
                m_UnmaskMaterial->SetFloat(stencil, value);
            }
        }
    }
    m_Texture = texture;
    if (!materialChanged && !textureChanged)
        return;
    for (int which : {0, 2})
    {
        const UIRendererSlot& slot = SlotFor(which);
        if (slot.canvas == nullptr)
            continue;
        CanvasElementList& list = slot.canvas->GetElementList();
        CanvasElement& element = list.elements[size_t(slot.index)];
        // The kind was fixed when the entry was attached, so each entry gets the new material's
        // matching variant: the material itself or one of the copies.
        Material* drawn = MaterialOfKind(element.materialKind);
        element.material = drawn != nullptr ? drawn->GetInstanceID() : 0;
        element.texture = m_Texture.GetInstanceID();
        list.meshDirty = true;
    }
}

void UIRenderer::SetMask(bool mask)
{
    if (uint8_t(mask ? 1 : 0) == m_Mask)
        return;
    m_Mask = mask ? 1 : 0;
    // An existing entry keeps its old kind, since KindOf is read only while attaching. The list is
    // marked so that the change can take effect.
    if (GameObject* gameObject = GetGameObject())
        if (Canvas* canvas = Canvas::FindCanvasAbove(*gameObject))
            canvas->MarkListDirty();
}

// Slot 2 draws the unmask whatever the mask flag says; the flag only decides between mask and base
// for the other slot.
int UIRenderer::KindOf(int which) const
{
    if (which == 2)
        return kMaterialKindUnmask;
    return m_Mask != 0 ? kMaterialKindMask : kMaterialKindBase;
}

// Without a material the copies are null too, and callers then write instance ID 0.
Material* UIRenderer::MaterialOfKind(int kind) const
{
    switch (kind)
    {
    case kMaterialKindMask:
        return m_MaskMaterial;
    case kMaterialKindUnmask:
        return m_UnmaskMaterial;
    default:
        return m_Material;
    }
}

// Returns the canvas found above the object, or null. The renderer was attached only if that is
// the canvas passed in; otherwise nothing changed, and the caller can tell by comparing.
Canvas* UIRenderer::AttachToCanvas(Canvas& canvas, int which)
{
    GameObject* gameObject = GetGameObject();
    Canvas* above = gameObject != nullptr ? Canvas::FindCanvasAbove(*gameObject) : nullptr;
    if (above != &canvas)
        return above;
    UIRendererSlot& slot = SlotFor(which);
    if (slot.canvas != nullptr)
        DetachSlot(which);
    CanvasElementList& list = canvas.GetElementList();
    slot.canvas = &canvas;
    // Read before the push, so it is the index of the new entry. Elements and owners grow
    // together, and one index serves both.
    slot.index = int(list.elements.size());
    list.elements.push_back(CanvasElement());
    list.owners.push_back(&slot);
    // Must come before WriteElement, which picks the material by this kind.
    list.elements.back().materialKind = KindOf(which);
    WriteElement(which);
    return &canvas;
}

void UIRenderer::ForgetSlot(UIRendererSlot& slot)
{
    slot.canvas = nullptr;
    slot.index = -1;
}

// The entry stays in the list without an owner: erasing it would shift the indices that other
// slots hold. Marking the list dirty leaves the removal to the canvas.
void UIRenderer::DetachSlot(int which)
{
    UIRendererSlot& slot = SlotFor(which);
    if (slot.canvas == nullptr)
        return;
    CanvasElementList& list = slot.canvas->GetElementList();
    // The list may be shorter than the slot's index, in which case there is no owner to clear.
    if (size_t(slot.index) < list.owners.size())
        list.owners[size_t(slot.index)] = nullptr;
    slot.canvas->MarkListDirty();
    // Comes last, because it clears the canvas pointer used above.
    ForgetSlot(slot);
}

// Writes the whole entry. It passes on to WriteVertices, which passes on to WritePlacement, so
// each step can rely on what the one before has stored.
void UIRenderer::WriteElement(int which)
{
    const UIRendererSlot& slot = SlotFor(which);
    if (slot.canvas == nullptr)
        return;
    CanvasElementList& list = slot.canvas->GetElementList();
    CanvasElement& element = list.elements[size_t(slot.index)];
    Material* drawn = MaterialOfKind(element.materialKind);
    element.material = drawn != nullptr ? drawn->GetInstanceID() : 0;
    element.texture = m_Texture.GetInstanceID();
    element.color = m_Color;
    list.meshDirty = true;
    WriteVertices(which);
}

void UIRenderer::WriteVertices(int which)
{
    const UIRendererSlot& slot = SlotFor(which);
    if (slot.canvas == nullptr)
        return;
    CanvasElementList& list = slot.canvas->GetElementList();
    CanvasElement& element = list.elements[size_t(slot.index)];
    element.vertices = m_Vertices;
    element.vertexCount = m_VertexCount;
    // Needed before the placement, which turns these bounds into the canvas rectangle. Without
    // vertices the box is empty, and the rectangle gets width and height -1 and overlaps nothing.
    element.localBounds = ComputeCanvasLocalBounds(m_Vertices, m_VertexCount);
    list.meshDirty = true;
    WritePlacement(which);
}

void UIRenderer::WritePlacement(int which)
{
    const UIRendererSlot& slot = SlotFor(which);
    GameObject* gameObject = GetGameObject();
    if (slot.canvas == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    CanvasElementList& list = slot.canvas->GetElementList();
    CanvasElement& element = list.elements[size_t(slot.index)];
    Matrix4x4f localToWorld;
    gameObject->GetTransform()->GetLocalToWorldMatrix(localToWorld);
    // Goes from the renderer's space through world space into the canvas's, using the matrix kept
    // in the list. Example without rotation or scale: canvas at x = 100 and renderer at x = 130
    // give an offset of 30, so bounds from -10 to 10 become a rectangle at x = 20 with width 20.
    MultiplyMatrices3x4(list.worldToLocal, localToWorld, element.elementToCanvas);
    element.canvasRect = TransformCanvasBounds(element.elementToCanvas, element.localBounds);
    list.meshDirty = true;
}

void UIRenderer::OnTransformChanged(int changeFlags)
{
    // A new parent can mean another canvas: the one now above has to take the renderer in, and the
    // one it was attached to has to drop it. If both are the same, one mark is enough.
    if ((changeFlags & kParentingChanged) != 0)
    {
        GameObject* gameObject = GetGameObject();
        Canvas* above = gameObject != nullptr ? Canvas::FindCanvasAbove(*gameObject) : nullptr;
        if (above != nullptr)
            above->MarkListDirty();
        if (m_First.canvas != nullptr && m_First.canvas != above)
            m_First.canvas->MarkListDirty();
    }
    // Any transform change moves the entry, so the matrix and rectangle are rewritten, while
    // vertices and local bounds stay valid.
    for (int which : {0, 2})
        WritePlacement(which);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(UIRenderer)
