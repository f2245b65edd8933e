#pragma once

#include "Classes/App/ScreenshotTextureServices.h"

// The screenshot's camera entries answered by the engine's cameras, named by
// instance ID: a super-sized capture offsets each camera's projection by a
// fraction of a pixel per pass and puts the viewport and the derived
// projection back afterwards. A camera destroyed meanwhile is not found, and
// its entries answer the defaults.
class ScreenshotCameraServices : public ScreenshotTextureServices
{
public:
    bool cameraExists(int instanceID) override;
    Rectf cameraNormalizedViewport(int instanceID) override;
    void setCameraNormalizedViewport(int instanceID, const Rectf& viewport) override;
    void resetCameraProjection(int instanceID) override;
    Rectf cameraPixelRect(int instanceID) override;
    bool cameraIsOrthographic(int instanceID) override;
    Matrix4x4f cameraProjectionMatrix(int instanceID) override;
    void setCameraProjectionMatrix(int instanceID, const Matrix4x4f& projection) override;
};
