#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

class Light;
struct ShadowCullData;

// One cascade of a directional light's map: its light-space matrices, the
// camera-space range it covers and, for the stable fit, the sphere it is
// fitted round.
struct ShadowCascadeInfo
{
    bool valid = false;
    Matrix4x4f lightToWorld;
    Matrix4x4f view;
    Matrix4x4f projection;
    Matrix4x4f viewProjection;
    // The texture-space bias times viewProjection: world to map coordinates.
    Matrix4x4f shadowMatrix;
    Vector3f sphereCenter{0, 0, 0};
    float sphereRadius = -1e9f;
    float cascadeNear = 0.0f;
    float cascadeFar = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
};

// Maps clip space (-1 .. 1 on every axis) to texture space (0 .. 1).
Matrix4x4f GetShadowTextureBiasMatrix();

// Fits cascade `index` of data's cascades for the fit mode (ShadowProjection):
// the camera slice it covers (the close fit clipped to the receivers), an
// orthographic light view over it snapped to whole texels of a tile of
// tileWidth x tileHeight, deep enough for the casters and the receivers.
void CalculateShadowCascade(const ShadowCullData& data, int index, int fitMode, const Light& light,
                            const MinMaxAABB& casterBounds, const MinMaxAABB& receiverBounds, int tileWidth,
                            int tileHeight, ShadowCascadeInfo& out);

// Fits data's cascadeCount cascades into out and stores each one's sphere
// (centre, radius squared) in data's split spheres: (0, 0, 0, 1e18) for one
// without a stable-fit sphere.
void FitShadowCascades(ShadowCullData& data, int fitMode, const Light& light, const MinMaxAABB& casterBounds,
                       const MinMaxAABB& receiverBounds, int tileWidth, int tileHeight, ShadowCascadeInfo out[]);

// A sphere that holds all eight corners.
void CalculateCornersBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);
