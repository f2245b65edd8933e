#pragma once

#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/GUIElements/DrawGUITexture.h"
#include "Runtime/GUIElements/GUIElement.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/textures/Texture.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Font;
class GameObject;
class GUILayer;

// A streaming buffer that keeps every chunk it is asked to draw, with the
// device's view, projection and GUI clip texture matrix at that moment. It
// can refuse chunks.
class RecordingDynamicVBO final : public DynamicVBO
{
public:
    struct Draw
    {
        uint32_t channelMask = 0;
        std::vector<GUITextureVertex> vertices;
        std::vector<uint16_t> indices;
        Matrix4x4f view;
        Matrix4x4f projection;
        Matrix4x4f clipMatrix;
    };

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;

    bool refuse = false;
    int chunksAsked = 0;
    std::vector<Draw> draws;

private:
    std::vector<GUITextureVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_ReleasedVertices = 0;
    uint32_t m_ReleasedIndices = 0;
};

// A 2D texture whose data size, device size, mip maps, size support and UV
// scale a test chooses.
class GUITestTexture final : public Texture
{
    NEXIL_DECLARE_OBJECT_CLASS(GUITestTexture, Texture, 228, false)

public:
    GUITestTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    int GetDimension() const override { return 2; }
    bool CopyImageInto(ImageRef&, int) override { return false; }
    int GetSourceWidth() const override { return dataWidth; }
    int GetSourceHeight() const override { return dataHeight; }
    bool CanUseNonPowerOfTwoSize() const override { return anySizeUsable; }
    int GetGLWidth() const override { return deviceWidth > 0 ? deviceWidth : dataWidth; }
    int GetGLHeight() const override { return deviceHeight > 0 ? deviceHeight : dataHeight; }
    bool HasMipLevels() const override { return mipMaps; }
    int GetMipLevelCount() const override { return mipMaps ? 4 : 1; }
    void ReleaseFromDevice(bool) override {}
    void RestoreOnDevice() override {}

    void SetUVScale(float x, float y)
    {
        m_UVScaleX = x;
        m_UVScaleY = y;
    }

    int dataWidth = 64;
    int dataHeight = 64;
    int deviceWidth = 0;
    int deviceHeight = 0;
    bool anySizeUsable = true;
    bool mipMaps = false;
};

// A GUI element with a rect a test chooses; it notes every draw in a journal
// shared by all probes.
class ProbeGUIElement final : public GUIElement
{
    NEXIL_DECLARE_OBJECT_CLASS(ProbeGUIElement, GUIElement, 227, false)

public:
    ProbeGUIElement(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    void RenderGUIElement(const Rectf& cameraRect) override
    {
        Journal().push_back(name);
        lastCameraRect = cameraRect;
    }
    Rectf GetScreenRect(const Rectf&) override { return rect; }

    static std::vector<std::string>& Journal();

    std::string name;
    Rectf rect{0, 0, 0, 0};
    Rectf lastCameraRect{0, 0, 0, 0};
};

// A text generator that lays out nothing: every text it is asked for is one
// box of the chosen size with one glyph quad, and it notes the requests and,
// for every draw, the device's matrices.
class FakeTextGenerator
{
public:
    struct Request
    {
        std::string text;
        Font* font = nullptr;
        int anchor = 0, alignment = 0;
        float wrapWidth = 0, tabSize = 0, lineSpacing = 0;
        bool richText = false, pixelCorrect = false;
        ColorRGBA32 color;
        int fontSize = 0, fontStyle = 0;
    };
    struct Draw
    {
        Matrix4x4f view;
        Matrix4x4f projection;
    };

    void Install();
    void Uninstall();

    float width = 40.0f;
    float height = 10.0f;
    // A text of which the generator makes no mesh.
    bool withoutMesh = false;
    std::vector<Request> requests;
    std::vector<Draw> draws;
    int flushes = 0;
    // The quad's corners in the generator's units: (0, 0), (width, height).
    std::vector<Vector3f> corners;

    // What the last request returned.
    GeneratedTextMesh text;

    static FakeTextGenerator* Current();

private:
    TextMeshGeneration m_Previous;
};

// The object model with the scene classes, a camera, the GUI layer and its
// elements, fonts, textures, shaders and materials on a recording device,
// a message handler and a render manager with a 1024 x 768 window.
class GUIElementsFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Fixtures that stand on more classes register them here.
    virtual void RegisterExtraClasses() {}
    // The device the world runs on: the recording one with its streaming buffer.
    virtual GfxDevice& TestDevice();

    // A new active game object with a transform at the position.
    GameObject* NewGameObject(const char* name, const Vector3f& position = Vector3f(0, 0, 0), int layer = 0);
    // A camera covering the window with a GUI layer, on its own game object.
    Camera* NewCameraWithLayer(GUILayer** layer = nullptr);
    ProbeGUIElement* NewProbe(const char* name, const Rectf& rect, float depth = 0.0f, int layer = 0);
    template <class T> T* AddTo(GameObject& gameObject);

    // Writes the shaders as the built-in resources under their names and opens them.
    void InstallBuiltinShaders(const std::vector<std::pair<const char*, std::string>>& shaders);
    // Writes a font as the only built-in resource "Arial.ttf" (shaders
    // installed before are no longer found) and loads it.
    Font* InstallBuiltinFont();
    // A shader whose one fixed-function pass the recording device runs.
    static std::string PlainShaderText(const char* name);

    FakeShaderDevice device;
    RecordingDynamicVBO vbo;
    MaterialWorld world;
};

template <class T> T* GUIElementsFixture::AddTo(GameObject& gameObject)
{
    return static_cast<T*>(AddComponentForTest(gameObject, T::kClassID));
}

Component* AddComponentForTest(GameObject& gameObject, int classID);

// All sixteen values equal.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b);
// Where the matrix takes the point.
Vector3f Transformed(const Matrix4x4f& matrix, const Vector3f& point);
