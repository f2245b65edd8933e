#pragma once

// The steps of the frame that belong to subsystems the player core does not
// hold (textures, rendering, text and GUI, particles, loading, the screen
// manager, the managed runtime, the platform queues). Each subsystem fills its
// entries when it starts; an empty entry is skipped, so the loop runs with
// every one of them absent. Main thread only.
struct PlayerLoopSubsystems
{
    // Screen manager.
    void (*getScreenSize)(int* width, int* height) = nullptr;
    void (*setCursorInside)(bool inside) = nullptr;
    void (*setCursorLock)(bool locked) = nullptr;
    void (*showCursor)(bool shown) = nullptr;
    void (*applyPendingResolution)() = nullptr;
    // The deferred platform events: display list changed, banner clicked, banner loaded, interstitial loaded.
    void (*deliverPlatformEvents)() = nullptr;

    // Textures, shaders and materials.
    void (*updateProceduralTextures)() = nullptr;
    void (*collectTemporaryRenderTextures)(int frameThreshold) = nullptr;
    void (*shaderEndOfFrame)() = nullptr;

    // Loading.
    void (*updateStreamedLevels)() = nullptr;
    void (*updatePreloading)() = nullptr;
    void (*stopPreloadManager)() = nullptr;

    // Rendering.
    void (*updateChangedRenderers)() = nullptr;
    void (*updateAllRenderers)() = nullptr;
    void (*updateSkinnedMeshes)() = nullptr;
    void (*renderOffscreenCameras)() = nullptr;
    void (*renderCameras)() = nullptr;
    void (*rendererSceneEndOfFrame)() = nullptr;

    // Text and GUI.
    void (*expireTextMeshes)(int unusedFrames) = nullptr;
    void (*processGUIInputEvents)() = nullptr;
    // Whether the GUI used the mouse in its input pass.
    bool (*guiUsedMouse)() = nullptr;
    void (*guiRepaint)() = nullptr;
    void (*clearGUIInputEvents)() = nullptr;

    // Particles.
    void (*beginParticleUpdate)() = nullptr;
    void (*updateLegacyParticleEmitters)() = nullptr;
    void (*endParticleUpdate)() = nullptr;

    // Build settings: whether scripts get mouse events.
    bool (*usesMouseEvents)() = nullptr;
    // Managed runtime: the static SendMouseEvents.DoSendMouseEvents with its two integers.
    void (*sendMouseEventsToScripts)(int guiUsedMouse, int mouseEventsAllowed) = nullptr;

    // The platform layer's queues.
    void (*deliverScriptMessages)() = nullptr;
    // At most one callback per call.
    void (*deliverGameCenterCallback)() = nullptr;
};

PlayerLoopSubsystems& GetPlayerLoopSubsystems();
// Every entry back to empty.
void ResetPlayerLoopSubsystems();
