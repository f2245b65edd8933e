// The light pre-pass's bookkeeping: the stencil bits of excluded layers, the
// base pass's stencil values, the draw order, and how each light is drawn.

#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/PrePassLighting.h"
#include "Runtime/Rendering/PrePassRenderLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Each layer must lie in 0 to 31, since shifting a 32-bit value further is undefined. Repeating a
// layer changes nothing, as the bits are joined by OR: {3, 5} gives 0x28.
uint32_t Layers(std::initializer_list<int> layers)
{
    uint32_t mask = 0;
    for (const int layer : layers)
        mask |= 1u << layer;
    return mask;
}

TEST(LightLayerStencilMapTests, TheFirstFourExcludedLayersGoingUpTakeBitsThreeToZeroAndTheRestNone)
{
    LightLayerStencilMap map;
    BuildLightLayerStencilMap(map, Layers({3, 5, 8, 9, 20}));
    EXPECT_EQ(map.excludedLayers, Layers({3, 5, 8, 9, 20}));
    // The count covers all five excluded layers, though only four of them can hold a stencil bit.
    EXPECT_EQ(map.excludedLayerCount, 5u);
    const struct
    {
        int layer;
        // -1 stands for no bit, and it is reached in three ways: layer 20 is excluded but comes
        // fifth, layers 0, 4 and 31 are not excluded, and -1 and 32 are not layers at all. The
        // lookup therefore has to cope with an index outside the mask.
        int bit;
    } cases[] = {{3, 3}, {5, 2}, {8, 1}, {9, 0}, {20, -1}, {0, -1}, {4, -1}, {31, -1}, {-1, -1}, {32, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(map.GetStencilBit(c.layer), c.bit) << "layer " << c.layer;

    // A light leaving layers 5, 9 and 20 out reads the bits of 5 and 9; the
    // fifth excluded layer has none, so every light lights it.
    EXPECT_EQ(map.GetExcludedLayerBits(~Layers({5, 9, 20})), (1u << 2) | (1u << 0));
    // The argument is the set of layers a light does reach, so the complement names those it
    // leaves out. Layer 20 has no bit of its own and adds nothing to the result.
    EXPECT_EQ(map.GetExcludedLayerBits(~Layers({20})), 0u);
    EXPECT_EQ(map.GetExcludedLayerBits(~0u), 0u);

    // Built again, nothing of the earlier map is left.
    BuildLightLayerStencilMap(map, 0);
    EXPECT_EQ(map.excludedLayerCount, 0u);
    EXPECT_EQ(map.GetStencilBit(3), -1);
}

// In the table 0x80 is in every value, 0x40 is added when the object is neither lightmapped nor
// probe lit, 0x20 when it lies outside the shadow distance, and the low four bits hold the layer's
// bit. A lightmapped object beyond the shadows with layer bit 2 gives 0x80 | 0x20 | 0x04 = 0xA4.
TEST(PrePassStencilTests, TheBaseValueMarksTheObjectItsRealtimeLightingItsShadowsAndItsLayer)
{
    const struct
    {
        bool lightmapped, probeLit, withinShadows;
        // A bit number as GetStencilBit returns it, where -1 must leave the low four bits clear
        // and not be used as a shift.
        int layerBit;
        uint32_t value;
    } cases[] = {
        {false, false, true, -1, 0xC0},
        {true, false, true, -1, 0x80},
        {false, true, true, -1, 0x80},
        {false, false, false, -1, 0xE0},
        {true, false, false, 2, 0xA4},
        {false, false, true, 0, 0xC1},
        {false, false, true, 3, 0xC8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lightmapped << c.probeLit << c.withinShadows << " bit " << c.layerBit);
        const uint32_t value = PrePassBaseStencilValue(c.lightmapped, c.probeLit, c.withinShadows, c.layerBit);
        EXPECT_EQ(value, c.value);
        // A base value that already held this bit would pass the stencil test of a marked light
        // even outside that light's volume.
        EXPECT_EQ(value & kPrePassStencilVolume, 0u) << "the volume mark is the lighting's";
    }
}

TEST(PrePassOrderTests, ObjectsSortByLayerOrderQueueLightmapStaticBatchThenNearestFirst)
{
    const auto object = [](int16_t sortingLayer, int16_t sortingOrder, int16_t queue, uint16_t lightmap,
                           uint32_t staticBatch, float distance)
    {
        RenderObjectData o;
        // Layer goes in the low half and order in the high half. The casts through uint16_t stop a
        // negative layer from spreading its sign over the order: (-1, 5) packs to 0x0005FFFF. As a
        // plain number that is larger than the key 0 of (0, 0), yet it must sort first, so the
        // comparison has to read both halves as signed.
        o.sortingKey = uint32_t(uint16_t(sortingLayer)) | (uint32_t(uint16_t(sortingOrder)) << 16);
        o.queue = queue;
        o.lightmapIndex = lightmap;
        o.staticBatchIndex = staticBatch;
        o.distance = distance;
        return o;
    };
    // In the order the loop draws them; each differs from the one before in
    // a later key only.
    std::vector<RenderObjectData> expected = {
        object(-1, 5, 2000, 0, 0, 1.0f),    object(0, -3, 2000, 0, 0, 1.0f), object(0, 0, 1000, 9, 0, 1.0f),
        object(0, 0, 2000, 0, 0, 1.0f),     object(0, 0, 2000, 1, 7, 1.0f),  object(0, 0, 2000, 1, 2, 1.0f),
        object(0, 0, 2000, 1, 0, 9.0f),     object(0, 0, 2000, 1, 0, 4.0f),  object(0, 0, 2000, 254, 0, 1.0f),
    };
    // Starting from the reverse order means a comparison that treats neighbours as equal is
    // unlikely to pass by leaving the input as it was.
    std::vector<RenderObjectData> sorted(expected.rbegin(), expected.rend());
    std::sort(sorted.begin(), sorted.end(), &PrePassObjectLess);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        // These five fields are all that the helper sets, and no two rows share all of them, so
        // together they identify the object at each place.
        EXPECT_EQ(sorted[i].sortingKey, expected[i].sortingKey);
        EXPECT_EQ(sorted[i].queue, expected[i].queue);
        EXPECT_EQ(sorted[i].lightmapIndex, expected[i].lightmapIndex);
        EXPECT_EQ(sorted[i].staticBatchIndex, expected[i].staticBatchIndex);
        EXPECT_EQ(sorted[i].distance, expected[i].distance);
    }
}

// Only the height of the screen rectangle varies between lights; its width stays at 0.3. Size
// cases therefore turn on the last argument alone.
ActiveLight MakeLight(int type, bool crossesNear, bool crossesFar, float screenHeight)
{
    ActiveLight light;
    light.lightType = type;
    light.intersectsNear = crossesNear;
    light.intersectsFar = crossesFar;
    light.hasScreenRect = true;
    light.screenRect = Rectf(0.1f, 0.1f, 0.3f, screenHeight);
    return light;
}

constexpr int kSingle = LightmapSettings::kSingleLightmapsMode;
constexpr int kDual = LightmapSettings::kDualLightmapsMode;
constexpr int kRealtime = Light::kLightmappingRealtimeOnly;
constexpr int kAuto = Light::kLightmappingAuto;
constexpr int kBaked = Light::kLightmappingBakedOnly;

TEST(PrePassLightPlanTests, TheLightmappingDecidesThePassesAndTheObjectsEachAdmits)
{
    // Crossing the near plane keeps even the realtime light from marking its volume, so the
    // references and masks below are free of the volume bit.
    const ActiveLight point = MakeLight(Light::kPoint, true, false, 0.2f);
    const struct
    {
        int lightmapping, mode;
        uint32_t layerBits;
        int passes;
        // A pass admits a pixel when reference and stencil value agree in the bits of the read
        // mask. For {0xC0, 0x80} with {0xC0, 0xE0}, the first pass takes base values 0xC0 and
        // 0xE0, and the second takes 0x80 but not 0xA0. No pixel is lit by both passes. Slots
        // beyond the pass count hold 0 and are not compared.
        int references[2];
        uint32_t readMasks[2];
    } cases[] = {
        // Realtime: every base-pass object.
        {kRealtime, kDual, 0, 1, {0x80, 0}, {0x80, 0}},
        // Auto outside dual lightmaps: the objects lit in full by realtime lights.
        {kAuto, kSingle, 0, 1, {0xC0, 0}, {0xC0, 0}},
        // Auto with dual lightmaps, and baked: twice, the second time the
        // lightmapped objects within the shadow distance.
        {kAuto, kDual, 0, 2, {0xC0, 0x80}, {0xC0, 0xE0}},
        {kBaked, kSingle, 0, 2, {0xC0, 0x80}, {0xC0, 0xE0}},
        // The bits of the layers the light leaves out join every mask.
        {kAuto, kDual, 0x5, 2, {0xC0, 0x80}, {0xC5, 0xE5}},
        {kRealtime, kSingle, 0x8, 1, {0x80, 0}, {0x88, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lightmapping " << c.lightmapping << " mode " << c.mode << " layers "
                                        << c.layerBits);
        const PrePassLightPlan plan = PlanPrePassLight(point, c.lightmapping, c.mode, c.layerBits);
        // This has to stop the test on a mismatch, because the count bounds the loop that indexes
        // the two-entry arrays below.
        ASSERT_EQ(plan.passCount, c.passes);
        EXPECT_EQ(plan.layerBits, c.layerBits);
        for (int p = 0; p < plan.passCount; ++p)
        {
            SCOPED_TRACE(p);
            EXPECT_EQ(plan.stencil[p].reference, c.references[p]);
            EXPECT_EQ(plan.stencil[p].readMask, c.readMasks[p]);
            EXPECT_EQ(plan.stencil[p].writeMask, 0xFFu);
            EXPECT_FALSE(plan.stencil[p].clearsVolumeMark);
        }
    }
}

TEST(PrePassLightPlanTests, TheVolumeFollowsTheLightTypeItsSizeAndThePlanesItCrosses)
{
    const struct
    {
        const char* name;
        ActiveLight light;
        int lightmapping;
        PrePassLightVolume volume;
        // A volume is marked only for a realtime light that crosses neither plane. Front faces are
        // culled when the light crosses the near plane alone, where they may be clipped away while
        // the back faces remain. Crossing both planes leaves no usable face, so a quad is drawn.
        bool asQuad, marksVolume, cullsFront;
    } cases[] = {
        {"directional", MakeLight(Light::kDirectional, false, false, 1.0f), kRealtime, kLightVolumeQuad, true, false,
         false},
        {"small point", MakeLight(Light::kPoint, false, false, 0.25f), kAuto, kLightVolumeIcosahedron, false, false,
         false},
        {"large point", MakeLight(Light::kPoint, false, false, 0.26f), kAuto, kLightVolumeIcosphere, false, false,
         false},
        {"spot", MakeLight(Light::kSpot, false, false, 0.5f), kAuto, kLightVolumePyramid, false, false, false},
        {"realtime point in front", MakeLight(Light::kPoint, false, false, 0.1f), kRealtime, kLightVolumeIcosahedron,
         false, true, false},
        {"realtime spot in front", MakeLight(Light::kSpot, false, false, 0.1f), kRealtime, kLightVolumePyramid, false,
         true, false},
        {"point across the near plane", MakeLight(Light::kPoint, true, false, 0.6f), kRealtime,
         kLightVolumeIcosphere, false, false, true},
        {"spot across the near plane", MakeLight(Light::kSpot, true, false, 0.6f), kAuto, kLightVolumePyramid, false,
         false, true},
        {"point across the far plane", MakeLight(Light::kPoint, false, true, 0.6f), kRealtime,
         kLightVolumeIcosphere, false, false, false},
        {"point across both planes", MakeLight(Light::kPoint, true, true, 1.0f), kRealtime, kLightVolumeQuad, true,
         false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const PrePassLightPlan plan = PlanPrePassLight(c.light, c.lightmapping, kSingle, 0);
        EXPECT_EQ(plan.volume, c.volume);
        EXPECT_EQ(plan.asQuad, c.asQuad);
        EXPECT_EQ(plan.marksVolume, c.marksVolume);
        EXPECT_EQ(plan.cullsFront, c.cullsFront);
    }
}

TEST(PrePassLightPlanTests, AMarkedVolumeRestrictsTheLightToItsInsideAndClearsTheMark)
{
    const ActiveLight point = MakeLight(Light::kPoint, false, false, 0.1f);
    // The second value checks that excluded layers and the volume mark combine in one read mask
    // without disturbing each other.
    for (const uint32_t layerBits : {0u, 0x3u})
    {
        SCOPED_TRACE(layerBits);
        const PrePassLightPlan plan = PlanPrePassLight(point, kRealtime, kDual, layerBits);
        ASSERT_TRUE(plan.marksVolume);
        ASSERT_EQ(plan.passCount, 1);
        const PrePassLightStencil& s = plan.stencil[0];
        // Having the volume bit in both reference and read mask admits only pixels where the mark
        // was set.
        EXPECT_EQ(s.reference, int(0x80 | kPrePassStencilVolume));
        EXPECT_EQ(s.readMask, 0x80u | kPrePassStencilVolume | layerBits);
        // Writing is limited to the volume bit, so clearing the mark leaves the base pass's bits
        // in place for the lights that follow.
        EXPECT_EQ(s.writeMask, uint32_t(kPrePassStencilVolume));
        EXPECT_TRUE(s.clearsVolumeMark);
    }
}
} // namespace
