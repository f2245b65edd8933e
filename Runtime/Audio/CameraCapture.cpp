/*
 * Keeps one process-wide copy of the camera services; setting new ones hands back the old for the
 * caller to restore.
 */
#include "Runtime/Audio/CameraCapture.h"

namespace
{
CameraCaptureServices g_CameraServices;
} // namespace

CameraCaptureServices SetCameraCaptureServices(const CameraCaptureServices& services)
{
    const CameraCaptureServices previous = g_CameraServices;
    g_CameraServices = services;
    return previous;
}

const CameraCaptureServices& GetCameraCaptureServices()
{
    return g_CameraServices;
}
