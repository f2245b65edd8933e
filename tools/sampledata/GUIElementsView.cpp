/*
 * Builds a small scene of a camera, an image and a text for the GUI layer to draw. Add creates the
 * shared texture first, then each game object through AddScreenObject, attaches and sets its
 * component, and finally lists the object's components. Everything lands in `objects`, which is
 * the caller's list of what to write.
 */
#include "tools/sampledata/GUIElementsView.h"

#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Transform.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

#include <cstring>

namespace GUIElementsView
{
namespace
{
constexpr int kTextureSide = 4;
// Middle centre, and the lines centred.
constexpr int kMiddleCenterAnchor = 4;
// Plain numbers for the text's setters; they set how lines stand to each other, apart from the
// anchor.
constexpr int kCenterAlignment = 1;

Texture2D& AddTexture(std::vector<Object*>& objects)
{
    auto& texture = *static_cast<Texture2D*>(ProduceByClassName("Texture2D"));
    objects.push_back(&texture);
    texture.SetName("GUI Texture Tile");
    // No mip levels, and point filtering below, so the drawn pixels keep exactly the one colour.
    texture.InitTextureData(kTextureSide, kTextureSide, RGBA32, 0, 1, 0);
    const uint8_t pixel[4] = {kTextureColor[0], kTextureColor[1], kTextureColor[2], 255};
    for (int i = 0; i < kTextureSide * kTextureSide; ++i)
        std::memcpy(texture.GetRawImageData() + 4 * i, pixel, sizeof(pixel));
    texture.SetFilterMode(kFilterPoint);
    return texture;
}

// The position is in fractions of the screen for GUI elements, not in world units; z stays 0.
GameObject& AddScreenObject(std::vector<Object*>& objects, const char* name, Transform* parent, const float position[2])
{
    GameObject& gameObject = *AddGameObject(objects, name);
    Transform& transform = *gameObject.GetTransform();
    if (parent != nullptr)
        transform.SetParent(parent, kSetParentDefault);
    // Set after the parent, so the position counts as local to it.
    transform.SetLocalPosition(Vector3f(position[0], position[1], 0.0f));
    return gameObject;
}
} // namespace

void Add(std::vector<Object*>& objects, Transform* parent)
{
    Texture2D& texture = AddTexture(objects);

    const float origin[2] = {0.0f, 0.0f};
    GameObject& cameraObject = AddScreenObject(objects, "GUI Camera", parent, origin);
    Camera& camera = AttachNewComponent<Camera>(cameraObject, "Camera");
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(
        ColorRGBAf(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f));
    AttachNewComponent<GUILayer>(cameraObject, "GUILayer");
    // Lists the components attached so far, so it must follow the last attachment and run once for
    // each object.
    AppendComponents(cameraObject, objects);

    GameObject& imageObject = AddScreenObject(objects, "GUI Texture", parent, kTexturePosition);
    // A scale of 0 takes away the part of the size that depends on the screen, leaving 16 x 16
    // pixels from the inset.
    imageObject.GetTransform()->SetLocalScale(Vector3f(0.0f, 0.0f, 0.0f));
    auto& image = AttachNewComponent<GUITexture>(imageObject, "GUITexture");
    image.SetTexture(&texture);
    image.SetPixelInset(Rectf(kTextureInset[0], kTextureInset[1], kTextureInset[2], kTextureInset[3]));
    AppendComponents(imageObject, objects);

    GameObject& textObject = AddScreenObject(objects, "GUI Text", parent, kTextPosition);
    auto& text = AttachNewComponent<GUIText>(textObject, "GUIText");
    text.SetText(kText);
    text.SetAnchor(kMiddleCenterAnchor);
    text.SetAlignment(kCenterAlignment);
    AppendComponents(textObject, objects);
}
} // namespace GUIElementsView
