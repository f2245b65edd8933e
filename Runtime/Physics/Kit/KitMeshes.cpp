// The kit meshes and height fields: made by the SDK from cooked streams and
// descriptors, shared by the shapes that use them.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Height fields the library can take: a grid of at least 2 x 2 whose samples fit in memory.
constexpr uint32_t kMaxHeightFieldSide = 8192;

// Describes the two arrays to Bullet without copying them. The result holds raw pointers, so the
// vectors must outlive it and must not be resized while it is in use. Twelve indices give 4
// triangles, each a step of 6 bytes.
btIndexedMesh IndexedMeshOf(const std::vector<Vector3f>& vertices, const std::vector<uint16_t>& triangles)
{
    btIndexedMesh part;
    part.m_numTriangles = int(triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    part.m_triangleIndexStride = int(3 * sizeof(uint16_t));
    part.m_numVertices = int(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = int(sizeof(Vector3f));
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    return part;
}

// Removes the mesh from its list without deleting it; callers do that next. False if it was not
// listed. The last entry moves into the gap, so the order of the list is not kept.
template <class Mesh> bool TakeOut(btAlignedObjectArray<Mesh*>& meshes, Mesh* mesh)
{
    const int index = meshes.findLinearSearch(mesh);
    // findLinearSearch answers the size of the array when nothing matches, not -1.
    if (index >= meshes.size())
        return false;
    meshes.remove(mesh);
    return true;
}
} // namespace

// Takes over the cooked arrays, then builds in order of dependence: the index arrays point into
// the two vectors, and the tree shape points at the index arrays. All three have to live as long
// as the shape.
BulletTriangleMesh::BulletTriangleMesh(CookedMesh&& cooked, float margin)
    : vertices(std::move(cooked.vertices)), triangles(std::move(cooked.triangles))
{
    // Swapping two corners reverses the winding, and so the side a triangle faces: (0, 1, 2)
    // becomes (0, 2, 1). The flags are still readable here because only the two vectors were moved
    // out.
    if ((cooked.flags & kKitMeshFlipNormals) != 0)
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]);
    arrays = std::make_unique<btTriangleIndexVertexArray>();
    arrays->addIndexedMesh(IndexedMeshOf(vertices, triangles), PHY_SHORT);
    shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true, true);
    shape->setMargin(margin);
}

// Takes over the cooked arrays and derives the face planes and volume from them. There must be at
// least one vertex, since the mean divides by their number and the shape starts from vertices[0].
BulletConvexMesh::BulletConvexMesh(CookedMesh&& cooked, float margin)
    : vertices(std::move(cooked.vertices)), triangles(std::move(cooked.triangles))
{
    btVector3 centre(0, 0, 0);
    for (const Vector3f& v : vertices)
        centre += ToBt(v);
    // The mean of the points lies inside a convex hull, so it can tell the outer side of each
    // face.
    centre /= float(vertices.size());
    // Every face turned outwards, seen from the middle of the points, and the
    // volume as the sum of the tetrahedra from the middle to the faces.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const btVector3 a = ToBt(vertices[triangles[i]]);
        const btVector3 b = ToBt(vertices[triangles[i + 1]]);
        const btVector3 c = ToBt(vertices[triangles[i + 2]]);
        btVector3 normal = (b - a).cross(c - a);
        // A normal pointing back towards the middle means the triangle is wound inwards. Indices
        // and normal are turned together, so the term added to the volume below is not negative.
        if (normal.dot(a - centre) < 0.0f)
        {
            std::swap(triangles[i + 1], triangles[i + 2]);
            normal = -normal;
        }
        // The normal still has its full cross product length, twice the triangle's area, so this
        // must come before it is normalised. For a unit cube each of the 12 triangles adds 0.5 /
        // 6, giving 1 in all.
        volume += normal.dot(a - centre) / 6.0f;
        const float length = normal.length();
        // A triangle with practically no area has no usable direction and gets no plane, so there
        // can be fewer planes than triangles.
        if (length > 1e-12f)
        {
            normal /= length;
            // Stored as normal and offset, so that normal.dot(p) + offset is 0 on the face and
            // positive outside. A top face at y = 0.5 gives (0, 1, 0, -0.5).
            planes.emplace_back(normal.x(), normal.y(), normal.z(), -normal.dot(a));
        }
    }
    shape = std::make_unique<btConvexHullShape>(&vertices[0].x, int(vertices.size()), int(sizeof(Vector3f)));
    shape->setMargin(margin);
}

// Drops one use of each mesh given; null skips that kind. A mesh is freed here only if its release
// was asked for earlier and this was its last use. Call it once for each use taken, or the count
// goes wrong.
void ReleaseMeshUse(BulletSDK& sdk, BulletTriangleMesh* triangleMesh, BulletConvexMesh* convexMesh)
{
    if (triangleMesh != nullptr && --triangleMesh->users == 0 && triangleMesh->released)
    {
        TakeOut(sdk.triangleMeshes, triangleMesh);
        delete triangleMesh;
    }
    if (convexMesh != nullptr && --convexMesh->users == 0 && convexMesh->released)
    {
        TakeOut(sdk.convexMeshes, convexMesh);
        // The mesh owns this shape, so the SDK is told while the pointer is still valid, before
        // the delete.
        sdk.ForgetShape(convexMesh->shape.get());
        delete convexMesh;
    }
}

// The result depends on the size of the slip, not its sign. With an extremum of 0.02 at slip 1 and
// an asymptote of 0.01 at slip 2, slip 0.5 gives 0.02 * 0.5 * 1.5 = 0.015 before the stiffness
// factor.
float KitTireFunctionDesc::Evaluate(float slip) const
{
    // Up to the extremum a parabola that flattens there; then a smooth step
    // down to the asymptote; then flat.
    const float s = std::fabs(slip);
    float value;
    // An extremumSlip of 0 never enters this branch, as s is not below 0, so the division is never
    // by zero.
    if (s < extremumSlip)
    {
        const float t = s / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    }
    else if (s < asymptoteSlip)
    {
        // Getting here means extremumSlip <= s < asymptoteSlip, so the divisor is positive. In the
        // example above, slip 1.5 gives t = 0.5, a step of 0.5 and a value of 0.015.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    }
    else
        value = asymptoteValue;
    return value * stiffnessFactor;
}

// Null, with the error reported, when the stream does not hold a cooked triangle mesh. Otherwise
// the SDK's list holds the mesh until ReleaseTriangleMesh, or the last shape using it, takes it
// out.
KitTriangleMesh* KitSDK::CreateTriangleMesh(KitStream& stream)
{
    auto& self = static_cast<BulletSDK&>(*this);
    CookedMesh cooked;
    std::string error;
    if (!ReadCookedMesh(stream, kCookedTriangleMesh, cooked, error))
    {
        self.ReportError(kKitErrorInvalidParameter, error.c_str(), __FILE__, __LINE__);
        return nullptr;
    }
    // A mesh is a surface: a margin would thicken it where hulls only round their corners.
    auto* mesh = new BulletTriangleMesh(std::move(cooked), 0.0f);
    self.triangleMeshes.push_back(mesh);
    return mesh;
}

// Marks the mesh as released and deletes it at once only if nothing uses it. Otherwise it stays
// listed and ReleaseMeshUse deletes it with the last use. Releasing it again in the meantime is
// reported as an error.
void KitSDK::ReleaseTriangleMesh(KitTriangleMesh* kitMesh)
{
    auto& self = static_cast<BulletSDK&>(*this);
    auto* mesh = static_cast<BulletTriangleMesh*>(kitMesh);
    if (mesh == nullptr || mesh->released || self.triangleMeshes.findLinearSearch(mesh) >= self.triangleMeshes.size())
    {
        self.ReportError(kKitErrorInvalidOperation, "The triangle mesh cannot be released", __FILE__, __LINE__);
        return;
    }
    mesh->released = true;
    if (mesh->users == 0)
    {
        TakeOut(self.triangleMeshes, mesh);
        delete mesh;
    }
}

KitConvexMesh* KitSDK::CreateConvexMesh(KitStream& stream)
{
    auto& self = static_cast<BulletSDK&>(*this);
    CookedMesh cooked;
    std::string error;
    if (!ReadCookedMesh(stream, kCookedConvexMesh, cooked, error))
    {
        self.ReportError(kKitErrorInvalidParameter, error.c_str(), __FILE__, __LINE__);
        return nullptr;
    }
    // The skin width is read once, here, and becomes the margin of the hull shape.
    auto* mesh = new BulletConvexMesh(std::move(cooked), self.parameters[kKitParameterSkinWidth]);
    self.convexMeshes.push_back(mesh);
    return mesh;
}

// Works as ReleaseTriangleMesh does, with the extra step of having the SDK forget the hull shape
// before the mesh that owns it is deleted.
void KitSDK::ReleaseConvexMesh(KitConvexMesh* kitMesh)
{
    auto& self = static_cast<BulletSDK&>(*this);
    auto* mesh = static_cast<BulletConvexMesh*>(kitMesh);
    if (mesh == nullptr || mesh->released || self.convexMeshes.findLinearSearch(mesh) >= self.convexMeshes.size())
    {
        self.ReportError(kKitErrorInvalidOperation, "The convex mesh cannot be released", __FILE__, __LINE__);
        return;
    }
    mesh->released = true;
    if (mesh->users == 0)
    {
        TakeOut(self.convexMeshes, mesh);
        self.ForgetShape(mesh->shape.get());
        delete mesh;
    }
}

// Copies the samples, so the descriptor's memory is not needed afterwards. Heights are kept twice:
// in the samples, row after row, for GetSample, and in a separate array in Bullet's order for the
// collision shape.
KitHeightField* KitSDK::CreateHeightField(const KitHeightFieldDesc& desc)
{
    auto& self = static_cast<BulletSDK&>(*this);
    if (desc.rows < 2 || desc.columns < 2 || desc.rows > kMaxHeightFieldSide || desc.columns > kMaxHeightFieldSide ||
        desc.samples == nullptr || desc.sampleStride < sizeof(KitHeightFieldSample) || !std::isfinite(desc.thickness))
    {
        self.ReportError(kKitErrorInvalidParameter, "Invalid height field descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    auto* field = new BulletHeightField();
    field->rows = desc.rows;
    field->columns = desc.columns;
    field->thickness = desc.thickness;
    const size_t count = size_t(desc.rows) * desc.columns;
    field->samples.resize(count);
    field->heights.resize(count);
    const auto* bytes = static_cast<const unsigned char*>(desc.samples);
    // The range starts inside out, so the first sample sets both ends.
    field->lowest = std::numeric_limits<int16_t>::max();
    field->highest = std::numeric_limits<int16_t>::min();
    for (size_t i = 0; i < count; ++i)
    {
        // The stride may be larger than a sample; the bytes between are skipped. Copying bytes
        // also puts no alignment demand on the source.
        std::memcpy(&field->samples[i], bytes + i * desc.sampleStride, sizeof(KitHeightFieldSample));
        // Rows run along x and columns along z; Bullet reads x inner, z outer.
        const size_t row = i / desc.columns;
        const size_t column = i % desc.columns;
        const int16_t height = field->samples[i].height;
        // Turns the grid over: with 2 rows and 3 columns, sample 4 is row 1, column 1 and goes to
        // heights[1 * 2 + 1], which is 3.
        field->heights[column * desc.rows + row] = height;
        field->lowest = std::min(field->lowest, height);
        field->highest = std::max(field->highest, height);
    }
    self.heightFields.push_back(field);
    return field;
}

void KitSDK::ReleaseHeightField(KitHeightField* kitField)
{
    auto& self = static_cast<BulletSDK&>(*this);
    auto* field = static_cast<BulletHeightField*>(kitField);
    if (field == nullptr || field->released || self.heightFields.findLinearSearch(field) >= self.heightFields.size())
    {
        self.ReportError(kKitErrorInvalidOperation, "The height field cannot be released", __FILE__, __LINE__);
        return;
    }
    field->released = true;
    if (field->users == 0)
    {
        TakeOut(self.heightFields, field);
        delete field;
    }
}

// The height field's counterpart of ReleaseMeshUse: undoes the use counted by MakeHeightFieldShape
// and deletes a released field after its last one.
void ReleaseHeightFieldUse(BulletSDK& sdk, BulletHeightField* field)
{
    if (field != nullptr && --field->users == 0 && field->released)
    {
        TakeOut(sdk.heightFields, field);
        delete field;
    }
}

// Builds the shape's own terrain over the field's shared heights. Bullet keeps a pointer to them
// rather than a copy, so the field must stay alive and its heights unmoved while the shape exists.
void MakeHeightFieldShape(BulletShape& shape, BulletHeightField& field)
{
    const KitShapeDesc& desc = shape.desc;
    // Bullet's width runs along its x (our rows), its length along z (our columns).
    shape.heightFieldShape = std::make_unique<btHeightfieldTerrainShape>(
        int(field.rows), int(field.columns), field.heights.data(), 1.0f, float(field.lowest), float(field.highest),
        1, PHY_SHORT, true);
    // The scales belong to the shape, not the field, so shapes with different scales can share one
    // field.
    shape.heightFieldShape->setLocalScaling(btVector3(desc.rowScale, desc.heightScale, desc.columnScale));
    // Bullet centres the field on its box.
    const btVector3 centre(0.5f * float(field.rows - 1) * desc.rowScale,
                           0.5f * (float(field.lowest) + float(field.highest)) * desc.heightScale,
                           0.5f * float(field.columns - 1) * desc.columnScale);
    // The compound moves the terrain so that row 0, column 0 and height 0 fall at the shape's
    // origin. With 3 rows at scale 2, Bullet's x runs from -2 to 2 and the shift of 2 makes it 0
    // to 4. The compound only points at the terrain.
    shape.heightFieldFrame = std::make_unique<btCompoundShape>(false, 1);
    shape.heightFieldFrame->addChildShape(btTransform(btQuaternion::getIdentity(), centre),
                                          shape.heightFieldShape.get());
    // This use keeps ReleaseHeightField from deleting the field under the shape.
    ++field.users;
}

// Leaves out meshes already released but still listed because shapes use them, so the count can be
// lower than the size of the list.
int KitSDK::GetTriangleMeshCount() const
{
    const auto& self = static_cast<const BulletSDK&>(*this);
    int count = 0;
    for (int i = 0; i < self.triangleMeshes.size(); ++i)
        count += self.triangleMeshes[i]->released ? 0 : 1;
    return count;
}

int KitSDK::GetConvexMeshCount() const
{
    const auto& self = static_cast<const BulletSDK&>(*this);
    int count = 0;
    for (int i = 0; i < self.convexMeshes.size(); ++i)
        count += self.convexMeshes[i]->released ? 0 : 1;
    return count;
}

int KitSDK::GetHeightFieldCount() const
{
    const auto& self = static_cast<const BulletSDK&>(*this);
    int count = 0;
    for (int i = 0; i < self.heightFields.size(); ++i)
        count += self.heightFields[i]->released ? 0 : 1;
    return count;
}

int KitTriangleMesh::GetVertexCount() const
{
    return int(static_cast<const BulletTriangleMesh&>(*this).vertices.size());
}

int KitTriangleMesh::GetTriangleCount() const
{
    return int(static_cast<const BulletTriangleMesh&>(*this).triangles.size() / 3);
}

const Vector3f* KitTriangleMesh::GetVertices() const
{
    return static_cast<const BulletTriangleMesh&>(*this).vertices.data();
}

// The winding is the one left after any flip in the constructor. The pointer belongs to the mesh
// and ends with it.
const uint16_t* KitTriangleMesh::GetTriangles() const
{
    return static_cast<const BulletTriangleMesh&>(*this).triangles.data();
}

int KitConvexMesh::GetVertexCount() const
{
    return int(static_cast<const BulletConvexMesh&>(*this).vertices.size());
}

int KitConvexMesh::GetTriangleCount() const
{
    return int(static_cast<const BulletConvexMesh&>(*this).triangles.size() / 3);
}

const Vector3f* KitConvexMesh::GetVertices() const
{
    return static_cast<const BulletConvexMesh&>(*this).vertices.data();
}

const uint16_t* KitConvexMesh::GetTriangles() const
{
    return static_cast<const BulletConvexMesh&>(*this).triangles.data();
}

// Worked out once in the constructor; a flat hull gives about 0.
float KitConvexMesh::GetVolume() const
{
    return static_cast<const BulletConvexMesh&>(*this).volume;
}

uint32_t KitHeightField::GetRows() const
{
    return static_cast<const BulletHeightField&>(*this).rows;
}

uint32_t KitHeightField::GetColumns() const
{
    return static_cast<const BulletHeightField&>(*this).columns;
}

// A position off the grid answers a default sample, all zeros, which looks the same as a real flat
// one. Samples lie row after row: with 3 columns, row 1, column 2 is sample 5.
KitHeightFieldSample KitHeightField::GetSample(uint32_t row, uint32_t column) const
{
    const auto& self = static_cast<const BulletHeightField&>(*this);
    if (row >= self.rows || column >= self.columns)
        return KitHeightFieldSample();
    return self.samples[size_t(row) * self.columns + column];
}

float KitHeightField::GetThickness() const
{
    return static_cast<const BulletHeightField&>(*this).thickness;
}
