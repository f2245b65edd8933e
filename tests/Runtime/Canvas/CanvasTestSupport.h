#pragma once

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/foundation/math/Rectf.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class Material;
class Shader;

// A screen of the size a test chooses.
class CanvasTestScreen final : public ScreenManager
{
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    int width = 1024;
    int height = 768;
};

// Counts the dimension-change and removal messages its object receives.
class DimensionsProbe final : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(DimensionsProbe, Component, 229, false)

public:
    DimensionsProbe(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass();

    int dimensionChanges = 0;
    int removals = 0;
};

// Stands where the sprite renderer's class ID is, for the rect transform's fit.
class SpriteRendererProbe final : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(SpriteRendererProbe, Component, 212, false)

public:
    SpriteRendererProbe(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
};

// The GUI elements' world with the canvas classes, the probes and a
// 1024 x 768 screen.
class CanvasFixture : public GUIElementsFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterExtraClasses() override;

    // A game object with a transform (and a rect transform) under the parent.
    GameObject* NewUIObject(const char* name, GameObject* parent, bool withRect = true);
    Canvas* NewCanvas(const char* name, GameObject* parent, int renderMode, float z = 0.0f);
    // A renderer of one quad covering the rectangle in its object's space.
    UIRenderer* NewQuad(const char* name, GameObject* parent, const Rectf& rect, Material* material,
                        ColorRGBA32 vertexColor = ColorRGBA32(255, 255, 255, 255));
    Material* NewMaterial(const std::string& shaderText);
    Material* NewMaterial() { return NewMaterial(PlainShaderText("Canvas/Test")); }

    CanvasTestScreen screen;
    // The sprite renderers the rect transforms read; none unless a test links them.
    std::optional<RectTransformSpriteLink> spriteLink;
};

// The four corners of the rectangle, counter-clockwise from the lower left.
std::vector<CanvasVertex> QuadVertices(const Rectf& rect, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255));
