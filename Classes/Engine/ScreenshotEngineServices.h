#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"

#include <cstdint>
#include <string>
#include <vector>

// What the screenshot capture needs of the engine: the render manager's
// window and cameras, the live textures, the anisotropic limits, the GUI
// repaint and the graphics device's read-back. Cameras and textures are named
// by instance ID, so that one destroyed during a capture is simply skipped.
// The defaults answer as an engine without cameras or textures whose device
// reads the bound GL framebuffer; the window rectangle is empty until set.
class ScreenshotEngineServices
{
public:
    virtual ~ScreenshotEngineServices() = default;

    virtual Rectf windowRect();
    // Reads (x, y, width, height) of the current framebuffer as 32-bit RGBA,
    // rows bottom first, into rgba (width * height * 4 bytes).
    virtual bool readbackImage(int x, int y, int width, int height, uint8_t* rgba);

    virtual std::vector<int> onScreenCameras();
    virtual bool cameraExists(int instanceID);
    virtual Rectf cameraNormalizedViewport(int instanceID);
    // Sets the viewport and re-applies the derived aspect.
    virtual void setCameraNormalizedViewport(int instanceID, const Rectf& viewport);
    // Marks the projection as derived from the camera's settings and dirty.
    virtual void resetCameraProjection(int instanceID);
    virtual Rectf cameraPixelRect(int instanceID);
    virtual bool cameraIsOrthographic(int instanceID);
    // Rebuilt when dirty and derived.
    virtual Matrix4x4f cameraProjectionMatrix(int instanceID);
    // An explicit projection; marks the world-to-clip matrix dirty.
    virtual void setCameraProjectionMatrix(int instanceID, const Matrix4x4f& projection);

    // Every live object of the texture class or a class derived from it.
    virtual std::vector<int> liveTextures();
    virtual bool textureExists(int instanceID);
    virtual float textureMipBias(int instanceID);
    virtual void setTextureMipBias(int instanceID, float bias);
    virtual bool textureHasMipMap(int instanceID);
    // Applies filter, anisotropy and mip bias to the device texture.
    virtual void applyTextureSettings(int instanceID);

    virtual void getAnisoLimits(int* minimum, int* maximum);
    virtual void setAnisoLimits(int minimum, int maximum);

    // Renders every on-screen camera once.
    virtual void renderCameras();
    // Lets the immediate-mode GUI repaint over the cameras' image.
    virtual void repaintGUI();

    // The folder screenshot files go to.
    virtual std::string documentsFolder();
};

// The shell engine link's (ShellEngineServices.h), or the defaults.
ScreenshotEngineServices& GetScreenshotEngineServices();
