/*
 * Adds a small canvas scene to the caller's object list: a camera with a solid background, an
 * overlay canvas, a panel that masks its child, and a nested canvas with an alpha of its own. Add
 * first makes the texture, the shader and two materials, then builds the game objects from parent
 * to child. A game object's components go into the list after the last of them is attached. The
 * object classes must be registered beforehand.
 */
#include "tools/sampledata/CanvasView.h"

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/NexilPropertySheet.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/shaders/CanvasShaders.h"

#include <cstring>

namespace CanvasView
{
namespace
{
// The screen the canvas is authored for; the player fits it to its own.
constexpr float kAuthoredScreen[2] = {64.0f, 48.0f};
constexpr int kTextureSide = 4;
// The device's numbering of stencil comparisons.
constexpr float kStencilCompareEqual = 3.0f;

int PropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

Texture2D& AddWhiteTexture(std::vector<Object*>& objects)
{
    auto& texture = *static_cast<Texture2D*>(ProduceByClassName("Texture2D"));
    objects.push_back(&texture);
    texture.SetName("Canvas White");
    texture.InitTextureData(kTextureSide, kTextureSide, RGBA32, 0, 1, 0);
    std::memset(texture.GetRawImageData(), 255, size_t(kTextureSide * kTextureSide * 4));
    texture.SetFilterMode(kFilterPoint);
    return texture;
}

Material* AddMaterial(std::vector<Object*>& objects, Shader& shader, const char* name)
{
    auto& material = *static_cast<Material*>(ProduceByClassName("Material"));
    objects.push_back(&material);
    material.SetName(name);
    material.SetShader(&shader);
    return &material;
}

// A null parent leaves the object without one, at the root.
GameObject& AddChild(std::vector<Object*>& objects, const char* name, Transform* parent)
{
    GameObject& gameObject = *AddGameObject(objects, name);
    if (parent != nullptr)
        gameObject.GetTransform()->SetParent(parent, kSetParentDefault);
    return gameObject;
}

// One point serves as both anchors and as the pivot. With equal anchors the size delta is the size
// itself and does not follow the parent's. An anchor of (1, 1) with a negative position hangs the
// rectangle's top right corner inside the parent's.
RectTransform& AttachRect(GameObject& gameObject, const Vector2f& anchor, const Vector2f& position,
                          const Vector2f& size)
{
    auto& rect = AttachNewComponent<RectTransform>(gameObject, "RectTransform");
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    rect.Apply();
    return rect;
}

// One quad from the object's pivot towards the inside of its rectangle.
UIRenderer& AttachQuad(GameObject& gameObject, Material& material, Texture2D& texture, const uint8_t color[3], float x0,
                float y0, float size)
{
    auto& renderer = AttachNewComponent<UIRenderer>(gameObject, "UIRenderer");
    const ColorRGBA32 c(color[0], color[1], color[2], 255);
    // The corners run counterclockwise from the lower left, in units from the pivot, with texture
    // coordinates from 0 to 1 to match.
    const CanvasVertex quad[4] = {{Vector3f(x0, y0, 0), c, Vector2f(0, 0)},
                                  {Vector3f(x0 + size, y0, 0), c, Vector2f(1, 0)},
                                  {Vector3f(x0 + size, y0 + size, 0), c, Vector2f(1, 1)},
                                  {Vector3f(x0, y0 + size, 0), c, Vector2f(0, 1)}};
    renderer.SetVertices(quad, 4);
    renderer.SetMaterial(&material, &texture);
    return renderer;
}
} // namespace

void Add(std::vector<Object*>& objects, Transform* parent)
{
    Texture2D& texture = AddWhiteTexture(objects);
    // If this fails, the white texture is already in the list, but no material or game object
    // follows.
    Shader* shader = AddNamedShader("sample data", objects, kCanvasShaderName, CanvasShaderText());
    if (shader == nullptr)
        return;
    Material* material = AddMaterial(objects, *shader, "Canvas Quads");
    // What a mask's children draw with: only where the mask's copy of its
    // material raised the stencil to 1.
    Material* maskedMaterial = AddMaterial(objects, *shader, "Canvas Masked Quads");
    // Both floats are needed: 1 is the value to compare with and 3 asks for equality, so a pixel
    // the mask did not raise to 1 is dropped.
    maskedMaterial->GetSavedProperties().m_Floats[SavedPropertyName(PropertyID("_Stencil"))] = 1.0f;
    maskedMaterial->GetSavedProperties().m_Floats[SavedPropertyName(PropertyID("_StencilComp"))] = kStencilCompareEqual;

    GameObject& cameraObject = AddChild(objects, "Canvas Camera", parent);
    Camera& camera = AttachNewComponent<Camera>(cameraObject, "Camera");
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(
        ColorRGBAf(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f));
    AppendComponents(cameraObject, objects);

    GameObject& canvasObject = AddChild(objects, "UI Canvas", parent);
    AttachRect(canvasObject, Vector2f(0, 0), Vector2f(kAuthoredScreen[0] / 2, kAuthoredScreen[1] / 2),
               Vector2f(kAuthoredScreen[0], kAuthoredScreen[1]));
    auto& canvas = AttachNewComponent<Canvas>(canvasObject, "Canvas");
    canvas.SetRenderMode(Canvas::kScreenOverlay);
    AppendComponents(canvasObject, objects);

    GameObject& panel = AddChild(objects, "Panel", canvasObject.GetTransform());
    AttachRect(panel, Vector2f(0, 0), Vector2f(kPanelOffset[0], kPanelOffset[1]), Vector2f(kPanelSize, kPanelSize));
    // The pivot is the lower left corner, so a quad from (0, 0) of the panel's size covers its
    // rectangle exactly, and the mask has the panel's shape.
    AttachQuad(panel, *material, texture, kPanelColor, 0.0f, 0.0f, kPanelSize).SetMask(true);
    AppendComponents(panel, objects);

    GameObject& masked = AddChild(objects, "Masked", panel.GetTransform());
    AttachRect(masked, Vector2f(0, 0), Vector2f(0, 0), Vector2f(kPanelSize, kPanelSize));
    // The quad has the panel's size but is moved by kMaskedShift both ways; what thereby falls
    // outside the panel fails the stencil test.
    AttachQuad(masked, *maskedMaterial, texture, kMaskedColor, kMaskedShift, kMaskedShift, kPanelSize);
    AppendComponents(masked, objects);

    GameObject& nestedObject = AddChild(objects, "Nested Canvas", canvasObject.GetTransform());
    // Anchor and pivot are the top right corner, so the offsets are negated to move inwards.
    AttachRect(nestedObject, Vector2f(1, 1), Vector2f(-kNestedOffset[0], -kNestedOffset[1]),
               Vector2f(kNestedSize, kNestedSize));
    auto& nested = AttachNewComponent<Canvas>(nestedObject, "Canvas");
    nested.SetRenderMode(Canvas::kScreenOverlay);
    // The quad's vertices have alpha 255, so the fading is left to this canvas alpha.
    nested.SetAlpha(kNestedAlpha);
    // Seen from a top right pivot the rectangle runs from -kNestedSize to 0, hence the negative
    // start.
    AttachQuad(nestedObject, *material, texture, kNestedColor, -kNestedSize, -kNestedSize, kNestedSize);
    AppendComponents(nestedObject, objects);
}
} // namespace CanvasView
