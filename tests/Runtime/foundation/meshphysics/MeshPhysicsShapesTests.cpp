/*
 * Drives MeshPhysicsShapes, which keeps up to two cooked shapes for a mesh, and checks which
 * physics calls it makes and in what order. A fake IPhysics writes its cook, re-cook and release
 * calls as text with the handle involved, so a test compares a whole sequence at once. The fixture
 * installs the fake and a flags getter as process-wide hooks before a test body and clears them
 * after it. Shapes are locals of the test bodies, so the releases made by their destructors still
 * reach the fake.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/meshphysics/MeshPhysicsShapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The mesh code's class; here only its shape flags matter.
class Mesh
{
public:
    std::uint32_t shapeFlags = 0;
};

namespace
{
// Records every call and hands out numbered handles.
class FakePhysics : public IPhysics
{
public:
    std::vector<std::string> calls;
    // Starts above zero so that a cooked shape is never mistaken for a null handle. Tests set it
    // back to a known number when they spell out handles in the expected calls.
    std::uintptr_t nextHandle = 100;
    // Written by CookShape alone; the load and re-cook calls carry no transform.
    Matrix4x4f lastTransform;

    PhysicsShapeHandle CookShape(Mesh&, int kind, const Matrix4x4f& transform, int options) override
    {
        lastTransform = transform;
        return Record("cook " + std::to_string(kind) + " options " + std::to_string(options));
    }
    PhysicsShapeHandle CookShapeForLoad(Mesh&, int kind) override
    {
        return Record("cook for load " + std::to_string(kind));
    }
    PhysicsShapeHandle RecookShape(int kind, PhysicsShapeHandle old) override
    {
        return Record("recook " + std::to_string(kind) + " " + Name(old));
    }
    void ReleaseShapeKind0(PhysicsShapeHandle shape) override { calls.push_back("release 0 " + Name(shape)); }
    void ReleaseShapeKind1(PhysicsShapeHandle shape) override { calls.push_back("release 1 " + Name(shape)); }
    void ReleaseReplacedShape(PhysicsShapeHandle old) override { calls.push_back("release replaced " + Name(old)); }

    // Prints the handle as a decimal number, so that expected calls can be written as plain
    // literals such as "release 0 101".
    static std::string Name(PhysicsShapeHandle h) { return std::to_string(reinterpret_cast<std::uintptr_t>(h)); }

private:
    // Takes the current number and then advances it: the first cook logs "-> 100" and returns 100,
    // the second gives 101. The handles are mere numbers and must never be dereferenced.
    PhysicsShapeHandle Record(const std::string& call)
    {
        const std::uintptr_t handle = nextHandle++;
        calls.push_back(call + " -> " + std::to_string(handle));
        return reinterpret_cast<PhysicsShapeHandle>(handle);
    }
};

std::uint32_t FlagsOf(const Mesh& mesh)
{
    return mesh.shapeFlags;
}

class MeshPhysicsShapesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetIPhysics(&m_Physics);
        SetMeshShapeFlagsGetter(&FlagsOf);
    }
    void TearDown() override
    {
        // The hook holds the address of a fixture member, so it has to be cleared before the
        // fixture is destroyed.
        SetIPhysics(nullptr);
        SetMeshShapeFlagsGetter(nullptr);
    }

    using Calls = std::vector<std::string>;
    FakePhysics m_Physics;
    Mesh m_Mesh;
};

TEST_F(MeshPhysicsShapesTest, CooksAShapeOnFirstUseWithTheIdentityAndKeepsIt)
{
    MeshPhysicsShapes shapes;
    // The plain getters do not cook: they give null until GetShape or CookForLoad has filled the
    // slot.
    EXPECT_EQ(shapes.GetKind0Shape(), nullptr);
    EXPECT_EQ(shapes.GetKind1Shape(), nullptr);
    EXPECT_FALSE(shapes.IsDirty());

    PhysicsShapeHandle first = shapes.GetShape(m_Mesh, 1);
    // The second request is served from the kept shape, which is why the log below still holds a
    // single cook.
    EXPECT_EQ(shapes.GetShape(m_Mesh, 1), first);
    EXPECT_EQ(shapes.GetKind1Shape(), first);
    EXPECT_EQ(m_Physics.calls, (Calls{"cook 1 options 0 -> 100"}));
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_Physics.lastTransform[i], identity[i]) << "element " << i;

    // Each kind has a slot of its own, so asking for kind 0 cooks again and gets handle 101.
    EXPECT_NE(shapes.GetShape(m_Mesh, 0), first);
    EXPECT_EQ(m_Physics.calls.size(), 2u);
}

TEST_F(MeshPhysicsShapesTest, ReleasesKindZeroThenKindOne)
{
    {
        MeshPhysicsShapes shapes;
        // Kind 1 is cooked first and gets 100, kind 0 gets 101. The expected releases therefore
        // show an order by kind, not by age.
        shapes.GetShape(m_Mesh, 1);
        shapes.GetShape(m_Mesh, 0);
        m_Physics.calls.clear();
    }
    EXPECT_EQ(m_Physics.calls, (Calls{"release 0 101", "release 1 100"}));

    MeshPhysicsShapes cleaned;
    cleaned.GetShape(m_Mesh, 0);
    m_Physics.calls.clear();
    cleaned.Cleanup();
    EXPECT_EQ(cleaned.GetKind0Shape(), nullptr);
    // The first Cleanup emptied the slots, so a repeated call releases nothing. The handle is 102
    // because the numbering runs on from the block above.
    cleaned.Cleanup();
    EXPECT_EQ(m_Physics.calls, (Calls{"release 0 102"}));
}

TEST_F(MeshPhysicsShapesTest, MarkDirtyNeedsAShape)
{
    MeshPhysicsShapes shapes;
    // With no shape to invalidate, the request is dropped and is not remembered for a shape cooked
    // later.
    shapes.MarkDirty();
    EXPECT_FALSE(shapes.IsDirty());
    shapes.GetShape(m_Mesh, 0);
    shapes.MarkDirty();
    EXPECT_TRUE(shapes.IsDirty());
}

TEST_F(MeshPhysicsShapesTest, CookForLoadFollowsTheMeshShapeFlags)
{
    struct Case
    {
        std::uint32_t flags;
        Calls calls;
        bool kind0;
        bool kind1;
    };
    // The last row sets one more bit beside the two kind flags; it must not lead to a further
    // cook.
    const Case cases[] = {
        {0, {}, false, false},
        {kMeshShapeFlagKind0, {"cook for load 0 -> 100"}, true, false},
        {kMeshShapeFlagKind1, {"cook for load 1 -> 100"}, false, true},
        {kMeshShapeFlagKind0 | kMeshShapeFlagKind1 | 1u,
         {"cook for load 0 -> 100", "cook for load 1 -> 101"},
         true,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        m_Physics.calls.clear();
        m_Physics.nextHandle = 100;
        m_Mesh.shapeFlags = c.flags;
        // Lives for one pass of the loop. Its destructor logs releases after the checks have run,
        // and the clear at the top of the next pass drops them.
        MeshPhysicsShapes shapes;
        shapes.CookForLoad(m_Mesh);
        EXPECT_EQ(m_Physics.calls, c.calls);
        EXPECT_EQ(shapes.GetKind0Shape() != nullptr, c.kind0);
        EXPECT_EQ(shapes.GetKind1Shape() != nullptr, c.kind1);
    }
}

TEST_F(MeshPhysicsShapesTest, AwakeMarksLoadedShapesDirtyUnlessBitZeroAndRecooksOnBitOne)
{
    m_Mesh.shapeFlags = kMeshShapeFlagKind0 | kMeshShapeFlagKind1;

    MeshPhysicsShapes kept;
    kept.CookForLoad(m_Mesh);
    // Bit 0 of the argument keeps the loaded shapes from being marked dirty.
    kept.OnMeshAwake(1);
    EXPECT_FALSE(kept.IsDirty());

    MeshPhysicsShapes dirty;
    dirty.CookForLoad(m_Mesh);
    // 4 has neither bit 0 nor bit 1 set, so the shapes become dirty but are not re-cooked.
    dirty.OnMeshAwake(4);
    EXPECT_TRUE(dirty.IsDirty());

    MeshPhysicsShapes empty;
    // Bit 0 is clear here too, yet without a shape there is nothing to mark.
    empty.OnMeshAwake(0);
    EXPECT_FALSE(empty.IsDirty());

    // The objects above are still alive and release nothing yet, so after this the log holds just
    // the calls made for the object below.
    m_Physics.calls.clear();
    m_Physics.nextHandle = 200;
    MeshPhysicsShapes recooked;
    recooked.CookForLoad(m_Mesh); // kind 0 -> 200, kind 1 -> 201
    // Bit 1 asks for the re-cook. One kind is finished before the next begins, and the old handle
    // is released after its replacement exists, since the re-cook reads from it: 200 becomes 202,
    // then 201 becomes 203.
    recooked.OnMeshAwake(2);
    EXPECT_EQ(m_Physics.calls, (Calls{"cook for load 0 -> 200", "cook for load 1 -> 201", "recook 0 200 -> 202",
                                      "release replaced 200", "recook 1 201 -> 203", "release replaced 201"}));
    EXPECT_EQ(FakePhysics::Name(recooked.GetKind0Shape()), "202");
    EXPECT_EQ(FakePhysics::Name(recooked.GetKind1Shape()), "203");
    // The argument 2 leaves bit 0 clear, so re-cooking does not spare the shapes from being marked
    // dirty.
    EXPECT_TRUE(recooked.IsDirty());
}

// A damaged level can wake a collider before its mesh: the collider's use of
// the shape comes before the mesh's re-cook. Only what loading cooked is
// re-cooked, once; a shape is never handed back as a stream to re-cook from,
// nor a stream released as a shape.
TEST_F(MeshPhysicsShapesTest, ShapeUsedBeforeTheMeshWakes_IsReCookedOnlyFromWhatLoadingCooked)
{
    struct Case
    {
        const char* what;
        std::uint32_t flags;
        bool useBeforeAwake;
        bool awake;
        Calls calls;
    };
    // In the first row the shape comes from GetShape, so the awake leaves it alone. In the second,
    // GetShape itself turns the loaded 100 into 101 and the awake has nothing left to do. In the
    // third, the handle is still the one from loading and goes back through ReleaseReplacedShape,
    // not through the release for its kind.
    const Case cases[] = {
        {"cooked on use, then the awake re-cooks", 0, true, true, {"cook 0 options 0 -> 100", "release 0 100"}},
        {"cooked for load, used, then the awake re-cooks",
         kMeshShapeFlagKind0,
         true,
         true,
         {"cook for load 0 -> 100", "recook 0 100 -> 101", "release replaced 100", "release 0 101"}},
        {"cooked for load, never woken", kMeshShapeFlagKind0, false, false,
         {"cook for load 0 -> 100", "release replaced 100"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Physics.calls.clear();
        m_Physics.nextHandle = 100;
        m_Mesh.shapeFlags = c.flags;
        {
            MeshPhysicsShapes shapes;
            shapes.CookForLoad(m_Mesh);
            PhysicsShapeHandle used = nullptr;
            if (c.useBeforeAwake)
                used = shapes.GetShape(m_Mesh, 0);
            if (c.awake)
                shapes.OnMeshAwake(2);
            if (c.useBeforeAwake)
            {
                // The handle given out before the awake must still be current after it. In the
                // second row that is 101 both times; a re-cook delayed until the awake would have
                // handed out 100 first.
                EXPECT_EQ(shapes.GetShape(m_Mesh, 0), used);
            }
        }
        // Compared after the inner block has closed, so that the destructor's release is part of
        // the sequence.
        EXPECT_EQ(m_Physics.calls, c.calls);
    }
}

TEST(MeshPhysicsShapesWithoutPhysics, CookNothingAndCallNothing)
{
    SetIPhysics(nullptr);
    SetMeshShapeFlagsGetter(&FlagsOf);
    Mesh mesh;
    // Both kinds are asked for, so the missing physics is the one thing that stops CookForLoad
    // from cooking.
    mesh.shapeFlags = kMeshShapeFlagKind0 | kMeshShapeFlagKind1;
    MeshPhysicsShapes shapes;
    EXPECT_EQ(shapes.GetShape(mesh, 0), nullptr);
    shapes.CookForLoad(mesh);
    shapes.OnMeshAwake(2);
    shapes.Cleanup();
    EXPECT_EQ(shapes.GetKind0Shape(), nullptr);
    EXPECT_EQ(shapes.GetKind1Shape(), nullptr);
    SetMeshShapeFlagsGetter(nullptr);
}
} // namespace
