/*
 * Checks the lightmap settings object and the way SetupLightmaps puts one of its slots on the
 * device, along with the light probe reference and the probe group's enabled flag. The settings
 * hold a slot list and a separate table of texture IDs: SetLightmaps changes the list alone, while
 * RebuildTextureIDs, or an append that adds slots, brings the table up to date. Binding depends on
 * that table, so tests that bind rebuild it first. Tests about counts and order use made-up
 * instance IDs instead of real textures. Global keywords and device bindings outlast a single
 * call, so the fixture saves or clears them around each test.
 */
#include "Runtime/Rendering/LightProbeGroup.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class LightmapSettingsTests : public ObjectModelFixture
{
protected:
    // The class callbacks have to be in place before RegisterAllClasses, which works from them.
    void SetUp() override
    {
        InitializeObjectRegistry();
        RegisterTextureClassCallbacks();
        LightmapSettings::ClassRegistrationStub();
        LightProbeGroup::ClassRegistrationStub();
        LightProbes::ClassRegistrationStub();
        Object::RegisterAllClasses();
        SetGfxDevice(&device);
        // Keywords are global and SetupLightmaps switches them, so the earlier set is kept for
        // TearDown to restore.
        savedKeywords = GetGlobalShaderKeywords();
    }
    void TearDown() override
    {
        // Bindings are dropped before the objects are deleted, so the device keeps no reference to
        // a texture that is about to go.
        for (Prismal::TexEnv& env : device.GetBuiltinParamValues().texEnvs)
            env.SetTexture(nullptr, nullptr, -1);
        ForgetBuiltinTextures();
        DeleteAllLiveObjects();
        SetGlobalShaderKeywords(savedKeywords);
    }

    // count slots whose lightmap references are instance IDs base, base + 1, ...
    static std::vector<LightmapData> Slots(int count, int base)
    {
        // Slots(3, 1000) refers to 1000, 1001 and 1002, which lets a test recognise a slot by its
        // ID. The indirect maps stay unset.
        std::vector<LightmapData> slots(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            slots[size_t(i)].m_Lightmap = PPtr<Texture2D>(base + i);
        return slots;
    }
    static bool KeywordOn(const char* name)
    {
        // The shift binds tighter than the bitwise and, so this moves the keyword's bit to the
        // lowest place and then masks it.
        return (GetGlobalShaderKeywords() >> ShaderKeywords::GetKeywordIndex(name) & 1) != 0;
    }
    // Translates the parameter name to its built-in slot and returns the texture ID the device
    // holds there.
    int TexEnvID(const char* name)
    {
        int slot = -1;
        EXPECT_TRUE(IsBuiltinTexEnvParam(name, &slot)) << name;
        return device.GetBuiltinParamValues().texEnvs[slot].GetBindID();
    }

    RenderingTestDevice device;
    ShaderKeywordSet savedKeywords = 0;
};

// Only the room left below 254 is filled: with 250 slots, 4 of 10 fit. A list already past the
// limit, such as 260, takes nothing but isn't cut back either. Appending zero slots logs nothing.
TEST_F(LightmapSettingsTests, AppendLightmaps_StopsAtTheLimitAndSaysHowManyFit)
{
    struct Case
    {
        int current, appended;
        const char* error;
        size_t slotsAfter;
    };
    const Case cases[] = {
        {250, 10,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps.",
         254},
        {254, 1,
         "Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps.",
         254},
        {260, 1,
         "Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps.",
         260},
        {3, 0, nullptr, 3},
        {3, 2, nullptr, 5},
    };
    for (const Case& c : cases)
    {
        // Packs both counts into one number for the trace: 250 and 10 show as 250010.
        SCOPED_TRACE(c.current * 1000 + c.appended);
        LightmapSettings* settings = NewObject<LightmapSettings>();
        // The two bases differ, so an appended slot (5000 and up) can't be mistaken for one that
        // was already there.
        settings->SetLightmaps(Slots(c.current, 1000));
        // The table stays at 0 slots unless the append rebuilds it.
        LogCapture log;
        settings->AppendLightmaps(Slots(c.appended, 5000));
        if (c.error != nullptr)
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.error});
        else
            EXPECT_TRUE(log.Messages().empty());
        ASSERT_EQ(settings->GetLightmaps().size(), c.slotsAfter);
        // 254 - 250 gives 4 for the first row and 5 - 3 gives 2 for the last; the rows that take
        // nothing give 0.
        const int appendedCount = int(c.slotsAfter) - std::min(c.current, int(c.slotsAfter));
        for (int i = 0; i < appendedCount; ++i)
            EXPECT_EQ(settings->GetLightmaps()[size_t(c.current + i)].m_Lightmap.GetInstanceID(), 5000 + i);
        // The table spans the whole list after an append, 254 in the first row, not just the added
        // part.
        EXPECT_EQ(settings->GetTextureIDSlotCount(), appendedCount > 0 ? int(c.slotsAfter) : 0);
    }
}

// Goes through four modes with the flag off and on; of the eight pairs, only mode 1 with the flag
// set reads as true.
TEST_F(LightmapSettingsTests, DualLightmapsInForward_OnlyInDualModeWithTheFlag)
{
    LightmapSettings* settings = NewObject<LightmapSettings>();
    for (int mode = 0; mode < 4; ++mode)
    {
        for (bool flag : {false, true})
        {
            settings->SetLightmapsMode(mode);
            settings->SetUseDualLightmapsInForward(flag);
            EXPECT_EQ(settings->GetUseDualLightmapsInForward(), mode == 1 && flag) << mode << flag;
        }
    }
}

TEST_F(LightmapSettingsTests, StoredForm_RoundTripsTheSlotsAndNamesItsFields)
{
    LightmapSettings* settings = NewObject<LightmapSettings>();
    settings->SetLightmaps(Slots(2, 0));
    // Mode 2 is stored together with a set flag, which matters for the getter check after reading
    // back.
    settings->SetLightmapsMode(2);
    settings->SetUseDualLightmapsInForward(true);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*settings, bytes, 0);
    // probes (2 words), count, 2 x 2 references (8 words), mode, colour
    // space, one byte padded to a word.
    EXPECT_EQ(bytes.size(), 4u * (2 + 1 + 8 + 2 + 1));

    LightmapSettings* other = NewObject<LightmapSettings>();
    // Starts with seven slots so that reading has to replace the list: two remain, not nine.
    other->SetLightmaps(Slots(7, 0));
    ReadObjectFromArray(*other, bytes, 0);
    EXPECT_EQ(other->GetLightmaps().size(), 2u);
    EXPECT_EQ(other->GetLightmapsMode(), 2);
    // The flag was written as true, but the getter also requires mode 1 and the mode read back is
    // 2.
    EXPECT_FALSE(other->GetUseDualLightmapsInForward());

    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    // Array.data in a path is the element node of the vector, so the fields of LightmapData are
    // found below it.
    const struct
    {
        const char* path;
        const char* type;
    } fields[] = {{"m_LightProbes", "PPtr<LightProbes>"},
                  {"m_Lightmaps", "vector"},
                  {"m_Lightmaps.Array.data", "LightmapData"},
                  {"m_Lightmaps.Array.data.m_Lightmap", "PPtr<Texture2D>"},
                  {"m_Lightmaps.Array.data.m_IndirectLightmap", "PPtr<Texture2D>"},
                  {"m_LightmapsMode", "int"},
                  {"m_BakedColorSpace", "int"},
                  {"m_UseDualLightmapsInForward", "bool"}};
    for (const auto& f : fields)
    {
        const TypeTree* node = tree.FindChildByPath(f.path);
        // Stops the test on a missing field, since the node is dereferenced next.
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(node->type, f.type) << f.path;
    }
    EXPECT_EQ(tree.type, "LightmapSettings");
}

TEST_F(LightmapSettingsTests, TheLevelsLightProbesAreTheAssetItsSettingsReferTo)
{
    // No loaded level, no probes.
    EXPECT_EQ(GetLightProbes(), nullptr);
    LightmapSettings* settings = NewObject<LightmapSettings>();
    // The free function GetLightProbes goes through this manager slot; settings that exist but
    // aren't installed don't count.
    SetManagerInSlot(ManagerContext::kLightmapSettings, settings);
    // Installed settings without a probe reference give null as well.
    EXPECT_EQ(GetLightProbes(), nullptr);
    LightProbes* probes = NewObject<LightProbes>();
    settings->SetLightProbes(probes);
    EXPECT_EQ(GetLightProbes(), probes);

    // The reference is stored and read back as the asset's.
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*settings, bytes, 0);
    LightmapSettings* other = NewObject<LightmapSettings>();
    ReadObjectFromArray(*other, bytes, 0);
    // The other settings object isn't installed, so its own getter is asked; it finds the same
    // live asset.
    EXPECT_EQ(other->GetLightProbes(), probes);

    // A destroyed asset resolves to nothing.
    DestroyObjectByInstanceID(probes->GetInstanceID());
    // Nobody reset the reference in the settings; it stops resolving once its target is gone.
    EXPECT_EQ(GetLightProbes(), nullptr);
    // Emptied before TearDown deletes the settings, so the slot doesn't keep pointing at them.
    SetManagerInSlot(ManagerContext::kLightmapSettings, nullptr);
}

// Covers a full slot, a slot without a second map and indices that can't be bound, in that order.
// The last group relies on the bindings left by the calls before it.
TEST_F(LightmapSettingsTests, SetupLightmaps_BindsAValidSlotAndOtherwiseTurnsLightmapsOff)
{
    InitializeBuiltinTextures();
    // A non-zero ID here keeps the later comparisons with black from passing on an empty binding.
    ASSERT_NE(GetBlackTextureID(), 0);
    Texture2D* lightmap = NewObject<Texture2D>();
    Texture2D* indirect = NewObject<Texture2D>();
    ASSERT_NE(lightmap->GetTextureID(), 0);
    LightmapSettings* settings = NewObject<LightmapSettings>();
    std::vector<LightmapData> slots(3);
    slots[0].m_Lightmap = lightmap;
    slots[0].m_IndirectLightmap = indirect;
    slots[1].m_Lightmap = lightmap; // no second map: black
    // slot 2 has no lightmap at all
    settings->SetLightmaps(slots);
    // Without this the table has no entries and even slot 0 would be refused.
    settings->RebuildTextureIDs();
    // Four different values reveal a swapped component, and powers of two are exact in float, so
    // plain equality works.
    const float st[4] = {0.5f, 0.25f, 0.125f, 0.0625f};

    settings->SetLightmapsMode(LightmapSettings::kDirectionalLightmapsMode);
    EXPECT_TRUE(SetupLightmaps(device, *settings, 0, st, true));
    EXPECT_TRUE(KeywordOn("LIGHTMAP_ON") && KeywordOn("DIRLIGHTMAP_ON"));
    EXPECT_FALSE(KeywordOn("LIGHTMAP_OFF") || KeywordOn("DIRLIGHTMAP_OFF"));
    EXPECT_EQ(TexEnvID("nexil_Lightmap"), lightmap->GetTextureID());
    EXPECT_EQ(TexEnvID("nexil_LightmapInd"), indirect->GetTextureID());
    // The slot supplies no third map, so black is bound in its place.
    EXPECT_EQ(TexEnvID("nexil_LightmapThird"), GetBlackTextureID());
    int vectorSlot = -1, matrixSlot = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("nexil_LightmapST", &vectorSlot));
    ASSERT_TRUE(IsBuiltinMatrixParam("nexil_LightmapMatrix", &matrixSlot));
    const Vector4f& bound = device.GetBuiltinParamValues().vectors[vectorSlot];
    EXPECT_EQ(bound, Vector4f(0.5f, 0.25f, 0.125f, 0.0625f));
    // The same four numbers as a matrix: scale on the diagonal, offset in the last column. A u
    // coordinate becomes 0.5 * u + 0.125.
    const Matrix4x4f& m = device.GetBuiltinParamValues().matrices[matrixSlot];
    EXPECT_EQ(m.Get(0, 0), 0.5f);
    EXPECT_EQ(m.Get(1, 1), 0.25f);
    EXPECT_EQ(m.Get(0, 3), 0.125f);
    EXPECT_EQ(m.Get(1, 3), 0.0625f);
    EXPECT_EQ(m.Get(2, 2), 1.0f);

    settings->SetLightmapsMode(LightmapSettings::kDualLightmapsMode);
    EXPECT_TRUE(SetupLightmaps(device, *settings, 1, st, false));
    EXPECT_TRUE(KeywordOn("LIGHTMAP_ON") && KeywordOn("DIRLIGHTMAP_OFF"));
    EXPECT_FALSE(KeywordOn("DIRLIGHTMAP_ON"));
    // Black has replaced the indirect map bound by the previous call, so a slot doesn't inherit
    // another slot's second map.
    EXPECT_EQ(TexEnvID("nexil_LightmapInd"), GetBlackTextureID());

    // A slot without a lightmap, an index past the slots, and a negative one.
    const float other[4] = {9, 9, 9, 9};
    for (int index : {2, 3, 254, -1})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(SetupLightmaps(device, *settings, index, other, true));
        EXPECT_TRUE(KeywordOn("LIGHTMAP_OFF") && KeywordOn("DIRLIGHTMAP_OFF"));
        EXPECT_FALSE(KeywordOn("LIGHTMAP_ON") || KeywordOn("DIRLIGHTMAP_ON"));
        // A refused call switches the keywords but leaves the vector and the lightmap from the
        // last successful call in place.
        EXPECT_EQ(device.GetBuiltinParamValues().vectors[vectorSlot], Vector4f(0.5f, 0.25f, 0.125f, 0.0625f));
        EXPECT_EQ(TexEnvID("nexil_Lightmap"), lightmap->GetTextureID());
    }
}

TEST_F(LightmapSettingsTests, SetupLightmaps_ReadsOnlyTheSlotsTheTableWasBuiltFor)
{
    // Slots added after the last rebuild have no IDs yet: they are not bound
    // (and the table is never read past its end).
    Texture2D* lightmap = NewObject<Texture2D>();
    LightmapSettings* settings = NewObject<LightmapSettings>();
    std::vector<LightmapData> slots(1);
    slots[0].m_Lightmap = lightmap;
    settings->SetLightmaps(slots);
    settings->RebuildTextureIDs();
    // The list grows to four slots while the table still covers one. Index 3 is valid in the list
    // and has a lightmap, yet it is refused; slot 0 can still be bound.
    slots.resize(4);
    slots[3].m_Lightmap = lightmap;
    settings->SetLightmaps(slots);
    const float st[4] = {1, 1, 0, 0};
    EXPECT_FALSE(SetupLightmaps(device, *settings, 3, st, false));
    EXPECT_TRUE(SetupLightmaps(device, *settings, 0, st, false));
}

// The group isn't attached to a game object, so the flag is checked by itself. It starts enabled.
TEST_F(LightmapSettingsTests, LightProbeGroup_EnablingChangesOnlyItsFlag)
{
    LightProbeGroup* group = NewObject<LightProbeGroup>();
    EXPECT_EQ(group->GetClassID(), 220);
    EXPECT_TRUE(group->GetEnabled());
    group->SetEnabled(false);
    EXPECT_FALSE(group->GetEnabled());
    group->SetEnabled(true);
    EXPECT_TRUE(group->GetEnabled());
    // The names come from the class registrations made in SetUp.
    EXPECT_EQ(Object::ClassIDToString(157), "LightmapSettings");
    EXPECT_EQ(Object::ClassIDToString(220), "LightProbeGroup");
}
} // namespace
