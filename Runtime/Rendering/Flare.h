#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"

#include <vector>

// One element of a flare: which image of the texture, where along the line
// from the source through the view centre, how large and in what colour.
struct FlareElement
{
    int imageIndex = 0;
    float position = 0.0f;
    float size = 1.0f;
    ColorRGBAf color{1, 1, 1, 1};
    bool useLightColor = false;
    bool rotate = false;
    bool zoom = false;
    bool fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(imageIndex, "m_ImageIndex");
        transfer.Transfer(position, "m_Position");
        transfer.Transfer(size, "m_Size");
        transfer.Transfer(color, "m_Color");
        transfer.Transfer(useLightColor, "m_UseLightColor");
        transfer.Transfer(rotate, "m_Rotate");
        transfer.Transfer(zoom, "m_Zoom");
        transfer.Transfer(fade, "m_Fade");
        transfer.Align();
    }
};

// A lens flare as a light names it: a texture cut into images by its layout,
// and the elements drawn from those images along the flare's line.
class Flare : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Flare, NamedObject, 121, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Flare(MemoryLabel label, ObjectCreationMode mode);
    ~Flare() override;
    static void ClassRegistrationStub();

    // Half a texel of the texture in texture coordinates, (0, 0) without a
    // texture; worked out on first use and kept.
    void GetHalfTexelSize(float& x, float& y);

    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    std::vector<FlareElement> m_Elements;

    // Not stored: -1 until first worked out.
    float m_HalfTexelX = -1.0f;
    float m_HalfTexelY = -1.0f;
};

template <class TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture");
    transfer.Transfer(m_TextureLayout, "m_TextureLayout");
    transfer.Transfer(m_Elements, "m_Elements");
    transfer.Transfer(m_UseFog, "m_UseFog");
    transfer.Align();
}
