#pragma once

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/BitField.h"

#include <cstddef>
#include <cstdint>

class ParticleSystem;
struct ParticleSystemSettings;

// The modules besides the initial, emission, shape and sub-emitter ones:
// their fields, defaults, stored forms and the clamps run after every load,
// what the motion modules do to the particles in a step, in the closed form
// and to the estimated bounds, what the drawing-only modules (size, colour,
// sheet) give the render data, and the wind. The collision module has a
// header of its own.
//
// Every per-particle random value comes from a Rand seeded with the
// particle's seed plus the module's salt, so a particle keeps its values.

// The drawn size over the particle's age (the stored size never changes).
class SizeModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0x8D2C8431u;
    SizeModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SizeModule"; }
    // Multiplies the draw sizes of [first, end) by the curve, never below 0.
    void UpdateSizes(const ParticleArrays& particles, float* sizes, std::size_t first, std::size_t end);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
    MinMaxCurve curve;
};

// A rotation speed over the particle's age.
class RotationModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0x6AED452Eu;
    RotationModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "RotationModule"; }
    // Adds to the step's rotation speed of [first, end) (when the particles carry one).
    void Update(ParticleArrays& particles, std::size_t first, std::size_t end);
    // Adds the whole rotation gathered since birth to every particle.
    void UpdateClosedForm(ParticleArrays& particles);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
    MinMaxCurve curve;
};

// A tint over the particle's age, applied to the drawn colour (the stored
// colour never changes).
class ColorModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0x591BC05Cu;
    ColorModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ColorModule"; }
    // Multiplies the draw colours of [first, end) by the gradient.
    void UpdateColors(const ParticleArrays& particles, ColorRGBA32* colors, std::size_t first, std::size_t end) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
    }
    MinMaxGradient gradient;
};

// Steps the drawn particles through the tiles of a texture sheet: one frame
// position in [0, 1) along the tiles per particle, over its age.
class UVModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kCurveSalt = 0x13740583u;
    static constexpr std::uint32_t kRowSalt = 0xAF502044u;
    UVModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "UVModule"; }
    void CheckConsistency();
    void GetTileCounts(int& x, int& y) const
    {
        x = tilesX;
        y = tilesY;
    }
    // Writes the sheet frames of [first, end).
    void UpdateSheetFrames(const ParticleArrays& particles, float* frames, std::size_t first, std::size_t end);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
    MinMaxCurve frameOverTime;
    std::int32_t tilesX = 1;
    std::int32_t tilesY = 1;
    std::int32_t animationType = 0;
    std::int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};

// A velocity added for one step at a time, per axis over the particle's age,
// in the system's axes or in world axes.
class VelocityModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0xE0FBD834u;
    VelocityModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "VelocityModule"; }
    // Adds to the frame velocity of [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                ParticleArrays& particles, std::size_t first, std::size_t end);
    // Adds the displacement gathered since birth and the current velocity to every particle.
    void UpdateClosedForm(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                          ParticleArrays& particles);
    // The box of the displacement within lifetime seconds; world-space
    // velocities are turned by the inverse of localToWorld.
    void CalculateBounds(const Matrix4x4f& localToWorld, float lifetime, Vector3f& boundsMin,
                         Vector3f& boundsMax) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
};

// An acceleration per axis over the particle's age, in the system's axes or
// in world axes; its random values are the particle's own or drawn afresh in
// every step.
class ForceModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0x12460F3Bu;
    ForceModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ForceModule"; }
    // Adds force × dt to the velocity of [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                ParticleArrays& particles, std::size_t first, std::size_t end, float dt);
    // Adds the velocity and displacement the force gave since birth to every particle.
    void UpdateClosedForm(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                          ParticleArrays& particles);
    // The box of the displacement within lifetime seconds; a world-space
    // force's box is turned by the inverse of localToWorld.
    void CalculateBounds(const Matrix4x4f& localToWorld, float lifetime, Vector3f& boundsMin,
                         Vector3f& boundsMax) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    Rand random;
};

// Pushes particles by the scene's wind sources: a snapshot of them taken in
// each update's preparation, read by every step of the update.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ExternalForcesModule"; }
    // The wind records of every active source at the wind's time (main thread).
    void PrepareWind(ParticleSystemUpdateState& state) const;
    static void ReleaseWind(ParticleSystemUpdateState& state);
    // Adds the records' pushes to the velocities of [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                ParticleArrays& particles, std::size_t first, std::size_t end, float dt) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
    float multiplier = 1.0f;
};

// A limit on the speed, or on each velocity component, over the particle's
// age; dampen is the share of an excess taken off in one step.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0x13371337u;
    ClampVelocityModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ClampVelocityModule"; }
    void CheckConsistency();
    // Limits the velocities of [first, end), the step's frame velocity included.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                ParticleArrays& particles, std::size_t first, std::size_t end);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        // Stored with separateAxis first, unlike the fields' order in memory.
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }
    MinMaxCurve x, y, z, magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;
};

// The drawn size over the particle's speed mapped through range.
class SizeBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0xF3857F6Fu;
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    void CheckConsistency();
    void UpdateSizes(const ParticleArrays& particles, float* sizes, std::size_t first, std::size_t end);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range");
    }
    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);
};

// A rotation speed over the particle's speed mapped through range.
class RotationBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0xDEC4AEA1u;
    RotationBySpeedModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    void CheckConsistency();
    void Update(ParticleArrays& particles, std::size_t first, std::size_t end);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range");
    }
    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);
};

// A tint over the particle's speed mapped through range, applied to the
// drawn colour.
class ColorBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr std::uint32_t kRandomSalt = 0x40EB95E4u;
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    void CheckConsistency();
    void UpdateColors(const ParticleArrays& particles, ColorRGBA32* colors, std::size_t first, std::size_t end) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range");
    }
    MinMaxGradient gradient;
    Vector2f range = Vector2f(0.0f, 1.0f);
};

