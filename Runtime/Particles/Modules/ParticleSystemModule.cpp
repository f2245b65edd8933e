/*
 * Works out the matrix between a module's space and the simulation's, with its inverse on request;
 * the pair function builds on the single one and passes on its result.
 */
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

bool GetModuleSpaceConversion(Matrix4x4f& conversion, bool simulationInWorld, bool moduleInWorld,
                              const Matrix4x4f& localToWorld)
{
    if (simulationInWorld == moduleInWorld)
    {
        // Set although the result is false, so a caller that multiplies anyway leaves its vector
        // unchanged.
        conversion.SetIdentity();
        return false;
    }
    if (simulationInWorld)
        conversion = localToWorld;
    else
        Matrix4x4f::InvertAffine(localToWorld, conversion);
    return true;
}

bool GetModuleSpaceConversionPair(Matrix4x4f& forward, Matrix4x4f& inverse, bool simulationInWorld, bool moduleInWorld,
                                  const Matrix4x4f& localToWorld)
{
    if (!GetModuleSpaceConversion(forward, simulationInWorld, moduleInWorld, localToWorld))
    {
        inverse.SetIdentity();
        return false;
    }
    Matrix4x4f::InvertAffine(forward, inverse);
    return true;
}
