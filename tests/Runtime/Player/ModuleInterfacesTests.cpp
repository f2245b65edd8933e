/*
 * Checks the process-wide table of module interfaces, the choice of the active colour space, and
 * the small numeric and box helpers declared with them. The interface and colour space tests run
 * on the player fixture, because the colour space answer changes once player settings are in their
 * slot. Whatever they install is global and is taken out again in TearDown. The helper tests are
 * pure calculations and need no engine.
 */
#include "Runtime/Player/ModuleInterfaces.h"

#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The registry stores opaque pointers; any distinct addresses stand for modules.
int s_ModuleA;
int s_ModuleB;

// The result points at an int, not at a T, so it may be compared but must not be called through or
// dereferenced.
template <class T> T* Fake(int& storage)
{
    return reinterpret_cast<T*>(&storage);
}

// The colour space source reads these two variables on every call, so a case changes the answer by
// assigning them, without installing a new source.
int s_ColorSpace = kLinearColorSpace;
bool s_LinearSupported = true;

class ModuleInterfacesTest : public PlayerFixture
{
protected:
    void TearDown() override
    {
        // The fakes are removed before the base fixture deletes objects, so nothing run by that
        // deletion can call through them. Audio is missing here because the base clears it.
        SetColorSpaceSource(ColorSpaceSource());
        SetIAnimationStateNetworkProvider(nullptr);
        SetIPhysics(nullptr);
        SetIRaycast(nullptr);
        SetITerrainManager(nullptr);
        SetIPhysics2D(nullptr);
        SetIAnimation(nullptr);
        PlayerFixture::TearDown();
    }
};

// The leading 99 fills the record's first float, which is not part of either point. If a helper
// read it as a coordinate, the bounds below, none above 9, would come out wrong.
RaycastSegment Segment(float ax, float ay, float az, float bx, float by, float bz)
{
    return RaycastSegment{{99.0f, ax, ay, az, bx, by, bz}};
}
} // namespace

TEST_F(ModuleInterfacesTest, Getters_NullUntilSet_LastSetterWins_NullClears)
{
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetIRaycast(), nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetIAnimation(), nullptr);
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), nullptr);

    SetIPhysics(Fake<IPhysics>(s_ModuleA));
    SetIPhysics(Fake<IPhysics>(s_ModuleB));
    EXPECT_EQ(GetIPhysics(), Fake<IPhysics>(s_ModuleB));
    // Neighbouring setters get different addresses, so a value landing in the wrong slot would
    // show.
    SetIRaycast(Fake<IRaycast>(s_ModuleA));
    SetITerrainManager(Fake<ITerrainManager>(s_ModuleB));
    SetIAnimation(Fake<IAnimation>(s_ModuleA));
    SetIAnimationStateNetworkProvider(Fake<IAnimationStateNetworkProvider>(s_ModuleB));
    EXPECT_EQ(GetIRaycast(), Fake<IRaycast>(s_ModuleA));
    EXPECT_EQ(GetITerrainManager(), Fake<ITerrainManager>(s_ModuleB));
    EXPECT_EQ(GetIAnimation(), Fake<IAnimation>(s_ModuleA));
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), Fake<IAnimationStateNetworkProvider>(s_ModuleB));

    SetITerrainManager(nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);
}

TEST_F(ModuleInterfacesTest, ActiveColorSpace_UnknownBeforePlayerSettings_GammaUnlessLinearIsAllowed)
{
    // The source is installed before the engine starts, so the unknown answer can only come from
    // the missing player settings.
    SetColorSpaceSource({[] { return s_ColorSpace; }, [] { return s_LinearSupported; }});
    EXPECT_EQ(GetActiveColorSpace(), kColorSpaceUnknown);

    StartEngine();
    struct Case
    {
        int setting;
        bool supported;
        int expected;
    };
    const Case cases[] = {{kLinearColorSpace, true, kLinearColorSpace},
                          {kLinearColorSpace, false, kGammaColorSpace},
                          {kGammaColorSpace, true, kGammaColorSpace}};
    for (const Case& c : cases)
    {
        // Packs both inputs into one number for the trace: the last digit is the support flag, the
        // digits before it the setting.
        SCOPED_TRACE(c.setting * 10 + int(c.supported));
        s_ColorSpace = c.setting;
        s_LinearSupported = c.supported;
        EXPECT_EQ(GetActiveColorSpace(), c.expected);
    }
    // Player settings without a source answer gamma.
    SetColorSpaceSource(ColorSpaceSource());
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
}

TEST(SafeReciprocalTest, OneOverXAboveTheThreshold_ElseOne)
{
    struct Case
    {
        float x;
        float expected;
    };
    // 1e-5 still gives 1, so the threshold itself is excluded. -4 also gives 1 and not -0.25: the
    // sign counts, not the magnitude.
    const Case cases[] = {{0.0f, 1.0f}, {1e-6f, 1.0f}, {1e-5f, 1.0f}, {0.5f, 2.0f}, {-4.0f, 1.0f}, {4.0f, 0.25f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(SafeReciprocal(c.x), c.expected);
    }
}

TEST(BoundsOfSegmentsTest, EnclosesBothPointsOfEveryRecord_EmptyForNone)
{
    const MinMaxAABB empty = BoundsOfSegments(nullptr, 0);
    EXPECT_TRUE(empty.IsEmpty());
    // The empty box runs from plus to minus infinity, so the first point added replaces both ends.
    EXPECT_TRUE(std::isinf(empty.m_Min.x) && empty.m_Min.x > 0.0f);
    EXPECT_TRUE(std::isinf(empty.m_Max.z) && empty.m_Max.z < 0.0f);

    // On x the points are 1, -1, 0 and 2, giving -1 to 2; on y 2, 5, -7 and 0, giving -7 to 5; on
    // z 3, 0, 1 and 9, giving 0 to 9. The smaller value is sometimes in a record's second point,
    // so both ends must feed both limits.
    const RaycastSegment segments[] = {Segment(1, 2, 3, -1, 5, 0), Segment(0, -7, 1, 2, 0, 9)};
    const MinMaxAABB bounds = BoundsOfSegments(segments, 2);
    EXPECT_EQ(bounds.m_Min, Vector3f(-1, -7, 0));
    EXPECT_EQ(bounds.m_Max, Vector3f(2, 5, 9));
}

TEST(BoxOverlapsAnyTest, TrueAtTheFirstOverlap_FalseWhenNoneOverlaps)
{
    const RaycastSegment box = Segment(0, 0, 0, 2, 2, 2);
    // These boxes are given as centre and half size, while the record holds two corners, 0 to 2 on
    // each axis. "touching" spans 2 to 4 on x and shares just the face at 2, which counts as
    // overlap. "apartOnZ" matches on x and y but spans 3.5 to 4.5 on z, so one separating axis is
    // enough to reject it.
    const AABB far(Vector3f(10, 10, 10), Vector3f(1, 1, 1));
    const AABB touching(Vector3f(3, 1, 1), Vector3f(1, 1, 1));
    const AABB inside(Vector3f(1, 1, 1), Vector3f(0.1f, 0.1f, 0.1f));
    const AABB apartOnZ(Vector3f(1, 1, 4), Vector3f(1, 1, 0.5f));

    const AABB none[] = {far, apartOnZ};
    EXPECT_FALSE(BoxOverlapsAny(box, none, 2));
    // With a count of 0 the answer is false whatever the array holds.
    EXPECT_FALSE(BoxOverlapsAny(box, none, 0));
    const AABB some[] = {far, touching};
    EXPECT_TRUE(BoxOverlapsAny(box, some, 2));
    const AABB contained[] = {inside};
    EXPECT_TRUE(BoxOverlapsAny(box, contained, 1));
    // A record given maximum first still describes the same box.
    EXPECT_TRUE(BoxOverlapsAny(Segment(2, 2, 2, 0, 0, 0), contained, 1));
}
