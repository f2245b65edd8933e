#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

class Object;

// The subsystems the start-up and shutdown steps call, in one table the
// application builds (each subsystem adding its own entries) and hands over
// once, in the lifecycle's link. Entries whose code exists default to it; the
// others are null unless the table fills them, and a null entry's step is
// skipped.
struct EngineLifecycleHooks
{
    // The generated list of class registration stubs of the build.
    void (*registerUsedClasses)() = nullptr;
    void (*createRenderTexturePool)() = nullptr;
    void (*createScreenManager)() = nullptr;
    void (*createGUIManager)() = nullptr;
    void (*createJobScheduler)();
    void (*initPrismal)() = nullptr;

    // Waits for the graphics device to finish rendering; null while no device exists.
    void (*finishRendering)() = nullptr;
    void (*flushTextMeshCache)() = nullptr;
    void (*clearMessageIdList)();
    // Releases the shader-language part of the default error shader.
    void (*releaseErrorShader)() = nullptr;
    void (*cleanupPrismal)() = nullptr;
    void (*destroyRenderTexturePool)() = nullptr;
    void (*destroyGUIManager)() = nullptr;
    void (*destroyJobScheduler)();
    // The object model's static tables: the instance-ID map and the class tables.
    void (*cleanupObjectModelTables)();
    void (*destroyScreenManager)();
    void (*clearLogHandlers)();

    // Inside the deletion of every object (registry locked); null entries are skipped.
    void (*releaseAllTemporaryRenderTextures)() = nullptr;
    void (*resetShaderGlobalState)() = nullptr;
    void (*materialsDropPropertySheets)() = nullptr;
    void (*waitForScreenshotThread)() = nullptr;

    EngineLifecycleHooks();
};

// The start-up's and shutdown's link to the subsystems (ServiceLink.h), made
// by the application before start-up and ended after shutdown; without one
// the steps run the table's defaults. Tests make their own.
using EngineLifecycleLink = ServiceLink<EngineLifecycleHooks>;

inline const EngineLifecycleHooks& GetEngineLifecycleHooks()
{
    return EngineLifecycleLink::Current();
}

// The engine's release string, printed at start-up.
const char* GetEngineReleaseString();

// Brings the object world up before graphics exist; always true.
bool InitializeEngineNoGraphics();
// Once the graphics device exists; does its work only on the first call
// after start-up (or after CleanupEngine); always true.
bool InitializeEngineGraphics();
// The last engine step at shutdown: afterwards no object, class or manager exists.
void CleanupEngine();
// Deletes every object: game objects with their hierarchies first, then the
// other objects, then the managers from the last slot down, PlayerSettings last.
void CleanupAllObjects();

// The fallback shader fetched from the built-in resources at start-up; null when absent.
Object* GetDefaultErrorShader();
