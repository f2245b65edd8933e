#pragma once

#include "Runtime/foundation/math/Rectf.h"

#include <vector>

class SettingsGraphicsServices;
struct RenderSurfaceBase;

// The renderer base's, the culling scene's, the LOD groups' and the lightmap
// settings' classes and hooks in the player: the classes registered with the
// player's classes, the frame steps, the quality levels' LOD settings and the
// level loader's lightmap merge and lightmap-index shift connected at module
// install.
void RegisterRenderingClasses();
void InstallRenderingModule();
// Script behaviours with OnRenderObject join the render manager's list
// (an entry of the table the application links script behaviours with).
struct MonoBehaviourHooks;
void AddRenderObjectList(MonoBehaviourHooks& hooks);
// The settings' graphics answers of the player (SettingsGraphicsLink): the
// device's, and the LOD group manager's once it exists.
SettingsGraphicsServices& RenderingSettingsGraphics();

// The screen cameras' instance IDs in render order, and one pass over them,
// for the screenshot capture; empty and nothing before the render manager.
std::vector<int> ScreenCameraInstanceIDs();
void RenderScreenCamerasOnce();
// The render manager's window rectangle; empty before the render manager.
Rectf ScreenWindowRect();
// The shell is about to destroy these surfaces: cameras drawing into them go
// back to the device's default targets.
void ReleaseCamerasOfSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
