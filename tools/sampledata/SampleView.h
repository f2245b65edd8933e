#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>
#include <vector>

class MonoScript;
class Object;
class Transform;

// The sample view every authored first scene shows: a camera at
// (0, 0, -kCameraDistance) looking down +z at three textured cubes lit by one
// directional light, a particle system of sparks rising from above the
// centre cube that plays from the first frame (drawn as billboards), a
// fountain on the left (stretched billboards) whose drops bounce off an unseen
// floor and, dying, splash into a second system, small cubes thrown off the
// centre cube's faces (mesh particles), and the physics of SamplePhysics.h
// (the centre cube's mesh collider among it). The centre cube faces the camera
// squarely; the side
// cubes stand turned at x = -kSideCubeX and +kSideCubeX. The values are the
// scene's, so that tests can tell what its frame must show. In the game's
// first scene the centre cube turns: its Animation component plays the clip
// "Sample Spin" from the start (a turn about y every kSpinSeconds, bobbing
// up to kSpinBob on the way), whose event half-way round reaches the cube's
// script, and a point beside it leaves a trail as it circles with it.
namespace SampleView
{
// The layer of every object of the view, which is its own world: the view's
// camera draws it, and a level's own camera (the battle's) leaves it out.
constexpr int kLayer = 25;
constexpr const char* kLayerName = "SampleView";
constexpr float kCameraDistance = 6.0f;
constexpr float kFieldOfView = 60.0f;
// The camera's solid background, in bytes.
constexpr uint8_t kBackground[3] = {48, 80, 120};
// The light is turned this far about x: it shines along +z and downwards,
// onto the front face (normal -z) at N.L = cos(pitch) whichever way it turns.
constexpr float kLightPitchDegrees = 60.0f;
constexpr float kLightColor[3] = {1.0f, 0.9f, 0.8f};
constexpr float kLightIntensity = 0.8f;
// The shader's constant light beside the directional one.
constexpr float kFillLight = 0.25f;
// The 4 x 4 texture: its 2 x 2 middle and the ring around it.
constexpr uint8_t kTextureMiddle[4] = {255, 255, 255, 255};
constexpr uint8_t kTextureRing[4] = {90, 60, 40, 255};
constexpr float kCubeSize = 1.0f;
constexpr float kSideCubeX = 2.5f;
// The sparks: where they start, their seed and how many a second.
constexpr float kSparksHeight = 1.0f;
constexpr unsigned kSparksSeed = 1234;
constexpr float kSparksRate = 20.0f;
// The fountain, its splash and the cube's sparks.
constexpr float kFountainX = 1.6f;
constexpr unsigned kFountainSeed = 4321;
constexpr float kFountainRate = 30.0f;
constexpr std::uint16_t kSplashDrops = 3;
constexpr float kCubeSparksRate = 15.0f;
// The fountain's drops bounce off a floor (a static box collider nothing
// draws) whose top lies this high, below the fountain's spout at y = -1.
constexpr float kFloorTop = -1.3f;
constexpr float kFloorThickness = 0.5f;
constexpr float kFloorWidth = 4.0f;
// The particles' start colours, in bytes: the rising sparks, the fountain's
// streaks, the splash and the cube's chips. They show as round spots of this
// many texels a side, blended over what lies behind them.
constexpr uint8_t kSparksColor[3] = {255, 200, 80};
constexpr uint8_t kFountainColor[3] = {120, 180, 255};
constexpr uint8_t kSplashColor[3] = {230, 240, 255};
constexpr uint8_t kCubeSparksColor[3] = {255, 140, 40};
constexpr int kParticleSpotSide = 16;
// The older particle components: embers rising on the right, mirroring the
// fountain, and motes leaving the right cube's corners in turn.
constexpr float kEmbersRate = 25.0f;
constexpr float kMotesRate = 16.0f;
constexpr uint8_t kEmbersColor[3] = {255, 120, 30};
// A point beside the centre cube, turning with it, leaves a trail this wide
// at its head (narrowing to nothing) whose points live this long.
constexpr Vector3f kTrailOffset = Vector3f(0.9f, 0.35f, 0.0f);
constexpr float kTrailWidth = 0.12f;
constexpr float kTrailSeconds = 1.0f;
// The cubes' tints: centre, left, right.
constexpr float kTints[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.3f}, {0.35f, 0.9f, 0.4f}};
// The centre cube plays a short chime when the scene starts, heard by the
// camera's listener: a sine of this pitch, length and peak, fading out, as a
// 16-bit mono WAV decoded on load.
constexpr float kChimeFrequency = 660.0f;
constexpr float kChimeSeconds = 0.4f;
constexpr float kChimePeak = 0.25f;
constexpr int kChimeRate = 44100;
// The chime's filters (on the cube) and the listener's room.
constexpr float kChimeHighPassHz = 120.0f;
constexpr float kChimeLowPassHz = 9000.0f;
constexpr float kChimeWarmth = 0.1f;
constexpr float kChimeChorusWet = 0.15f;
constexpr unsigned int kChimeEchoMs = 180;
constexpr float kChimeEchoDecay = 0.35f;
constexpr float kChimeEchoWet = 0.4f;
constexpr int kSampleReverbPreset = 3;
// The room's 3D reverb around the scene's centre: the camera stands inside its
// full-strength sphere, and it fades out over the next few units.
constexpr int kSampleZonePreset = 5;
constexpr float kSampleZoneFullStrength = 12.0f;
constexpr float kSampleZoneFade = 6.0f;

constexpr float kSpinSeconds = 4.0f;
constexpr float kSpinBob = 0.2f;
// The clip's event half-way round calls this method of the cube's scripts.
constexpr const char* kSpinHalfWayMethod = "OnSpinHalfWay";

// Appends the view's assets and game objects to `objects`; its game objects
// are children of `parent` (so that they live as long as it does) or roots
// for null. With a spin listener the centre cube plays the spin clip and
// carries the listener's script; without one it stands still (the clip is
// there all the same). The chime plays on awake unless the scene's own
// script starts it (chimeOnAwake false: the game's first scene, whose sample
// behaviour plays it only while the player's effects switch is on). Runs in
// the authoring engine.
void Add(std::vector<Object*>& objects, Transform* parent, MonoScript* spinListener = nullptr,
         MonoScript* chimeFilter = nullptr, bool chimeOnAwake = true);
} // namespace SampleView
