#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"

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
RenderTexture* RenderShadowMaps(ShadowCullData& data, const ActiveLight& activeLight,
                                const MinMaxAABB& receiverBounds, Matrix4x4f outMatrices[4]);
