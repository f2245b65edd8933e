#pragma once

#include "Runtime/GUIElements/GUIElement.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

namespace Prismal
{
class PropertySheet;
}

// A GUI element that draws one texture into a screen rectangle: the
// transform's normalised position and lossy scale, moved and grown by a pixel
// inset. Four borders slice the texture nine ways (corners keep their size,
// edges stretch one way, the middle both); the tint goes into the vertex
// colours. The element keeps its own property sheet for the GUI texture
// shader, rebuilt only when its texture, tint or the texture's sizes or mip
// limit change.
class GUITexture : public GUIElement
{
    NEXIL_DECLARE_OBJECT_CLASS(GUITexture, GUIElement, 131, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    GUITexture(MemoryLabel label, ObjectCreationMode mode);
    ~GUITexture() override;

    static void ClassRegistrationStub();
    static void CleanupClass();

    void Reset() override;
    void AwakeAfterLoad(int awakeMode) override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    void SetTexture(Texture* texture);
    Texture* GetTexture() const { return m_Texture; }
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetBorders(int left, int right, int top, int bottom);
    int GetLeftBorder() const { return m_LeftBorder; }
    int GetRightBorder() const { return m_RightBorder; }
    int GetTopBorder() const { return m_TopBorder; }
    int GetBottomBorder() const { return m_BottomBorder; }

    // Rebuilds the element's sheet for its texture; without a texture the old
    // sheet stays.
    void BuildSheet();
    // Streams the nine-slice grid of the screen rect and draws it with every
    // pass of the GUI texture shader and the element's sheet.
    void DrawGeometry(const Rectf& screenRect);
    const Prismal::PropertySheet* GetSheet() const { return m_Sheet; }

private:
    void ReleaseSheet();

    SInt32 m_LeftBorder = 0;
    SInt32 m_RightBorder = 0;
    SInt32 m_TopBorder = 0;
    SInt32 m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset{0, 0, 0, 0};
    Prismal::PropertySheet* m_Sheet = nullptr;
    SInt32 m_CachedWidth = 0;
    SInt32 m_CachedHeight = 0;
    SInt32 m_CachedMipLimit = 0;
};

constexpr int kGUITextureValueMetaFlags = 0x800;

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Texture, "m_Texture", kGUITextureValueMetaFlags);
    transfer.Transfer(m_Color, "m_Color", kGUITextureValueMetaFlags);
    VersionedRectfField<2> inset{m_PixelInset};
    transfer.Transfer(inset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}
