#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"

struct ShadowCascadeInfo;
class Camera;
class Light;
class RenderTexture;
struct ActiveLight;
struct ShadowCullData;

// Draws one light's shadow map for the camera of data: the casters that can
// throw a shadow onto receiverBounds (a min/max box of the light's
// receivers) with their shadow-caster passes, from the light (a cube of six
// faces for point lights, one perspective view for spot lights, one to four
// orthographic cascades in one texture for directional lights). Writes the
// cascade borders into data and the receivers' world-to-map matrices into
// outMatrices (spot: one; directional: one per cascade, identity for a
// cascade that covers nothing; point: none). Null when nothing is drawn: no
// receivers, no casters, a light of no range, no cube targets for a point
// light, a map under 5 texels or one the device cannot make. The caller
// gives the texture back to the temporary pool; the active render target and
// the projection are the light's afterwards. Main thread, inside a camera's render.
RenderTexture* RenderShadowMaps(ShadowCullData& data, const ActiveLight& activeLight, const MinMaxAABB& receiverBounds,
                                Matrix4x4f outMatrices[4]);

// 1 for all but a directional light seen by a perspective camera on a device
// other than OpenGL ES; else the quality level's count when it is 2 or 4.
int GetShadowCascadeCount(const Light& light, const Camera& camera, int renderer);
// The cascade borders of data for that count: the quality splits from the
// camera's near plane to the shadow distance (continued by 1.1x up to the
// fifth border) for a directional light and a perspective camera, else the
// one range near .. shadow distance. The spheres start at (0, 0, 0, -inf).
void SetupShadowCascadeSplits(ShadowCullData& data, const Light& light, const Camera& camera, int cascadeCount);

// Where cascade index of cascadeCount lies in a map of that size: 1 x 1, 2 x 1
// or 2 x 2 tiles, index = row * columns + column.
struct ShadowCascadeTile
{
    int tileWidth;
    int tileHeight;
    // The viewport drawn into: the tile, less a border of one texel that
    // keeps the cleared value when there is only one.
    int viewport[4];
    // Maps texture space (0 .. 1) into the tile's part of the map.
    Matrix4x4f tileMatrix;
};
ShadowCascadeTile GetShadowCascadeTile(int index, int cascadeCount, int mapWidth, int mapHeight);
// The receivers' world-to-map matrix of a cascade: identity for one that
// covers nothing.
Matrix4x4f GetCascadeReceiverMatrix(const ShadowCascadeInfo& cascade, const ShadowCascadeTile& tile);
