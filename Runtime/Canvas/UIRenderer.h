#pragma once

#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <vector>

class Canvas;
class Material;
class Texture;

// Where one of a renderer's elements lives: the canvas (or none) and the
// element's index in its list (-1 for none).
struct UIRendererSlot
{
    Canvas* canvas = nullptr;
    int index = -1;
};

// The component that gives a canvas one element: a list of quads with a
// colour, a material and a texture. It owns its vertices and keeps up to two
// entries in the element list of the canvas above it (its own, and for a
// mask the one that closes the mask after its descendants), and writes every
// change into them so that the canvas rebuilds its mesh. A mask draws with a
// copy of its material that increments the stencil, and closes with another
// that decrements it without writing colour.
class UIRenderer : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(UIRenderer, Component, 222, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The device's stencil operations the mask copies set, and its colour mask.
    static constexpr float kStencilIncrementSaturate = 3.0f;
    static constexpr float kStencilDecrementSaturate = 4.0f;

    UIRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~UIRenderer() override;

    static void ClassRegistrationStub();
    static void InitializeClass();

    void AwakeAfterLoad(int awakeMode) override;
    // Detaches both slots and lets go of vertices, colour and material.
    void BeforeComponentDestroyed() override;
    void Deactivate(int operation) override;

    // Copies the vertices (count a multiple of 4; 0 releases them) and
    // refreshes the attached elements.
    void SetVertices(const CanvasVertex* vertices, int count);
    void SetColor(ColorRGBA32 color);
    // Makes the mask copies of a new material and writes material and
    // texture into the attached elements.
    void SetMaterial(Material* material, Texture* texture);
    // A change of the mask flag rebuilds the canvas's element list.
    void SetMask(bool mask);

    const CanvasVertex* GetVertices() const { return m_Vertices; }
    int GetVertexCount() const { return m_VertexCount; }
    ColorRGBA32 GetColor() const { return m_Color; }
    Material* GetMaterial() const { return m_Material; }
    Material* GetMaskMaterial() const { return m_MaskMaterial; }
    Material* GetUnmaskMaterial() const { return m_UnmaskMaterial; }
    Texture* GetTexture() const { return m_Texture; }
    bool IsMask() const { return m_Mask != 0; }
    const UIRendererSlot& GetSlot(int which) const { return which == 2 ? m_Second : m_First; }

    // The nearest canvas on the object or above it. When it is not `canvas`
    // it is returned and nothing is attached; otherwise slot `which` (0 or 1
    // the first, 2 the second) gets a new element at the end of the canvas's
    // list.
    Canvas* AttachToCanvas(Canvas& canvas, int which);
    // Clears the slot's element owner and marks the canvas's list.
    void DetachSlot(int which);
    // The canvas forgets the element without the renderer being told back.
    static void ForgetSlot(UIRendererSlot& slot);

    void OnTransformChanged(int changeFlags);

private:
    UIRendererSlot& SlotFor(int which) { return which == 2 ? m_Second : m_First; }
    int KindOf(int which) const;
    Material* MaterialOfKind(int kind) const;
    // Writes everything the renderer has into the slot's element.
    void WriteElement(int which);
    void WritePlacement(int which);
    void WriteVertices(int which);
    void DestroyMaskMaterials();
    void SplitVertices(std::vector<Vector3f>& positions, std::vector<ColorRGBA32>& colors,
                       std::vector<Vector2f>& uvs) const;
    // Whole quads of the shortest array become the vertices.
    void JoinVertices(const std::vector<Vector3f>& positions, const std::vector<ColorRGBA32>& colors,
                      const std::vector<Vector2f>& uvs);
    void ReleaseVertices();

    ColorRGBA32 m_Color{255, 255, 255, 255};
    CanvasVertex* m_Vertices = nullptr;
    int m_VertexCount = 0;
    PPtr<Material> m_Material;
    Material* m_MaskMaterial = nullptr;
    Material* m_UnmaskMaterial = nullptr;
    PPtr<Texture> m_Texture;
    uint8_t m_Mask = 0;
    UIRendererSlot m_First;
    UIRendererSlot m_Second;
};

// Stored so that a level can carry what its renderers show: the colour,
// material, texture, mask flag and the quads as three parallel arrays.
template <class TransferFunction> void UIRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uvs;
    if constexpr (!TransferFunction::IsReading())
        SplitVertices(positions, colors, uvs);
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Mask, "m_Mask");
    transfer.Align();
    transfer.Transfer(positions, "m_Positions");
    transfer.Transfer(colors, "m_Colors");
    transfer.Transfer(uvs, "m_UVs");
    if constexpr (TransferFunction::IsReading())
        JoinVertices(positions, colors, uvs);
}
