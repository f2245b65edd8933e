/*
 * Gives the screenshot capture a working pixel read and an otherwise empty scene when no engine
 * service is linked. The camera and texture lists are empty and the existence checks fail, so
 * loops over them do no work. The setters discard their values, so a getter's answer does not
 * change after a set. Only readbackImage touches GL, and it needs a current context on the calling
 * thread.
 */
#include "Classes/Engine/ScreenshotEngineServices.h"
#include "Classes/Engine/ShellEngineServices.h"

#include "Runtime/foundation/files/ApplicationFolders.h"

#include <GLES3/gl3.h>

namespace
{
// The anisotropic limits' range of the texture settings.
constexpr int kDefaultAnisoMinimum = 1;
constexpr int kDefaultAnisoMaximum = 16;

ScreenshotEngineServices s_EngineDefaults;
} // namespace

Rectf ScreenshotEngineServices::windowRect()
{
    return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

bool ScreenshotEngineServices::readbackImage(int x, int y, int width, int height, uint8_t* rgba)
{
    // Empty or negative sizes and a null buffer are refused before any GL state changes.
    if (width <= 0 || height <= 0 || rgba == nullptr)
        return false;
    // Leftover errors of earlier calls must not be taken for the read's.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Rows must follow each other without padding to fit width * height * 4 bytes; an alignment of
    // 8 would stretch the 12-byte rows of a 3-pixel-wide image to 16. The setting stays in the
    // context after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The error flags were drained above, so an error found here belongs to the two calls just
    // made.
    return glGetError() == GL_NO_ERROR;
}

std::vector<int> ScreenshotEngineServices::onScreenCameras()
{
    return {};
}

bool ScreenshotEngineServices::cameraExists(int)
{
    return false;
}

Rectf ScreenshotEngineServices::cameraNormalizedViewport(int)
{
    return Rectf(0.0f, 0.0f, 1.0f, 1.0f);
}

void ScreenshotEngineServices::setCameraNormalizedViewport(int, const Rectf&) {}

void ScreenshotEngineServices::resetCameraProjection(int) {}

Rectf ScreenshotEngineServices::cameraPixelRect(int)
{
    return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

bool ScreenshotEngineServices::cameraIsOrthographic(int)
{
    return false;
}

Matrix4x4f ScreenshotEngineServices::cameraProjectionMatrix(int)
{
    Matrix4x4f identity;
    // In a 4 x 4 matrix stored as 16 values the diagonal sits at 0, 5, 10 and 15, the multiples of
    // 5.
    for (int i = 0; i < 16; ++i)
        identity[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return identity;
}

void ScreenshotEngineServices::setCameraProjectionMatrix(int, const Matrix4x4f&) {}

std::vector<int> ScreenshotEngineServices::liveTextures()
{
    return {};
}

bool ScreenshotEngineServices::textureExists(int)
{
    return false;
}

float ScreenshotEngineServices::textureMipBias(int)
{
    return 0.0f;
}

void ScreenshotEngineServices::setTextureMipBias(int, float) {}

bool ScreenshotEngineServices::textureHasMipMap(int)
{
    return false;
}

void ScreenshotEngineServices::applyTextureSettings(int) {}

void ScreenshotEngineServices::getAnisoLimits(int* minimum, int* maximum)
{
    *minimum = kDefaultAnisoMinimum;
    *maximum = kDefaultAnisoMaximum;
}

void ScreenshotEngineServices::setAnisoLimits(int, int) {}

void ScreenshotEngineServices::renderCameras() {}

void ScreenshotEngineServices::repaintGUI() {}

std::string ScreenshotEngineServices::documentsFolder()
{
    return GetPersistentDataPath();
}

ScreenshotEngineServices& GetScreenshotEngineServices()
{
    ScreenshotEngineServices* linked = GetShellEngineServices().screenshotEngine;
    return linked != nullptr ? *linked : s_EngineDefaults;
}
