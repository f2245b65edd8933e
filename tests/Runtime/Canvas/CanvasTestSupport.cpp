/*
 * Builds the scene that the canvas tests run in: registers the canvas classes and two probe
 * components, installs a screen whose size a test can change, and makes canvases and quads
 * attached to game objects. Class registration comes through a hook of the base fixture, while
 * setup and teardown wrap the base versions. The builders stack: a canvas or a quad starts as a UI
 * object under a parent, then gets its component and its data. Teardown destroys the scene from
 * its roots while the manager and the screen are still in place.
 */
#include "tests/Runtime/Canvas/CanvasTestSupport.h"

#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <vector>

namespace
{
void CountDimensionChange(Object* receiver, int, MessageData&)
{
    // The cast relies on the registration below, which ties this callback to the probe's own class
    // ID.
    ++static_cast<DimensionsProbe*>(receiver)->dimensionChanges;
}

void CountRemoval(Object* receiver, int, MessageData&)
{
    ++static_cast<DimensionsProbe*>(receiver)->removals;
}
} // namespace

void DimensionsProbe::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnRectTransformDimensionsChange, &CountDimensionChange, 0);
    MessageHandler::RegisterMessageCallback(kClassID, kOnRectTransformRemoved, &CountRemoval, 0);
}

void CanvasFixture::RegisterExtraClasses()
{
    UIRenderer::ClassRegistrationStub();
    RectTransform::ClassRegistrationStub();
    Canvas::ClassRegistrationStub();
    Object::RegisterClassCallbacks(DimensionsProbe::kClassID, &DimensionsProbe::RegisterClass,
                                   &DimensionsProbe::InitializeClass, nullptr, nullptr);
    // This probe has no class initializer because it listens to no messages; its class ID is all a
    // test needs.
    Object::RegisterClassCallbacks(SpriteRendererProbe::kClassID, &SpriteRendererProbe::RegisterClass, nullptr,
                                   nullptr, nullptr);
}

void CanvasFixture::SetUp()
{
    GUIElementsFixture::SetUp();
    SetScreenManager(&screen);
}

void CanvasFixture::TearDown()
{
    // The scene goes as the engine destroys a hierarchy, deactivated first: a canvas leaves its
    // manager while the transforms above it still stand (deleted in registry order, they may not).
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
    // Instance IDs are kept instead of pointers, since destroying one hierarchy may delete objects
    // found earlier. Each ID is looked up again below and skipped if its object is gone.
    std::vector<int> roots;
    for (Object* object : gameObjects)
    {
        Transform* transform = static_cast<GameObject*>(object)->GetTransform();
        // An object without a transform has no parent to go with, so it counts as a root and is
        // destroyed by itself.
        if (transform == nullptr || transform->GetParent() == nullptr)
            roots.push_back(object->GetInstanceID());
    }
    for (int root : roots)
        if (auto* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(root)))
            DestroyGameObjectHierarchy(*gameObject);
    GUIElementsFixture::TearDown();
    // The screen is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture dies. It stays set through the base teardown.
    SetScreenManager(nullptr);
    spriteLink.reset();
}

GameObject* CanvasFixture::NewUIObject(const char* name, GameObject* parent, bool withRect)
{
    GameObject* gameObject = NewGameObject(name);
    // Parenting comes before the rect transform and any later component, so these are added to an
    // object already in its place in the hierarchy.
    if (parent != nullptr)
        gameObject->GetTransform()->SetParent(parent->GetTransform(), kSetParentDefault);
    // NewQuad passes false here, so its objects keep a plain transform and the vertices alone give
    // the quad's extent.
    if (withRect)
        AddTo<RectTransform>(*gameObject);
    return gameObject;
}

Canvas* CanvasFixture::NewCanvas(const char* name, GameObject* parent, int renderMode, float z)
{
    GameObject* gameObject = NewUIObject(name, parent);
    gameObject->GetTransform()->SetLocalPosition(Vector3f(0, 0, z));
    Canvas* canvas = AddTo<Canvas>(*gameObject);
    canvas->SetRenderMode(renderMode);
    // The render mode decides the fit to the screen and the sort.
    canvas->FitOverlayToScreen();
    return canvas;
}

UIRenderer* CanvasFixture::NewQuad(const char* name, GameObject* parent, const Rectf& rect, Material* material,
                                   ColorRGBA32 vertexColor)
{
    GameObject* gameObject = NewUIObject(name, parent, false);
    UIRenderer* renderer = AddTo<UIRenderer>(*gameObject);
    const std::vector<CanvasVertex> quad = QuadVertices(rect, vertexColor);
    renderer->SetVertices(quad.data(), int(quad.size()));
    renderer->SetMaterial(material, nullptr);
    return renderer;
}

Material* CanvasFixture::NewMaterial(const std::string& shaderText)
{
    Shader* shader = world.NewShader(shaderText);
    return Material::CreateMaterial(shader, 0);
}

std::vector<CanvasVertex> QuadVertices(const Rectf& rect, ColorRGBA32 color)
{
    // Rectf(20, 0, 10, 10) gives corners from (20, 0) to (30, 10), with texture coordinates
    // running from 0 to 1 across it.
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    return {CanvasVertex{Vector3f(x0, y0, 0), color, Vector2f(0, 0)},
            CanvasVertex{Vector3f(x1, y0, 0), color, Vector2f(1, 0)},
            CanvasVertex{Vector3f(x1, y1, 0), color, Vector2f(1, 1)},
            CanvasVertex{Vector3f(x0, y1, 0), color, Vector2f(0, 1)}};
}
