/*
 * Moves freshly started particles onto the emitter's shape and turns their velocity to match, and
 * estimates the box they can reach. On load the mesh is resolved and copied into the module's own
 * vertex and triangle arrays, which the mesh shape then samples. Start draws an offset and a
 * heading for each particle by shape type and passes them to ApplyShapeSample, which changes the
 * particle arrays; the mesh type goes through StartOnMesh and SampleMesh first. Every draw comes
 * from the one member generator, so changing the number or order of draws changes all later
 * placements for a given seed. CalculateBounds repeats the geometry of Start without drawing, so
 * the two must be changed together.
 */
#include "Runtime/Particles/Modules/ShapeModule.h"

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace
{
constexpr float kTwoPi = 2.0f * 3.14159265358979f;
// 1/3 as the single-precision exponent of the sphere's radial cube root.
const float kOneThird = std::bit_cast<float>(0x3EAAAAABu);

// The generator's ranged float: min at u = 1, max at u = 0.
float Ranged(float min, float max, float u)
{
    // The weights run opposite to a usual lerp: Ranged(0, 10, 0.25) is 7.5. Swapping them would
    // mirror every placement a seed gives.
    return min * u + (1.0f - u) * max;
}

// A direction uniform over the unit sphere.
Vector3f UnitVector(float ua, float ub)
{
    // Equal steps in z cut equal areas from a sphere, so a uniform z with a uniform angle does not
    // crowd the poles.
    const float z = Ranged(-1.0f, 1.0f, ua);
    const float phi = Ranged(0.0f, kTwoPi, ub);
    // Rounding can push 1 - z * z just below 0, and the square root would then be NaN.
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(s * std::cos(phi), s * std::sin(phi), z);
}

// A point uniform over the unit disc.
Vector2f DiscPoint(float ua, float ub)
{
    const float theta = Ranged(0.0f, kTwoPi, ua);
    // The area inside rho grows with its square, so the root keeps the density even: ub = 0.75
    // gives sqrt(0.25) = 0.5, the radius that holds a quarter of the disc.
    const float rho = std::sqrt(Ranged(0.0f, 1.0f, ub));
    return Vector2f(rho * std::cos(theta), rho * std::sin(theta));
}

// A point uniform over the unit circle.
Vector2f CirclePoint(float ua)
{
    const float theta = Ranged(0.0f, kTwoPi, ua);
    const Vector2f c(std::cos(theta), std::sin(theta));
    const float length = std::sqrt(c.x * c.x + c.y * c.y);
    return length > 0.00001f ? Vector2f(c.x / length, c.y / length) : Vector2f(0.0f, 0.0f);
}

// Vectors of length 0.00001 or less, and NaN lengths, give zero rather than a huge or undefined
// quotient. A zero heading later leaves the particle without velocity.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

Vector3f ComponentProduct(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}

// Adding 1 to m lets 255 act as exactly one without a division: 200 by 255 stays 200, 200 by 127
// gives 25600 >> 8 = 100, and m = 0 gives 0.
std::uint8_t TintByte(std::uint8_t c, std::uint8_t m)
{
    return std::uint8_t((unsigned(c) * (unsigned(m) + 1u)) >> 8);
}

std::uint8_t WeightedByte(float a, std::uint8_t c0, float b, std::uint8_t c1, float c, std::uint8_t c2)
{
    const float value = a * float(c0) / 255.0f + b * float(c1) / 255.0f + c * float(c2) / 255.0f;
    // NaN weights give 0, as values below the range do.
    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    // The value must be clamped before this cast, since converting a float outside the byte's
    // range is undefined. The added half rounds to nearest: 0.5 becomes 128.
    return std::uint8_t(clamped * 255.0f + 0.5f);
}
} // namespace

ShapeModule::~ShapeModule() = default;

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // A nonzero seed makes the placements repeat after each reset.
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextRandomSeed());
}

void ShapeModule::AwakeAfterLoad(ParticleSystem& system, const ParticleSystemSettings& settings)
{
    m_Owner = &system;
    if (m_MeshNode == nullptr)
        m_MeshNode = std::make_unique<UserListNode>(&system);
    m_ResolvedMesh = m_Mesh;
    // Linked before the rebuild, which may clear m_ResolvedMesh for an unsupported topology; the
    // node then still sits among that mesh's users. A null mesh detaches the node.
    m_MeshNode->SetTarget(m_ResolvedMesh != nullptr ? &m_ResolvedMesh->GetObjectUsers() : nullptr);
    RebuildMeshData();
    ResetSeed(settings);
}

void ShapeModule::RebuildMeshData()
{
    // Emptied first, so that the early returns below cannot leave triangles of the previous mesh
    // behind. StartOnMesh places nothing when either array is empty.
    m_MeshVertices.resize_uninitialized(0);
    m_MeshTriangles.resize_uninitialized(0);
    m_MeshArea = 0.0f;
    Mesh* mesh = m_ResolvedMesh;
    if (mesh == nullptr)
        return;
    const int vertexCount = mesh->GetVertexCount();
    const std::uint16_t* indices = mesh->GetSubMeshCount() > 0 ? mesh->GetSubMeshIndexPointer(0) : nullptr;
    int indexCount = 0;
    // Stays -1 when there is no sub-mesh or index pointer, which leads to the branch that drops
    // the mesh.
    int topology = -1;
    if (indices != nullptr)
    {
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        // Never past the index buffer, whatever the sub-mesh claims.
        const std::size_t available = (mesh->GetIndexBuffer().size() - subMesh.firstByte) / sizeof(std::uint16_t);
        indexCount = int(std::min<std::size_t>(subMesh.indexCount, available));
        topology = subMesh.topology;
    }
    // Declared at this level because indices may point into it until the triangle loop ends.
    std::vector<std::uint16_t> destripified;
    int triangleCount = 0;
    if (topology == 0)
        triangleCount = indexCount / 3;
    else if (topology == 1)
    {
        triangleCount = CountTrianglesInStrip(indices, indexCount);
        destripified.resize(std::size_t(triangleCount) * 3);
        Destripify(indices, indexCount, destripified.data());
        indices = destripified.data();
    }
    else
    {
        // Lines, points or quads: the shape emits as if it had no mesh.
        m_ResolvedMesh = nullptr;
        return;
    }

    const VertexData& data = mesh->GetVertexData();
    StrideIterator<const Vector3f> positions = data.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    StrideIterator<const Vector3f> normals = data.MakeStrideIterator<const Vector3f>(kMeshChannelNormal);
    StrideIterator<const ColorRGBA32> colors = data.MakeStrideIterator<const ColorRGBA32>(kMeshChannelColor);
    if (positions.pointer == nullptr || !m_MeshVertices.reserve(std::size_t(vertexCount)))
        return;
    m_MeshVertices.resize_uninitialized(std::size_t(vertexCount));
    for (int v = 0; v < vertexCount; ++v)
    {
        ShapeMeshVertex& vertex = m_MeshVertices[std::size_t(v)];
        vertex.position = *positions;
        // A mesh without normals gives zero headings, so its particles stand still unless
        // randomDirection is set. A mesh without colours gives white, which TintByte leaves
        // without effect.
        vertex.normal = normals.pointer != nullptr ? *normals : Vector3f(0, 0, 0);
        vertex.color = colors.pointer != nullptr ? *colors : ColorRGBA32(255, 255, 255, 255);
        ++positions;
        if (normals.pointer != nullptr)
            ++normals;
        if (colors.pointer != nullptr)
            ++colors;
    }

    if (!m_MeshTriangles.reserve(std::size_t(triangleCount)))
        return;
    for (int t = 0; t < triangleCount; ++t)
    {
        const std::uint16_t* face = indices + 3 * t;
        // A triangle naming a vertex the mesh does not have is left out.
        if (face[0] >= vertexCount || face[1] >= vertexCount || face[2] >= vertexCount)
            continue;
        const Vector3f& p0 = m_MeshVertices[face[0]].position;
        const Vector3f& p1 = m_MeshVertices[face[1]].position;
        const Vector3f& p2 = m_MeshVertices[face[2]].position;
        ShapeMeshTriangle triangle;
        // Half the length of the cross product: legs of 3 and 4 at a right angle give 12 / 2 = 6.
        // A degenerate triangle adds an area of 0.
        triangle.area = 0.5f * Magnitude(Cross(p1 - p0, p2 - p0));
        std::copy(face, face + 3, triangle.indices);
        m_MeshTriangles.push_back(triangle);
        m_MeshArea += triangle.area;
    }
    // Largest first, so the linear search in SampleMesh usually ends after few steps.
    std::sort(m_MeshTriangles.begin(), m_MeshTriangles.end(),
              [](const ShapeMeshTriangle& a, const ShapeMeshTriangle& b) { return a.area > b.area; });
}

void ShapeModule::ApplyShapeSample(const Matrix4x4f& emissionMatrix, const Vector3f& emitterScale,
                                   ParticleArrays& particles, std::size_t i, Vector3f offset, Vector3f direction,
                                   Rand& generator, bool drawDirection)
{
    if (drawDirection)
    {
        // Drawn in separate statements because C++ does not fix the order in which function
        // arguments are evaluated; nested calls could swap the two values between compilers.
        const float ua = generator.GetFloat();
        const float ub = generator.GetFloat();
        direction = UnitVector(ua, ub);
    }
    direction = NormalizeOrZero(direction);
    // Only the offset is scaled; the heading was normalized before and ignores the emitter scale.
    offset = ComponentProduct(offset, emitterScale);
    const Vector3f translation(emissionMatrix[12], emissionMatrix[13], emissionMatrix[14]);
    // The particle's position already contains the matrix's translation, so only the turned offset
    // is added. With a translation of 10 and an offset of 1 along x, q is 1 and the particle goes
    // from 10 to 11.
    const Vector3f q = emissionMatrix.MultiplyPoint3(offset) - translation;
    particles.position[i] += q;
    // Read before the velocity is overwritten: the start speed survives, the old heading does not.
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = emissionMatrix.MultiplyVector3(direction * speed);
    if (particles.hasRotationAxis)
    {
        // This is the z axis crossed with the heading, so it is perpendicular to both. It shrinks
        // to nothing as the heading nears z; within about 6 degrees the offset is used instead,
        // and then the y axis, so the division below never meets a zero length.
        Vector3f axis(-direction.y, direction.x, 0.0f);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f(-q.y, q.x, 0.0f);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f(0, 1, 0);
        particles.rotationAxis[i] = axis / Magnitude(axis);
    }
}

void ShapeModule::Start(const ParticleSystemUpdateState& state, ParticleArrays& particles,
                        const Matrix4x4f& emissionMatrix, std::size_t first)
{
    const std::size_t count = particles.GetParticleCount();
    if (first >= count)
        return;
    // Degrees to radians.
    const float a = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(a);
    const float cosA = std::cos(a);
    const Vector3f& scale = state.emitterScale;
    auto apply = [&](std::size_t i, const Vector3f& p, const Vector3f& v, bool flag)
    { ApplyShapeSample(emissionMatrix, scale, particles, i, p, v, random, flag); };
    switch (type)
    {
    case kShapeSphereVolume:
    case kShapeHemisphereVolume:
        for (std::size_t i = first; i < count; ++i)
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            const float u3 = random.GetFloat();
            // Volume grows with the cube of the radius, hence the cube root: u3 = 0.125 gives half
            // the radius, which encloses an eighth of the volume.
            Vector3f p = UnitVector(u1, u2) * (radius * std::pow(u3, kOneThird));
            // Folding the lower half upwards keeps the density even and needs no redraw, so each
            // particle uses the same number of draws.
            if (type == kShapeHemisphereVolume)
                p.z = std::fabs(p.z);
            // The offset doubles as the heading, so particles fly straight out from the centre.
            apply(i, p, p, randomDirection);
        }
        break;
    case kShapeSphereSurface:
    case kShapeHemisphereSurface:
        for (std::size_t i = first; i < count; ++i)
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            Vector3f p = UnitVector(u1, u2) * radius;
            if (type == kShapeHemisphereSurface)
                p.z = std::fabs(p.z);
            apply(i, p, p, randomDirection);
        }
        break;
    case kShapeConeBase:
        for (std::size_t i = first; i < count; ++i)
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            const Vector2f d = DiscPoint(u1, u2);
            // The base point also sets the tilt: at 30 degrees the centre heads straight along z,
            // while the rim point (1, 0) heads along (0.5, 0, 0.866), the full opening.
            Vector2f e = d;
            // The base types draw their own random direction inside the cone's opening.
            if (randomDirection)
            {
                const float u3 = random.GetFloat();
                const float u4 = random.GetFloat();
                e = DiscPoint(u3, u4);
            }
            // The last argument is false because a random heading was already drawn above; true
            // would replace it with one over the whole sphere.
            apply(i, Vector3f(radius * d.x, radius * d.y, 0.0f), Vector3f(sinA * e.x, sinA * e.y, cosA), false);
        }
        break;
    case kShapeConeRim:
        for (std::size_t i = first; i < count; ++i)
        {
            const Vector2f c = CirclePoint(random.GetFloat());
            // Every rim point has length 1, so without randomDirection each particle leans
            // outwards by the full angle.
            Vector2f e = c;
            if (randomDirection)
            {
                const float u2 = random.GetFloat();
                const float u3 = random.GetFloat();
                e = DiscPoint(u2, u3);
            }
            apply(i, Vector3f(radius * c.x, radius * c.y, 0.0f), Vector3f(sinA * e.x, sinA * e.y, cosA), false);
        }
        break;
    case kShapeBox:
    {
        const Vector3f h(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f);
        for (std::size_t i = first; i < count; ++i)
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            const float u3 = random.GetFloat();
            const Vector3f p(Ranged(-h.x, h.x, u1), Ranged(-h.y, h.y, u2), Ranged(-h.z, h.z, u3));
            // All box particles head along z, wherever they start.
            apply(i, p, Vector3f(0, 0, 1), randomDirection);
        }
        break;
    }
    case kShapeConeVolume:
        for (std::size_t i = first; i < count; ++i)
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            const float u3 = random.GetFloat();
            const Vector2f d = DiscPoint(u1, u2);
            const Vector3f v(sinA * d.x, sinA * d.y, cosA);
            // The start slides from the base along its own heading. The length is measured on that
            // slanted line, not as height, and v must be normalized because it is shorter than 1
            // for points inside the disc.
            const Vector3f p = Vector3f(radius * d.x, radius * d.y, 0.0f) + NormalizeOrZero(v) * (length * u3);
            apply(i, p, v, randomDirection);
        }
        break;
    case kShapeConeSurface:
        for (std::size_t i = first; i < count; ++i)
        {
            const float u1 = random.GetFloat();
            const float u2 = random.GetFloat();
            const Vector2f c = CirclePoint(u1);
            const Vector3f v(sinA * c.x, sinA * c.y, cosA);
            const Vector3f p = Vector3f(radius * c.x, radius * c.y, 0.0f) + NormalizeOrZero(v) * (length * u2);
            // With randomDirection only the heading changes; the start stays on the cone's side.
            apply(i, p, v, randomDirection);
        }
        break;
    case kShapeMeshGeometry:
        StartOnMesh(state, particles, emissionMatrix, first);
        break;
    default:
        // Only possible before the stored settings were checked: nothing is placed.
        break;
    }
}

void ShapeModule::StartOnMesh(const ParticleSystemUpdateState& state, ParticleArrays& particles,
                              const Matrix4x4f& emissionMatrix, std::size_t first)
{
    const std::size_t vertexCount = m_MeshVertices.size();
    const std::size_t triangleCount = m_MeshTriangles.size();
    // Also protects the modulo below from a vertex count of 0.
    if (m_ResolvedMesh == nullptr || vertexCount == 0 || triangleCount == 0)
        return;
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = first; i < count; ++i)
    {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
        if (placementMode == kMeshPlacementVertex)
        {
            // Picks among all the copied vertices with equal chance, regardless of triangle size
            // or of whether a triangle uses the vertex.
            const ShapeMeshVertex& vertex = m_MeshVertices[random.Get() % vertexCount];
            position = vertex.position;
            normal = vertex.normal;
            color = vertex.color;
        }
        else
            SampleMesh(m_MeshVertices.data(), m_MeshTriangles.data(), triangleCount, m_MeshArea, random,
                       placementMode == kMeshPlacementEdge, position, normal, color);
        ApplyShapeSample(emissionMatrix, state.emitterScale, particles, i, position, normal, random, randomDirection);
        // Multiplies the vertex or surface colour into the stored particle colour, so it lasts
        // beyond this frame.
        ColorRGBA32& tinted = particles.color[i];
        tinted = ColorRGBA32(TintByte(tinted.r, color.r), TintByte(tinted.g, color.g), TintByte(tinted.b, color.b),
                             TintByte(tinted.a, color.a));
    }
}

void ShapeModule::SampleMesh(const ShapeMeshVertex* vertices, const ShapeMeshTriangle* triangles,
                             std::size_t triangleCount, float area, Rand& generator, bool edge, Vector3f& position,
                             Vector3f& normal, ColorRGBA32& color)
{
    // Walks the summed areas up to t. With areas 6, 3, 1 and a draw of 0.25, t is 7.5; the sums 6
    // and 9 make triangle 1 the choice, so larger triangles are hit more often.
    const float t = Ranged(0.0f, area, generator.GetFloat());
    // Used when rounding keeps the final sum below t; in the module's sorted array this is the
    // largest triangle.
    std::size_t chosen = 0;
    float sum = 0.0f;
    for (std::size_t k = 0; k < triangleCount; ++k)
    {
        sum += triangles[k].area;
        if (!(sum < t))
        {
            chosen = k;
            break;
        }
    }
    float w[3];
    w[0] = generator.GetFloat();
    w[1] = generator.GetFloat();
    // Folds the far half of the unit square back onto the triangle: 0.75 and 0.5 become 0.25 and
    // 0.5, leaving 0.25 for the third weight instead of -0.25.
    if (w[0] + w[1] > 1.0f)
    {
        w[0] = 1.0f - w[0];
        w[1] = 1.0f - w[1];
    }
    w[2] = 1.0f - w[0] - w[1];
    if (edge)
    {
        // Onto the edge opposite vertex k.
        const unsigned k = generator.Get() % 3u;
        // The removed weight is split between the other two, so the sum stays 1: (0.5, 0.3, 0.2)
        // with k = 0 becomes (0, 0.55, 0.45).
        const float half = w[k] * 0.5f;
        w[k] = 0.0f;
        w[(k + 1) % 3] += half;
        w[(k + 2) % 3] += half;
    }
    const ShapeMeshVertex& v0 = vertices[triangles[chosen].indices[0]];
    const ShapeMeshVertex& v1 = vertices[triangles[chosen].indices[1]];
    const ShapeMeshVertex& v2 = vertices[triangles[chosen].indices[2]];
    position = v0.position * w[0] + v1.position * w[1] + v2.position * w[2];
    normal = v0.normal * w[0] + v1.normal * w[1] + v2.normal * w[2];
    color = ColorRGBA32(WeightedByte(w[0], v0.color.r, w[1], v1.color.r, w[2], v2.color.r),
                        WeightedByte(w[0], v0.color.g, w[1], v1.color.g, w[2], v2.color.g),
                        WeightedByte(w[0], v0.color.b, w[1], v1.color.b, w[2], v2.color.b),
                        WeightedByte(w[0], v0.color.a, w[1], v1.color.a, w[2], v2.color.a));
}

void ShapeModule::CalculateBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& emitterScale,
                                  float nearDistance, float farDistance) const
{
    const float a = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(a);
    const float r = radius;
    // Types without a case, and a mesh shape without a resolved mesh, keep this empty box at the
    // emitter.
    Vector3f smin(0, 0, 0);
    Vector3f smax(0, 0, 0);
    switch (type)
    {
    case kShapeSphereVolume:
    case kShapeSphereSurface:
        smin = Vector3f(-r, -r, -r);
        smax = Vector3f(r, r, r);
        break;
    case kShapeHemisphereVolume:
    case kShapeHemisphereSurface:
        smin = Vector3f(-r, -r, 0);
        smax = Vector3f(r, r, r);
        break;
    case kShapeConeBase:
    case kShapeConeRim:
        smin = Vector3f(-r, -r, 0);
        smax = Vector3f(r, r, 0);
        break;
    case kShapeBox:
        smax = Vector3f(boxX, boxY, boxZ) * 0.5f;
        smin = -smax;
        break;
    case kShapeMeshGeometry:
        if (m_ResolvedMesh != nullptr && m_ResolvedMesh->GetSubMeshCount() > 0)
        {
            const AABB& box = m_ResolvedMesh->GetSubMesh(0).localAABB;
            smin = box.m_Center - box.m_Extent;
            smax = box.m_Center + box.m_Extent;
        }
        break;
    case kShapeConeVolume:
    case kShapeConeSurface:
    {
        // The side leans out by length * sinA: radius 1, length 5 and 30 degrees reach 1 + 2.5 =
        // 3.5 sideways and 4.33 along z.
        const float e = r + length * sinA;
        smin = Vector3f(-e, -e, 0);
        smax = Vector3f(e, e, length * std::cos(a));
        break;
    }
    default:
        break;
    }
    // Scaled before the travel is added, because the emitter scale affects where particles start
    // and not how far they fly.
    smin = ComponentProduct(smin, emitterScale);
    smax = ComponentProduct(smax, emitterScale);

    const bool cone =
        type == kShapeConeBase || type == kShapeConeRim || type == kShapeConeVolume || type == kShapeConeSurface;
    // Per-axis limits of the heading, narrowed below for shapes that cannot send particles
    // everywhere.
    Vector3f dmin(-1, -1, -1);
    Vector3f dmax(1, 1, 1);
    // These two types draw random headings inside the cone's opening, so they keep the cone's
    // limits; the others can head anywhere.
    if (randomDirection && (type == kShapeConeBase || type == kShapeConeRim))
    {
        dmin = Vector3f(-sinA, -sinA, 0);
        dmax = Vector3f(sinA, sinA, 1);
    }
    else if (randomDirection)
    {
        // With headings both ways on each axis, a negative far distance would pull the box inwards
        // instead of widening it.
        nearDistance = std::fabs(nearDistance);
        farDistance = std::fabs(farDistance);
    }
    else if (type == kShapeHemisphereVolume || type == kShapeHemisphereSurface)
        dmin.z = 0.0f;
    else if (type == kShapeBox)
    {
        dmin = Vector3f(0, 0, 0);
        dmax = Vector3f(0, 0, 1);
    }
    else if (cone)
    {
        dmin = Vector3f(-sinA, -sinA, 0);
        dmax = Vector3f(sinA, sinA, 1);
    }
    const float n = nearDistance;
    const float f = farDistance;
    for (int k = 0; k < 3; ++k)
    {
        // The start box is always kept and then stretched by the travel. For a unit box at scale 1
        // with distances 2 and 10, z runs from -0.5 to 0.5 + 10 = 10.5.
        boundsMin[k] = std::min({n * dmax[k], n * dmin[k], smin[k] + f * dmin[k], smin[k]});
        boundsMax[k] = std::max({smax[k], smax[k] + f * dmax[k], n * dmin[k], n * dmax[k]});
    }
}
