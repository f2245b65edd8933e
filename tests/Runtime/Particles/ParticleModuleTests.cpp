// The emission shapes (mesh included) and the modules that move, turn and
// size particles.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265358979f;

float Degrees(float radians)
{
    return radians * 180.0f / kPi;
}

// The angle between a direction and +z, in degrees.
float TiltFromZ(const Vector3f& v)
{
    // Works on a vector of any length, since only the ratio of the two arguments counts: +z gives
    // 0, the xy plane 90 and -z 180. atan2 also copes with a z of zero, where a plain division
    // would fail.
    return Degrees(std::atan2(std::sqrt(v.x * v.x + v.y * v.y), v.z));
}

float Planar(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A store of n particles with the given life, at rest at the origin.
ParticleArrays Store(std::size_t n, float lifetime, float startLifetime)
{
    // The life left comes first and the whole life second, so the age is startLifetime minus
    // lifetime: Store(1, 1, 2) is half way through its life and Store(1, 1, 1) is newly born.
    // Seeds run from 1000, one per particle, and repeat from run to run. No rotation speeds are
    // set up here; a test that needs them calls EnsureRotationSpeed.
    ParticleArrays p;
    p.Resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        p.position[i] = Vector3f(0, 0, 0);
        p.velocity[i] = Vector3f(0, 0, 0);
        p.frameVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = 0.0f;
        p.size[i] = 1.0f;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
        p.randomSeed[i] = std::uint32_t(1000 + i);
        p.lifetime[i] = lifetime;
        p.startLifetime[i] = startLifetime;
    }
    return p;
}

// Turns the curve into a straight line over the normalised life. Both keys get the slope of the
// whole segment, which makes the cubic between them a line: from 0 to 4 the slope is 4 and the
// value half way is 2. The keys are edited directly, so the cache is dropped afterwards, and the
// scalar of 1 leaves the key values as they are.
void SetLinear(MinMaxCurve& curve, float from, float to)
{
    curve.SetState(MinMaxCurve::kCurve);
    AnimationCurve& keys = curve.GetMaxCurve();
    keys.GetKeys().clear();
    const float slope = to - from;
    for (const auto& [time, value] : {std::pair<float, float>(0.0f, from), std::pair<float, float>(1.0f, to)})
    {
        Keyframe key(time, value);
        key.inSlope = key.outSlope = slope;
        keys.GetKeys().push_back(key);
    }
    keys.InvalidateCache();
    curve.SetScalar(1.0f);
}

void SetConstants(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& z, const Vector3f& v)
{
    x.SetScalar(v.x);
    y.SetScalar(v.y);
    z.SetScalar(v.z);
}

// A turn of 90 degrees about y takes +x to -z, and its inverse takes +x to +z. The offset of 3
// along x must not reach the results: velocities and forces are directions, so any trace of it
// would break the expected values.
Matrix4x4f QuarterTurnAboutY()
{
    Matrix4x4f m;
    m.SetTR(Vector3f(3, 0, 0), EulerToQuaternion(Vector3f(0, kPi / 2.0f, 0)));
    return m;
}
} // namespace

// Two kinds of test share the fixture. The shape tests build a whole system with NewShapedSystem
// or NewMeshSystem, emit, read the particle store and call Finish. The size, velocity, clamp and
// force tests call a module's update directly on arrays from Store, without a system, so each
// expected number follows from the curve, the age and the step alone. The rotation test does both.
class ParticleModuleTest : public ParticleSystemFixture
{
protected:
    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        // Past the time manager's two settling frames.
        Frame(0.02);
        Frame(0.02);
    }
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
    }

    // A quiet system with its shape module on, seeded.
    ParticleSystem* NewShapedSystem(int type)
    {
        ParticleSystem* system = NewQuietSystem();
        // The seed must be in the settings before ResetSeed is handed them below. With a fixed
        // seed the random draws repeat, so the checks on counts and shares give the same result on
        // every run.
        system->GetSettings().randomSeed = 21;
        system->GetInitialModule().startLifetime.SetScalar(100.0f);
        system->GetInitialModule().maxNumParticles = 100000;
        ShapeModule& shape = system->GetShapeModule();
        shape.enabled = true;
        shape.type = type;
        shape.ResetSeed(system->GetSettings());
        return system;
    }

    // Fills one sub-mesh, number 0. The topologies passed by the tests are 0 for a triangle list,
    // 1 for a strip and 3 for lines.
    Mesh* NewMesh(const std::vector<Vector3f>& positions, const std::vector<std::uint32_t>& indices, int topology = 0)
    {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        mesh->SetVertices(positions.data(), int(positions.size()));
        mesh->SetIndices(indices.data(), int(indices.size()), 0, topology);
        return mesh;
    }

    ParticleSystem* NewMeshSystem(Mesh* mesh, int placement)
    {
        ParticleSystem* system = NewShapedSystem(kShapeMeshGeometry);
        system->GetShapeModule().placementMode = placement;
        system->GetShapeModule().m_Mesh = PPtr<Mesh>(mesh);
        // The mesh and the placement are written straight into the fields, so the module has to be
        // woken to resolve the reference and build its own copy of the triangles and vertices.
        // This has to come last: the tests read the area and the triangle list straight
        // afterwards, before anything is emitted.
        system->GetShapeModule().AwakeAfterLoad(*system, system->GetSettings());
        return system;
    }

    void Finish(ParticleSystem* system)
    {
        system->Stop();
        system->Clear(true);
    }
};

TEST_F(ParticleModuleTest, DefaultCone_StartsInTheUnitDisc_TiltedWithTheRadius)
{
    ParticleSystem* system = NewShapedSystem(kShapeConeBase);
    system->Emit(300);
    // Bound by reference because the later rounds clear the store, emit again and read the new
    // particles through the same name.
    const ParticleArrays& p = system->GetParticles();
    const float tan25 = std::tan(25.0f * kPi / 180.0f);
    float widest = 0.0f;
    for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
    {
        const float rho = Planar(p.position[i]);
        EXPECT_EQ(p.position[i].z, 0.0f);
        EXPECT_LE(rho, 1.0f + 1e-5f);
        // Outwards from the centre: straight up at the centre, 25 degrees at the rim.
        EXPECT_NEAR(TiltFromZ(p.velocity[i]), Degrees(std::atan(tan25 * rho)), 1e-3f);
        EXPECT_NEAR(Magnitude(p.velocity[i]), 1.0f, 1e-5f);
        // At the centre there is no outward direction, and very close to it the product is little
        // more than rounding, so only particles clear of the centre are tested.
        if (rho > 1e-3f)
        {
            EXPECT_GT(p.position[i].x * p.velocity[i].x + p.position[i].y * p.velocity[i].y, 0.0f);
        }
        widest = std::max(widest, TiltFromZ(p.velocity[i]));
    }
    EXPECT_GT(widest, 24.0f);

    // A random direction stays inside the opening, and is no longer tied to the radius.
    system->Clear(true);
    system->GetShapeModule().randomDirection = true;
    system->Emit(300);
    int inward = 0;
    for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
    {
        EXPECT_LE(TiltFromZ(p.velocity[i]), 25.0f + 1e-3f);
        if (p.position[i].x * p.velocity[i].x + p.position[i].y * p.velocity[i].y < 0.0f)
            ++inward;
    }
    // With directions independent of the position, about half of the 300 would point inwards. The
    // floor of 30 is far below that, yet directions tied to the radius would give none.
    EXPECT_GT(inward, 30);

    // An emitter scale of (2, 1, 1) doubles the x spread, not the directions.
    system->Clear(true);
    system->GetShapeModule().randomDirection = false;
    system->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(2, 1, 1));
    system->Emit(300);
    float xSpread = 0.0f;
    for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
    {
        const Vector3f& q = p.position[i];
        xSpread = std::max(xSpread, std::fabs(q.x));
        // The x scale is divided out again to get back to the unit disc the direction was worked
        // out from: a particle at x = 1.6, y = 0 started at 0.8.
        const float rho = std::sqrt(q.x * q.x / 4.0f + q.y * q.y);
        EXPECT_NEAR(TiltFromZ(p.velocity[i]), Degrees(std::atan(tan25 * rho)), 1e-3f);
    }
    EXPECT_GT(xSpread, 1.5f);
    EXPECT_LE(xSpread, 2.0f + 1e-5f);
    Finish(system);
}

// Each row names a shape and a check that is run on all 200 particles. The checks rest on geometry
// and not on particular random draws, so they do not depend on the seed.
TEST_F(ParticleModuleTest, EveryShape_StartsWhereItsGeometrySays_HeadingItsWay)
{
    const float r = 2.0f;
    const float length = 3.0f;
    const float tanA = std::tan(30.0f * kPi / 180.0f);
    const float cosA = std::cos(30.0f * kPi / 180.0f);
    struct Case
    {
        const char* name;
        int type;
        std::function<void(const Vector3f& p, const Vector3f& v)> check;
    };
    const std::vector<Case> cases = {
        {"sphere volume", kShapeSphereVolume,
         [&](const Vector3f& p, const Vector3f& v)
         {
             EXPECT_LE(Magnitude(p), r + 1e-4f);
             if (Magnitude(p) > 1e-3f)
             {
                 EXPECT_NEAR(Dot(v, p / Magnitude(p)), 1.0f, 1e-4f);
             }
         }},
        {"sphere surface", kShapeSphereSurface,
         [&](const Vector3f& p, const Vector3f& v)
         {
             EXPECT_NEAR(Magnitude(p), r, 1e-4f);
             EXPECT_NEAR(Dot(v, p / r), 1.0f, 1e-4f);
         }},
        {"hemisphere volume", kShapeHemisphereVolume,
         [&](const Vector3f& p, const Vector3f&)
         {
             EXPECT_LE(Magnitude(p), r + 1e-4f);
             EXPECT_GE(p.z, 0.0f);
         }},
        {"hemisphere surface", kShapeHemisphereSurface,
         [&](const Vector3f& p, const Vector3f& v)
         {
             EXPECT_NEAR(Magnitude(p), r, 1e-4f);
             EXPECT_GE(p.z, 0.0f);
             EXPECT_GE(v.z, 0.0f);
         }},
        {"box", kShapeBox,
         [&](const Vector3f& p, const Vector3f& v)
         {
             EXPECT_LE(std::fabs(p.x), 0.5f);
             EXPECT_LE(std::fabs(p.y), 1.0f);
             EXPECT_LE(std::fabs(p.z), 1.5f);
             EXPECT_EQ(v, Vector3f(0, 0, 1));
         }},
        {"cone rim", kShapeConeRim,
         [&](const Vector3f& p, const Vector3f& v)
         {
             EXPECT_EQ(p.z, 0.0f);
             EXPECT_NEAR(Planar(p), r, 1e-4f);
             EXPECT_NEAR(TiltFromZ(v), 30.0f, 1e-3f);
         }},
        {"cone volume", kShapeConeVolume,
         [&](const Vector3f& p, const Vector3f& v)
         {
             // Up to the length along its direction from its base point.
             EXPECT_GE(p.z, 0.0f);
             EXPECT_LE(p.z, length + 1e-4f);
             // Follows the velocity back down to z = 0 to find where on the base the particle set
             // out. With a base radius of 1 the slope is 0.2887; two units up the particle is at
             // radius 1.577, and 1.577 - 2 * 0.2887 gives 1 again. The slope must then match the
             // base radius: 30 degrees at the rim, less further in.
             const float base = Planar(p) - p.z * Planar(v) / v.z;
             EXPECT_LE(base, r + 1e-4f);
             EXPECT_NEAR(Planar(v) / v.z, tanA * base / r, 1e-4f);
         }},
        {"cone surface", kShapeConeSurface,
         [&](const Vector3f& p, const Vector3f& v)
         {
             EXPECT_GE(p.z, 0.0f);
             // The length runs along the slanted side, not up the axis, so the highest z is 3 *
             // cos 30 = 2.6, where the radius has grown from 2 to 3.5.
             EXPECT_LE(p.z, length * cosA + 1e-4f);
             EXPECT_NEAR(Planar(p), r + p.z * tanA, 1e-4f);
             EXPECT_NEAR(TiltFromZ(v), 30.0f, 1e-3f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = NewShapedSystem(c.type);
        ShapeModule& shape = system->GetShapeModule();
        shape.radius = r;
        shape.angle = 30.0f;
        shape.length = length;
        shape.boxX = 1.0f;
        shape.boxY = 2.0f;
        shape.boxZ = 3.0f;
        system->Emit(200);
        const ParticleArrays& p = system->GetParticles();
        ASSERT_EQ(p.GetParticleCount(), 200u);
        for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
            c.check(p.position[i], p.velocity[i]);
        Finish(system);
    }

    // With the module off, particles start at the emitter, along its z axis.
    ParticleSystem* plain = NewShapedSystem(kShapeSphereSurface);
    plain->GetShapeModule().enabled = false;
    // Simulated in world space, so the stored positions include the emitter's place (1, 2, 3);
    // local particles would read as the origin.
    plain->GetSettings().moveWithTransform = false;
    plain->GetGameObject()->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    plain->Emit(3);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(plain->GetParticles().position[i], Vector3f(1, 2, 3));
        EXPECT_EQ(plain->GetParticles().velocity[i], Vector3f(0, 0, 1));
    }
    Finish(plain);
}

TEST_F(ParticleModuleTest, ShapeClampsAndTheEstimatedBoundsOfABox)
{
    struct Case
    {
        const char* name;
        std::function<void(ShapeModule&)> set;
        std::function<bool(const ShapeModule&)> check;
    };
    // NaN compares false with both ends of a range, so a clamp built from plain comparisons can
    // let it through; the angle has to come out as 0 instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"type 12 -> 9", [](ShapeModule& s) { s.type = 12; }, [](const ShapeModule& s) { return s.type == 9; }},
        {"placement -3 -> 0", [](ShapeModule& s) { s.placementMode = -3; },
         [](const ShapeModule& s) { return s.placementMode == 0; }},
        {"angle 120 -> 90", [](ShapeModule& s) { s.angle = 120.0f; },
         [](const ShapeModule& s) { return s.angle == 90.0f; }},
        {"angle NaN -> 0", [&](ShapeModule& s) { s.angle = nan; },
         [](const ShapeModule& s) { return s.angle == 0.0f; }},
        {"radius 0 -> 0.01", [](ShapeModule& s) { s.radius = 0.0f; },
         [](const ShapeModule& s) { return s.radius == 0.01f; }},
        {"length -1 -> 0", [](ShapeModule& s) { s.length = -1.0f; },
         [](const ShapeModule& s) { return s.length == 0.0f; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShapeModule shape;
        c.set(shape);
        shape.CheckConsistency();
        EXPECT_TRUE(c.check(shape));
    }

    // Speeds 2 to 3 over a life of 5: z from the box's back face to 15 past its front.
    ParticleSystem* system = NewShapedSystem(kShapeBox);
    system->GetShapeModule().boxZ = 2.0f;
    system->GetInitialModule().startLifetime.SetScalar(5.0f);
    // A size of 0 keeps the particles' own extent out of the bounds, leaving just the box and the
    // distance travelled.
    system->GetInitialModule().startSize.SetScalar(0.0f);
    MinMaxCurve& speed = system->GetInitialModule().startSpeed;
    speed.SetState(MinMaxCurve::kRandomBetweenConstants);
    // In this state the two limits live in the first key of the minimum and maximum curves, and
    // the scalar of 1 below leaves them as they are.
    speed.GetMinCurve().GetKeys()[0].value = 2.0f;
    speed.GetMaxCurve().GetKeys()[0].value = 3.0f;
    speed.SetScalar(1.0f);
    system->Play();
    system->Emit(1);
    // The bounds are an estimate over the whole life, not a box around the live particles: the one
    // just emitted is still inside the box, while the far z is 1 + 3 * 5 = 16. The near z stays at
    // the back face, -1, because both speeds are forwards. x and y keep the default side of 1.
    ASSERT_TRUE(system->UseClosedForm());
    system->UpdateBounds();
    EXPECT_FLOAT_EQ(system->GetState().boundsMax.z, 1.0f + 15.0f);
    EXPECT_FLOAT_EQ(system->GetState().boundsMin.z, -1.0f);
    EXPECT_FLOAT_EQ(system->GetState().boundsMax.x, 0.5f);
    EXPECT_FLOAT_EQ(system->GetState().boundsMin.y, -0.5f);
    Finish(system);
}

TEST_F(ParticleModuleTest, MeshShape_TrianglesByArea_VerticesAndEdgesExactly)
{
    // Two triangles, of areas 3 and 1, apart from each other.
    Mesh* mesh = NewMesh({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {10, 0, 0}, {12, 0, 0}, {10, 1, 0}}, {0, 1, 2, 3, 4, 5});
    const std::vector<Vector3f> normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh->SetNormals(normals.data(), 6);

    ParticleSystem* byArea = NewMeshSystem(mesh, kMeshPlacementTriangle);
    EXPECT_FLOAT_EQ(byArea->GetShapeModule().GetMeshArea(), 4.0f);
    ASSERT_EQ(byArea->GetShapeModule().GetMeshTriangles().size(), 2u);
    EXPECT_EQ(byArea->GetShapeModule().GetMeshTriangles()[0].area, 3.0f);
    byArea->Emit(4000);
    int onLarger = 0;
    for (std::size_t i = 0; i < 4000; ++i)
    {
        const Vector3f& p = byArea->GetParticles().position[i];
        EXPECT_EQ(p.z, 0.0f);
        if (p.x < 5.0f)
        {
            ++onLarger;
            EXPECT_LE(p.x / 3.0f + p.y / 2.0f, 1.0f + 1e-5f);
            EXPECT_EQ(byArea->GetParticles().velocity[i], Vector3f(0, 0, 1));
        }
        else
        {
            EXPECT_LE((p.x - 10.0f) / 2.0f + p.y, 1.0f + 1e-5f);
        }
    }
    // Three quarters, to within about four standard deviations.
    EXPECT_NEAR(onLarger / 4000.0, 0.75, 0.03);
    Finish(byArea);

    ParticleSystem* onVertices = NewMeshSystem(mesh, kMeshPlacementVertex);
    onVertices->Emit(200);
    std::set<int> hit;
    for (std::size_t i = 0; i < 200; ++i)
    {
        const Vector3f& p = onVertices->GetParticles().position[i];
        // The positions are compared exactly, since a vertex particle must sit on the vertex and
        // not just near it. The -1 has to be caught by the ASSERT before it is used as an index
        // into the normals.
        int vertex = -1;
        for (int v = 0; v < 6; ++v)
            if (onVertices->GetShapeModule().GetMeshVertices()[std::size_t(v)].position == p)
                vertex = v;
        ASSERT_GE(vertex, 0);
        hit.insert(vertex);
        EXPECT_EQ(onVertices->GetParticles().velocity[i], normals[std::size_t(vertex)]);
    }
    EXPECT_EQ(hit.size(), 6u);
    Finish(onVertices);

    ParticleSystem* onEdges = NewMeshSystem(mesh, kMeshPlacementEdge);
    onEdges->Emit(600);
    std::set<int> edges;
    for (std::size_t i = 0; i < 600; ++i)
    {
        const Vector3f& p = onEdges->GetParticles().position[i];
        if (p.x >= 5.0f)
            continue;
        // The larger triangle's edges: y = 0, x = 0 and the hypotenuse.
        const float hypotenuse = p.x / 3.0f + p.y / 2.0f - 1.0f;
        const int edge = std::fabs(p.y) < 1e-5f          ? 0
                         : std::fabs(p.x) < 1e-5f        ? 1
                         : std::fabs(hypotenuse) < 1e-5f ? 2
                                                         : -1;
        EXPECT_GE(edge, 0) << p.x << ", " << p.y;
        edges.insert(edge);
    }
    EXPECT_EQ(edges, (std::set<int>{0, 1, 2}));
    Finish(onEdges);
}

TEST_F(ParticleModuleTest, MeshShape_ColoursTint_AndAMeshItCannotUseStartsAtTheEmitter)
{
    Mesh* red = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const std::vector<ColorRGBA32> colors(3, ColorRGBA32(255, 0, 0, 255));
    red->SetColors32(colors.data(), 3);
    ParticleSystem* tinted = NewMeshSystem(red, kMeshPlacementTriangle);
    tinted->Emit(20);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(tinted->GetParticles().color[i], ColorRGBA32(255, 0, 0, 255));
    Finish(tinted);

    // No colours: the start colour stays.
    Mesh* plain = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    ParticleSystem* untinted = NewMeshSystem(plain, kMeshPlacementTriangle);
    untinted->GetInitialModule().startColor.maxColor = ColorRGBA32(10, 20, 30, 40);
    untinted->Emit(5);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(untinted->GetParticles().color[i], ColorRGBA32(10, 20, 30, 40));

    // Editing the mesh rebuilds the shape's copy; later particles follow it.
    const std::vector<Vector3f> moved = {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    // Only the mesh is touched here, with no call on the system, so the shape has to learn of the
    // change through the mesh.
    plain->SetVertices(moved.data(), 3);
    untinted->Emit(5);
    for (std::size_t i = 5; i < 10; ++i)
        EXPECT_EQ(untinted->GetParticles().position[i].z, 5.0f);

    // Deleted: at the emitter, along its z axis.
    DeleteObjectImmediate(plain);
    // The pointer in plain is dead from here on. The shape must have let go of it by itself, or
    // the next Emit would read freed memory.
    EXPECT_EQ(untinted->GetShapeModule().GetResolvedMesh(), nullptr);
    untinted->Emit(3);
    for (std::size_t i = 10; i < 13; ++i)
    {
        EXPECT_EQ(untinted->GetParticles().position[i], Vector3f(0, 0, 0));
        EXPECT_EQ(untinted->GetParticles().velocity[i], Vector3f(0, 0, 1));
    }
    Finish(untinted);

    // Lines in the first sub-mesh: no mesh to emit from.
    Mesh* lines = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 3}, 3);
    ParticleSystem* onLines = NewMeshSystem(lines, kMeshPlacementVertex);
    // Vertex placement needs no triangles, yet a mesh of lines is still refused as a whole: the
    // shape then acts as it does after a deletion.
    EXPECT_EQ(onLines->GetShapeModule().GetResolvedMesh(), nullptr);
    onLines->Emit(3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(onLines->GetParticles().position[i], Vector3f(0, 0, 0));
    Finish(onLines);

    // A strip with a degenerate triangle: its two real triangles.
    Mesh* strip = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3}, 1);
    ParticleSystem* onStrip = NewMeshSystem(strip, kMeshPlacementTriangle);
    // Six strip indices make four candidates: 0-1-2, 1-2-2, 2-2-1 and 2-1-3. The middle two repeat
    // a vertex and drop out, leaving the two halves of the unit square at 0.5 each.
    EXPECT_EQ(onStrip->GetShapeModule().GetMeshTriangles().size(), 2u);
    EXPECT_FLOAT_EQ(onStrip->GetShapeModule().GetMeshArea(), 1.0f);
    Finish(onStrip);
}

TEST_F(ParticleModuleTest, SizeModules_ScaleTheDrawnSizeOnly)
{
    // Half way through its life on a curve falling from 1 to 0: half size.
    ParticleArrays p = Store(1, 1.0f, 2.0f);
    p.size[0] = 3.0f;
    SizeModule size;
    SetLinear(size.curve, 1.0f, 0.0f);
    // The modules scale a separate array of drawn sizes, filled from the store. Writing to p.size
    // instead would shrink the particle again on every frame.
    float sizes[1] = {p.size[0]};
    size.UpdateSizes(p, sizes, 0, 1);
    EXPECT_FLOAT_EQ(sizes[0], 1.5f);
    EXPECT_EQ(p.size[0], 3.0f);
    // A particle with no start lifetime is read at the end of its life, not
    // at a division by zero.
    ParticleArrays unborn = Store(1, 0.0f, 0.0f);
    // The curve falls to 0 at the end of the life, so a result of 0 shows which end was read; the
    // start of the curve would leave 3.
    float unbornSize[1] = {3.0f};
    size.UpdateSizes(unborn, unbornSize, 0, 1);
    EXPECT_EQ(unbornSize[0], 0.0f);
    // Below zero draws nothing.
    SetLinear(size.curve, -1.0f, -1.0f);
    sizes[0] = 3.0f;
    size.UpdateSizes(p, sizes, 0, 1);
    EXPECT_EQ(sizes[0], 0.0f);

    // By speed over the range (2, 6).
    SizeBySpeedModule bySpeed;
    // The speed is placed within the range and held to it: 4 gives (4 - 2) / (6 - 2) = 0.5, while
    // 1 and 10 fall outside and read the ends of the curve.
    bySpeed.range = Vector2f(2.0f, 6.0f);
    SetLinear(bySpeed.curve, 0.0f, 1.0f);
    for (const auto& [speed, factor] : std::vector<std::pair<float, float>>{{4, 0.5f}, {1, 0}, {10, 1}})
    {
        SCOPED_TRACE(speed);
        p.velocity[0] = Vector3f(0, 0, speed);
        sizes[0] = 2.0f;
        bySpeed.UpdateSizes(p, sizes, 0, 1);
        EXPECT_NEAR(sizes[0], 2.0f * factor, 1e-5f);
    }
}

TEST_F(ParticleModuleTest, VelocityModule_InTheSystemsOrTheWorldsAxes_AndInClosedForm)
{
    ParticleSystemSettings settings;
    ParticleSystemUpdateState state;
    state.emitterLocalToWorld = QuarterTurnAboutY();
    VelocityModule velocity;
    SetConstants(velocity.x, velocity.y, velocity.z, Vector3f(2, 0, 0));
    // The turn takes local x to world -z.
    struct Case
    {
        bool worldSimulation;
        bool moduleInWorld;
        Vector3f expected;
    };
    // Each expected value is in the simulation's axes. Module and simulation in the same space
    // leave the vector alone; a local module in a world simulation is turned by the emitter's
    // matrix, to -z; a world module in a local simulation is turned by the inverse, to +z.
    const Case cases[] = {
        {true, false, Vector3f(0, 0, -2)},
        {true, true, Vector3f(2, 0, 0)},
        {false, true, Vector3f(0, 0, 2)},
        {false, false, Vector3f(2, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "world " << c.worldSimulation << ", module " << c.moduleInWorld);
        settings.moveWithTransform = !c.worldSimulation;
        velocity.inWorldSpace = c.moduleInWorld;
        ParticleArrays p = Store(2, 1.0f, 1.0f);
        velocity.Update(settings, state, p, 0, 2);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(Magnitude(p.frameVelocity[i] - c.expected), 0.0f, 1e-5f);
    }

    // Closed form: a particle one second old of two lies 2 further along x.
    settings.moveWithTransform = true;
    velocity.inWorldSpace = false;
    ParticleArrays p = Store(1, 1.0f, 2.0f);
    velocity.UpdateClosedForm(settings, state, p);
    EXPECT_FLOAT_EQ(p.position[0].x, 2.0f);
    EXPECT_EQ(p.frameVelocity[0], Vector3f(2, 0, 0));

    // On a curve rising 0 to 4 over the life: half way, 4t integrates to
    // 0.5, times the lifetime 2; the velocity there is 2.
    SetLinear(velocity.x, 0.0f, 4.0f);
    ParticleArrays q = Store(1, 1.0f, 2.0f);
    velocity.UpdateClosedForm(settings, state, q);
    EXPECT_NEAR(q.position[0].x, 1.0f, 1e-4f);
    EXPECT_NEAR(q.frameVelocity[0].x, 2.0f, 1e-4f);
}

TEST_F(ParticleModuleTest, ClampVelocity_LimitsSpeedOrComponentsWithDamping)
{
    ParticleSystemSettings settings;
    ParticleSystemUpdateState state;
    struct Case
    {
        const char* name;
        bool separateAxis;
        float dampen;
        float limit;
        Vector3f velocity;
        Vector3f frameVelocity;
        Vector3f expected;
    };
    // Over the limit, the dampen share of the excess is taken away: 10 + (4 - 10) * 0.5 = 7. The
    // speed tested is that of both velocities together, but only the particle's own is changed: 3
    // + 3 = 6 is cut to 4, and less the frame's 3 that leaves 1. Per component the sign is kept,
    // so -5 becomes -2.
    const Case cases[] = {
        {"speed 10, limit 4, dampen 0.5", false, 0.5f, 4, Vector3f(0, 10, 0), Vector3f(0, 0, 0), Vector3f(0, 7, 0)},
        {"dampen 1 takes it to the limit", false, 1.0f, 4, Vector3f(0, 0, 10), Vector3f(0, 0, 0), Vector3f(0, 0, 4)},
        {"dampen 0 leaves it", false, 0.0f, 4, Vector3f(0, 0, 10), Vector3f(0, 0, 0), Vector3f(0, 0, 10)},
        {"at the limit: unchanged", false, 1.0f, 4, Vector3f(4, 0, 0), Vector3f(0, 0, 0), Vector3f(4, 0, 0)},
        {"the frame velocity counts", false, 1.0f, 4, Vector3f(0, 3, 0), Vector3f(0, 3, 0), Vector3f(0, 1, 0)},
        {"at rest: the frame velocity cancelled", false, 1.0f, 4, Vector3f(0.000005f, 0, 0), Vector3f(0, 0, 0),
         Vector3f(0, 0, 0)},
        {"components: -5 to -2, 1 stays", true, 1.0f, 2, Vector3f(-5, 1, 0), Vector3f(0, 0, 0), Vector3f(-2, 1, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClampVelocityModule clamp;
        clamp.separateAxis = c.separateAxis;
        clamp.dampen = c.dampen;
        SetConstants(clamp.x, clamp.y, clamp.z, Vector3f(c.limit, c.limit, c.limit));
        // Both kinds of limit are set and separateAxis picks between them: the magnitude for the
        // speed as a whole, or x, y and z each on its own.
        clamp.magnitude.SetScalar(c.limit);
        ParticleArrays p = Store(1, 1.0f, 1.0f);
        p.velocity[0] = c.velocity;
        p.frameVelocity[0] = c.frameVelocity;
        clamp.Update(settings, state, p, 0, 1);
        EXPECT_NEAR(Magnitude(p.velocity[0] - c.expected), 0.0f, 1e-5f);
    }
    // A particle barely moving ends the step at rest: velocity is minus the frame velocity.
    ClampVelocityModule clamp;
    ParticleArrays p = Store(1, 1.0f, 1.0f);
    p.velocity[0] = Vector3f(0.000002f, 0, 0);
    p.frameVelocity[0] = Vector3f(0.000003f, 0, 0);
    clamp.Update(settings, state, p, 0, 1);
    EXPECT_EQ(p.velocity[0], Vector3f(-0.000003f, 0, 0));
}

TEST_F(ParticleModuleTest, ForceModule_StepsClosedFormConversionAndFreshDraws)
{
    ParticleSystemSettings settings;
    ParticleSystemUpdateState state;
    ForceModule force;
    SetConstants(force.x, force.y, force.z, Vector3f(0, -10, 0));
    ParticleArrays p = Store(1, 2.0f, 2.0f);
    for (int step = 1; step <= 3; ++step)
    {
        force.Update(settings, state, p, 0, 1, 0.1f);
        EXPECT_NEAR(p.velocity[0].y, -1.0f * float(step), 1e-5f);
    }
    // Closed form half way through a life of 2: one second of -10.
    ParticleArrays q = Store(1, 1.0f, 2.0f);
    force.UpdateClosedForm(settings, state, q);
    // From rest, the speed after one second is -10 and the distance is half of 10 times one
    // squared, 5.
    EXPECT_FLOAT_EQ(q.velocity[0].y, -10.0f);
    EXPECT_FLOAT_EQ(q.position[0].y, -5.0f);

    // A world force on local particles acts turned into the emitter's axes.
    state.emitterLocalToWorld = QuarterTurnAboutY();
    force.inWorldSpace = true;
    SetConstants(force.x, force.y, force.z, Vector3f(1, 0, 0));
    ParticleArrays r = Store(1, 2.0f, 2.0f);
    force.Update(settings, state, r, 0, 1, 1.0f);
    // The world's +x, seen from an emitter turned a quarter about y, is its +z: the inverse of the
    // turn applies.
    EXPECT_NEAR(Magnitude(r.velocity[0] - Vector3f(0, 0, 1)), 0.0f, 1e-5f);

    // Drawn afresh every step, even for constants.
    force.randomizePerFrame = true;
    // A copy of the generator's state, compared after the step: a changed state shows that numbers
    // were drawn even though constant curves do not need them.
    const Rand before = force.random;
    force.Update(settings, state, r, 0, 1, 0.1f);
    EXPECT_NE(force.random.x, before.x);
    // Random between 0 and 10: a fixed draw gives the same force every step, fresh ones do not.
    MinMaxCurve& y = force.y;
    y.SetState(MinMaxCurve::kRandomBetweenConstants);
    y.GetMinCurve().GetKeys()[0].value = 0.0f;
    y.GetMaxCurve().GetKeys()[0].value = 10.0f;
    y.SetScalar(1.0f);
    force.inWorldSpace = false;
    force.x.SetScalar(0.0f);
    for (const bool fresh : {false, true})
    {
        force.randomizePerFrame = fresh;
        ParticleArrays s = Store(1, 2.0f, 2.0f);
        std::set<float> steps;
        for (int step = 0; step < 4; ++step)
        {
            const float vy = s.velocity[0].y;
            force.Update(settings, state, s, 0, 1, 1.0f);
            // The force of a step is read back as the change in velocity over one second. Rounding
            // to thousandths keeps float noise from making equal steps look different in the set.
            steps.insert(std::round((s.velocity[0].y - vy) * 1000.0f));
        }
        EXPECT_EQ(steps.size(), fresh ? 4u : 1u);
    }
}

TEST_F(ParticleModuleTest, RotationModules_SpinBySteps_AndInClosedForm)
{
    // A constant of 2 over one second of binary-exact frames.
    ParticleSystem* system = NewQuietSystem();
    system->GetInitialModule().startLifetime.SetScalar(10.0f);
    system->GetInitialModule().startRotation.SetScalar(0.0f);
    system->GetRotationModule().enabled = true;
    system->GetRotationModule().curve.SetScalar(2.0f);
    system->Emit(1);
    for (int frame = 0; frame < 32; ++frame)
        ParticleFrame(1.0 / 32.0);
    // The rotation speeds are carried only once a rotation module has called for them; the second
    // system below shows the other case.
    EXPECT_TRUE(system->GetParticles().hasRotationSpeed);
    EXPECT_FLOAT_EQ(system->GetParticles().rotation[0], 2.0f);
    Finish(system);

    // A system that never turned a rotation module on carries no speeds.
    ParticleSystem* still = NewQuietSystem();
    still->GetInitialModule().startRotation.SetScalar(0.5f);
    still->Emit(1);
    ParticleFrame(0.1);
    EXPECT_FALSE(still->GetParticles().hasRotationSpeed);
    EXPECT_EQ(still->GetParticles().rotation[0], 0.5f);
    Finish(still);

    // Closed form: age 0.5 of a life of 4 at 2 a second adds 4.
    RotationModule rotation;
    rotation.curve.SetScalar(2.0f);
    ParticleArrays p = Store(1, 2.0f, 4.0f);
    rotation.UpdateClosedForm(p);
    EXPECT_EQ(p.rotation[0], 4.0f);

    // By speed: a constant turns a particle at rest; a curve reads its speed over the range.
    RotationBySpeedModule bySpeed;
    ParticleArrays q = Store(1, 1.0f, 1.0f);
    // The by-speed module writes to the rotation speeds, and Store does not create that array, so
    // it must be made before Update.
    q.EnsureRotationSpeed();
    bySpeed.curve.SetScalar(3.0f);
    bySpeed.Update(q, 0, 1);
    EXPECT_EQ(q.rotationSpeed[0], 3.0f);
    bySpeed.range = Vector2f(1.0f, 3.0f);
    SetLinear(bySpeed.curve, 0.0f, 10.0f);
    for (const auto& [speed, expected] : std::vector<std::pair<float, float>>{{0.5f, 0}, {2, 5}, {8, 10}})
    {
        q.rotationSpeed[0] = 0.0f;
        q.velocity[0] = Vector3f(speed, 0, 0);
        bySpeed.Update(q, 0, 1);
        EXPECT_NEAR(q.rotationSpeed[0], expected, 1e-4f) << speed;
    }
}

TEST_F(ParticleModuleTest, ALoadedLevel_ResolvesTheShapesMeshAndTheSubEmitter)
{
    Mesh* mesh = NewMesh({{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, {0, 1, 2});
    ParticleSystem* authored = NewMeshSystem(mesh, kMeshPlacementVertex);
    authored->GetSettings().playOnAwake = false;
    ParticleSystem* authoredSplash = NewSystem("Splash");
    authoredSplash->GetSettings().playOnAwake = false;
    authored->GetSubModule().enabled = true;
    authored->GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(authoredSplash);
    // Everything the references reach has to be in the level: the mesh, both systems and their
    // game objects, transforms and renderers. A reference to an object left out could not be
    // resolved after loading.
    LoadLevel(
        WriteLevel({mesh, authored->GetGameObject(), authored->GetGameObject()->GetTransform(), authored,
                    authored->GetRenderer(), authoredSplash->GetGameObject(),
                    authoredSplash->GetGameObject()->GetTransform(), authoredSplash, authoredSplash->GetRenderer()}));
    std::vector<Object*> systems;
    Object::FindAllDerivedObjectPointers(ParticleSystem::kClassID, &systems, false);
    // Two and not four: the authored pair did not outlive the load, so mesh, authored and
    // authoredSplash must not be used from here on.
    ASSERT_EQ(systems.size(), 2u);
    ParticleSystem* emitter = static_cast<ParticleSystem*>(systems[0]);
    if (emitter->GetShapeModule().type != kShapeMeshGeometry)
        emitter = static_cast<ParticleSystem*>(systems[1]);
    ASSERT_NE(emitter->GetShapeModule().GetResolvedMesh(), nullptr);
    EXPECT_EQ(emitter->GetShapeModule().GetMeshVertices().size(), 3u);
    ParticleSystem* splash = emitter->GetSubModule().subEmitters[4];
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash, emitter);
    emitter->Emit(10);
    // All three vertices have z = 2, so this proves the positions come from the loaded mesh;
    // without one the particles would start at the origin.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(emitter->GetParticles().position[i].z, 2.0f);
    for (Object* system : systems)
        Finish(static_cast<ParticleSystem*>(system));
    DeleteSceneObjects();
}
