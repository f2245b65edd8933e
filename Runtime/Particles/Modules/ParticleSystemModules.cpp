/*
 * Brings module settings back into the ranges the update code relies on, each method changing its
 * module's fields in place. Integers are clamped, while many floats go through helpers written so
 * that NaN fails the comparison and falls to the lower limit.
 */
#include "Runtime/Particles/Modules/ParticleSystemModules.h"

#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
// At least zero; NaN gives zero.
float NotNegative(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// Above minimum or minimum itself; NaN gives minimum.
float AtLeast(float value, float minimum)
{
    return value > minimum ? value : minimum;
}

float ClampUnit(float value, float top)
{
    return value > 0.0f ? std::min(value, top) : 0.0f;
}
} // namespace

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, std::int32_t(0), std::int32_t(9));
    placementMode = std::clamp(placementMode, std::int32_t(0), std::int32_t(2));
    angle = ClampUnit(angle, 90.0f);
    radius = AtLeast(radius, 0.01f);
    length = NotNegative(length);
    boxX = NotNegative(boxX);
    boxY = NotNegative(boxY);
    boxZ = NotNegative(boxZ);
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, std::int32_t(0), std::int32_t(1));
    tilesX = std::max(tilesX, std::int32_t(1));
    tilesY = std::max(tilesY, std::int32_t(1));
    // Drops the fraction and keeps at least one cycle: 2.7 becomes 2, while 0.4 and NaN become 1.
    const float whole = std::trunc(cycles);
    cycles = whole > 1.0f ? whole : 1.0f;
    // Must follow the clamp of tilesY, which keeps the upper limit from falling below 0.
    rowIndex = std::clamp(rowIndex, std::int32_t(0), tilesY - 1);
    frameOverTime.SetScalar(ClampUnit(frameOverTime.GetScalar(), 1.0f));
}

void ClampVelocityModule::CheckConsistency()
{
    dampen = ClampUnit(dampen, 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        curve->SetScalar(NotNegative(curve->GetScalar()));
}

void SizeBySpeedModule::CheckConsistency()
{
    // Moves the lower end, so a range of 5 to 5 becomes 4.999 to 5 and the speed mapping does not
    // divide by zero.
    range.x = std::min(range.x, range.y - 0.001f);
}

void ColorBySpeedModule::CheckConsistency()
{
    range.x = std::min(range.x, range.y - 0.001f);
}

void RotationBySpeedModule::CheckConsistency()
{
    // Here the upper end gives way instead: 5 to 5 becomes 5 to 5.001.
    range.y = std::max(range.y, range.x + 0.001f);
}

void CollisionModule::CheckConsistency()
{
    dampen = ClampUnit(dampen, 1.0f);
    bounce = ClampUnit(bounce, 2.0f);
    energyLossOnCollision = ClampUnit(energyLossOnCollision, 1.0f);
    particleRadius = AtLeast(particleRadius, 0.01f);
}
