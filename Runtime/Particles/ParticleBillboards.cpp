/*
 * Turns particles into camera-ready quads of four vertices each. MakeParticleDrawParams works out
 * once per draw what all quads share, and GenerateBillboards then picks one of three loops by
 * render mode. Each loop moves the particle's centre into view space, limits its size by depth,
 * builds the corners there and adds normals, colour and sheet coordinates. Corners follow one
 * order throughout, top left, top right, bottom right, bottom left for an unrotated camera-facing
 * quad, and positions, normals and texture coordinates must all keep to it.
 */
#include "Runtime/Particles/ParticleBillboards.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRenderData.h"

#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// This is 45 degrees in radians, the angle from a quad's axis to its corner.
constexpr float kQuarterTurn = 0.78539819f;

// Vectors too short to have a reliable direction give zero instead of a division by almost
// nothing.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

// The texture coordinates of one particle: its tile and, in the tangent, the
// next tile with the blend towards it.
struct SheetCorners
{
    Vector2f uv[4];
    Vector4f next[4];
};

// Tiles count left to right from the top row, while v grows upwards. With 4 by 2 tiles, k = 5 is
// column 1 of row 1: u from 0.25 to 0.5, v from 0 to 0.5. A k past the last tile goes below v = 0,
// which a repeating texture shows as the top row again.
void TileRect(const ParticleDrawParams& params, std::uint32_t k, float& u0, float& u1, float& vb, float& vt)
{
    const std::uint32_t columns = std::uint32_t(params.tilesX);
    const float x = float(k % columns);
    const float y = float(k / columns);
    u0 = x * params.tileWidth;
    u1 = u0 + params.tileWidth;
    vb = 1.0f - params.tileHeight - y * params.tileHeight;
    vt = vb + params.tileHeight;
}

const SheetCorners kWholeTexture = {
    {Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0), Vector2f(0, 0)},
    {Vector4f(0, 1, 0, 0), Vector4f(1, 1, 0, 0), Vector4f(1, 0, 0, 0), Vector4f(0, 0, 0, 0)}};

SheetCorners SheetCoordinates(const ParticleDrawParams& params, const ParticleRenderData& data, std::size_t i)
{
    if (!params.hasFrames)
        return kWholeTexture;
    SheetCorners corners;
    // With 8 tiles and a value of 0.45, f is 3.6: tile 3 is drawn, blended 0.6 of the way towards
    // tile 4.
    const float f = params.frameCount * data.sheetFrames[i];
    // Negative and NaN frames give the first tile; the index stays far from
    // the integer's end so that the next tile cannot wrap.
    const float whole = f > 0.0f ? std::floor(std::fmin(f, 16777216.0f)) : 0.0f;
    const std::uint32_t k = std::uint32_t(whole);
    const float blend = f > 0.0f ? f - whole : 0.0f;
    float u0, u1, vb, vt, n0, n1, nb, nt;
    TileRect(params, k, u0, u1, vb, vt);
    TileRect(params, k + 1, n0, n1, nb, nt);
    corners.uv[0] = Vector2f(u0, vt);
    corners.uv[1] = Vector2f(u1, vt);
    corners.uv[2] = Vector2f(u1, vb);
    corners.uv[3] = Vector2f(u0, vb);
    corners.next[0] = Vector4f(n0, nt, blend, 0.0f);
    corners.next[1] = Vector4f(n1, nt, blend, 0.0f);
    corners.next[2] = Vector4f(n1, nb, blend, 0.0f);
    corners.next[3] = Vector4f(n0, nb, blend, 0.0f);
    return corners;
}

// The drawn size of particle i at view depth z, and the size before the limit.
float LimitedSize(const ParticleDrawParams& params, float size, float z)
{
    // Depth is negative in front of the camera, so a negative slope lets the limit grow with
    // distance: constant 0 and slope -0.5 allow a size of 5 at z = -10. The default infinite
    // constant leaves the size as it is.
    const float limit = params.sizeConstant + params.sizeSlope * z;
    return limit < size ? limit : size;
}

void WriteCorners(ParticleVertex* out, const Vector3f positions[4], const Vector3f normals[4], ColorRGBA32 color,
                  const SheetCorners& sheet)
{
    for (int c = 0; c < 4; ++c)
    {
        out[c].position = positions[c];
        out[c].normal = normals[c];
        out[c].color = color;
        out[c].uv = sheet.uv[c];
        out[c].tangent = sheet.next[c];
    }
}

void CameraFacing(const ParticleDrawParams& params, const ParticleArrays& particles, const ParticleRenderData& data,
                  std::size_t first, std::size_t end, const Matrix4x4f& viewModel, const Matrix4x4f& inverseView,
                  ParticleVertex* out)
{
    // A corner's direction (x, y, 0) in view space, bent into the normal,
    // is x times the inverse view's first column plus y times its second.
    const Vector3f bendX = inverseView.MultiplyVector3(Vector3f(1, 0, 0)) * params.normalBend;
    const Vector3f bendY = inverseView.MultiplyVector3(Vector3f(0, 1, 0)) * params.normalBend;
    // Output starts at out[0] for particle first, not at its index in the store, so a chunk fills
    // its own buffer from the start.
    for (std::size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = viewModel.MultiplyPoint3(particles.position[i]);
        const float h = LimitedSize(params, data.sizes[i], p.z) * 0.5f;
        // At rotation 0, a is (-1, 1) and b is (1, 1), the top left and top right corners. At 90
        // degrees a becomes (1, 1), so positive rotation turns clockwise on screen. Both have
        // length sqrt(2), which makes the quad's side 2h, the limited size.
        const float c = std::cos(particles.rotation[i]);
        const float s = std::sin(particles.rotation[i]);
        // Corners 2 and 3 mirror 0 and 1 through the centre.
        const float ax = s - c, ay = s + c;
        const float bx = s + c, by = c - s;
        const Vector3f na = bendX * ax + bendY * ay;
        const Vector3f nb = bendX * bx + bendY * by;
        // The const reference keeps the temporary from the conditional alive for the whole
        // iteration.
        const SheetCorners& sheet = params.hasFrames ? SheetCoordinates(params, data, i) : kWholeTexture;
        const ColorRGBA32 color = data.colors[i];
        out[0] = {Vector3f(p.x + h * ax, p.y + h * ay, p.z), params.normalBase + na, color, sheet.uv[0], sheet.next[0]};
        out[1] = {Vector3f(p.x + h * bx, p.y + h * by, p.z), params.normalBase + nb, color, sheet.uv[1], sheet.next[1]};
        out[2] = {Vector3f(p.x - h * ax, p.y - h * ay, p.z), params.normalBase - na, color, sheet.uv[2], sheet.next[2]};
        out[3] = {Vector3f(p.x - h * bx, p.y - h * by, p.z), params.normalBase - nb, color, sheet.uv[3], sheet.next[3]};
    }
}

// Draws each particle as a streak from its position back along its motion, with u running from
// head to tail. Rotation is not used in this mode.
void Stretched(const ParticleDrawParams& params, const ParticleArrays& particles, const ParticleRenderData& data,
               std::size_t first, std::size_t end, const Matrix4x4f& viewModel, const Matrix4x4f& inverseView,
               ParticleVertex* out)
{
    for (std::size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = viewModel.MultiplyPoint3(particles.position[i]);
        const float fullSize = data.sizes[i];
        const float h = LimitedSize(params, fullSize, p.z) * 0.5f;
        // This is the velocity as seen in view space, with the scaled camera velocity taken out so
        // that camera motion can stretch particles too.
        const Vector3f u = viewModel.MultiplyVector3(particles.velocity[i] + particles.frameVelocity[i]) -
                           params.cameraVelocity * params.cameraVelocityScale;
        const float speedSq = SqrMagnitude(u);
        // A particle that hardly moves keeps its tail at its head, so the quad has no area. Its
        // four vertices are still written, as the caller counts on four per particle.
        Vector3f tail = p;
        Vector2f side(1.0f, 0.0f);
        if (speedSq > 0.00001f)
        {
            // Multiplied by the speed, this makes the streak velocityScale * speed + lengthScale *
            // size long. At speed 4, with scales 0.5 and 2 and size 1, the factor is 1 and the
            // tail lies 4 units back. The unlimited size is used here; the limit narrows only the
            // width.
            const float length = params.velocityScale + params.lengthScale * fullSize / std::sqrt(speedSq);
            tail = p - u * length;
            // These are the x and y of tail cross p, the normal of the plane through the eye and
            // the streak. They are perpendicular to the streak as it appears on screen, so the
            // width is spread across it.
            const Vector2f q(p.z * tail.y - p.y * tail.z, p.x * tail.z - p.z * tail.x);
            const float qSq = q.x * q.x + q.y * q.y;
            // A streak that points straight at the eye has no such direction; a zero side
            // collapses its width instead of dividing by zero.
            const float inverse = qSq > 0.0f ? 1.0f / std::sqrt(qSq) : 0.0f;
            side = Vector2f(q.x * inverse, q.y * inverse);
        }
        const Vector3f offset(h * side.x, h * side.y, 0.0f);
        const Vector3f positions[4] = {p + offset, tail + offset, tail - offset, p - offset};
        const Vector3f bend = inverseView.MultiplyVector3(Vector3f(side.x, side.y, 0.0f)) * params.normalBend;
        const Vector3f normals[4] = {params.normalBase + bend, params.normalBase + bend, params.normalBase - bend,
                                     params.normalBase - bend};
        WriteCorners(out, positions, normals, data.colors[i], SheetCoordinates(params, data, i));
    }
}

void AxisAligned(const ParticleDrawParams& params, const ParticleArrays& particles, const ParticleRenderData& data,
                 std::size_t first, std::size_t end, const Matrix4x4f& viewModel, const Matrix4x4f& inverseView,
                 ParticleVertex* out)
{
    for (std::size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = viewModel.MultiplyPoint3(particles.position[i]);
        const float h = LimitedSize(params, data.sizes[i], p.z) * 0.5f;
        // The extra 45 degrees make e1 and e2 point at corners instead of along the axes: at
        // rotation 0 they lie halfway between B and A, and between B and -A. Each corner is h from
        // the centre along one of them.
        const float angle = particles.rotation[i] + kQuarterTurn;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector3f e1 = params.axisA * c + params.axisB * s;
        const Vector3f e2 = params.axisB * c - params.axisA * s;
        const Vector3f positions[4] = {p + e1 * h, p + e2 * h, p - e1 * h, p - e2 * h};
        const Vector3f bend1 = inverseView.MultiplyVector3(e1) * params.normalBend;
        const Vector3f bend2 = inverseView.MultiplyVector3(e2) * params.normalBend;
        const Vector3f normals[4] = {params.normalBase + bend1, params.normalBase + bend2, params.normalBase - bend1,
                                     params.normalBase - bend2};
        WriteCorners(out, positions, normals, data.colors[i], SheetCoordinates(params, data, i));
    }
}
} // namespace

// The stretch settings, camera velocity, size limit and hasFrames keep their defaults. A caller
// with a sheet must set hasFrames itself, or the whole texture is drawn whatever the tile counts.
ParticleDrawParams MakeParticleDrawParams(const Matrix4x4f& view, int renderMode, float normalDirection, int tilesX,
                                          int tilesY)
{
    ParticleDrawParams params;
    params.view = view;
    // Counts below 1 become 1, since TileRect divides by the columns and the tile sizes divide by
    // both.
    params.tilesX = tilesX > 0 ? tilesX : 1;
    params.tilesY = tilesY > 0 ? tilesY : 1;
    params.frameCount = float(params.tilesX) * float(params.tilesY);
    params.tileWidth = 1.0f / float(params.tilesX);
    params.tileHeight = 1.0f / float(params.tilesY);
    const bool vertical = renderMode == kParticleRenderVerticalBillboard;
    if (vertical)
    {
        // If both entries are close to zero, r is zero, and so is axisA, which leaves the quad
        // without width.
        const Vector3f r = NormalizedOrZero(Vector3f(view[10], 0.0f, -view[8]));
        params.axisA = view.MultiplyVector3(r);
        params.axisB = view.MultiplyVector3(Vector3f(0, 1, 0));
    }
    else
    {
        // World -x and +z span the horizontal plane. They are turned into view space because the
        // corners are built there.
        params.axisA = view.MultiplyVector3(Vector3f(-1, 0, 0));
        params.axisB = view.MultiplyVector3(Vector3f(0, 0, 1));
    }
    // The direction becomes an angle from 0 to 90 degrees, whose cosine weighs the outward part of
    // the normal and whose sine the facing part. At 0.5 both weights are about 0.707.
    const float theta = normalDirection * 90.0f * kDegreesToRadians;
    // The factor 0.7071 cancels the sqrt(2) length of the corner directions in CameraFacing; the
    // other modes use directions of unit length.
    params.normalBend = (renderMode == kParticleRenderBillboard ? 0.70710677f : 1.0f) * std::cos(theta);
    Matrix4x4f inverseView;
    Matrix4x4f::InvertAffine(view, inverseView);
    Vector3f n = inverseView.MultiplyVector3(Vector3f(0, 0, 1));
    if (vertical || renderMode == kParticleRenderHorizontalBillboard)
        n = inverseView.MultiplyVector3(view.MultiplyVector3(NormalizedOrZero(Cross(params.axisA, params.axisB))));
    params.normalBase = n * std::sin(theta);
    return params;
}

// The destination needs room for 4 * (end - first) vertices, and an empty range writes none. The
// view behind viewModel has to be the one given to MakeParticleDrawParams, because the quad axes
// in params are already in that view's space.
void GenerateBillboards(const ParticleDrawParams& params, const ParticleArrays& particles,
                        const ParticleRenderData& renderData, std::size_t first, std::size_t end,
                        const Matrix4x4f& viewModel, const Matrix4x4f& inverseView, ParticleVertex* destination,
                        int renderMode)
{
    switch (renderMode)
    {
    case kParticleRenderBillboard:
        CameraFacing(params, particles, renderData, first, end, viewModel, inverseView, destination);
        break;
    case kParticleRenderStretch:
        Stretched(params, particles, renderData, first, end, viewModel, inverseView, destination);
        break;
    case kParticleRenderHorizontalBillboard:
    case kParticleRenderVerticalBillboard:
        AxisAligned(params, particles, renderData, first, end, viewModel, inverseView, destination);
        break;
    // Mesh mode ends up here as well and leaves the destination untouched.
    default:
        break;
    }
}
