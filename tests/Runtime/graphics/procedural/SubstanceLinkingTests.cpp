/*
 * Checks how PackSubstances turns a group of materials into linked data and kit handles, with a
 * fake kit in place of the real linker. A test builds packages, textures and materials through the
 * fixture, gives the kit its answers (input identifiers, renames, failures) before packing, then
 * reads back both the materials and what the kit recorded. Materials packed together share one
 * reference-counted record, while a failed one is flagged broken and holds none. The kit lives for
 * a whole test, so tests that pack in a loop reset the parts they count.
 */
#include "tests/Runtime/graphics/procedural/ProceduralTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class SubstanceLinkingTest : public ProceduralTest
{
protected:
    // Looks at one bit only, so a material may carry kProceduralPackageOwnsData or
    // kProceduralFixedSizeAndSeed at the same time.
    bool Broken(const ProceduralMaterial* material) const { return (material->m_Flags & kProceduralBroken) != 0; }
};

TEST_F(SubstanceLinkingTest, WithoutAKit_EveryListedMaterialIsBroken)
{
    // The fixture installed its kit in SetUp, so it has to be taken away before packing starts.
    SetSubstanceKit(nullptr);
    ProceduralMaterial* a = NewMaterial(NewPackage("p"), {NewTexture(1)});
    ProceduralMaterial* b = NewMaterial(NewPackage("q"), {NewTexture(2)});
    LogCapture log;
    PackSubstances({a, b});
    // The failure is logged once for the whole call, not once for each of the two materials.
    EXPECT_EQ(log.CountOf("Failed to initialize substance linker"), 1);
    EXPECT_TRUE(Broken(a));
    EXPECT_TRUE(Broken(b));
    EXPECT_EQ(a->GetKitHandle(), nullptr);
}

TEST_F(SubstanceLinkingTest, Packages_ArePushedOncePerPackingUnlessAPrototypeRepeats)
{
    // A prototype that repeats within a package needs a push of its own: rock with rock gives 2
    // pushes, while rock with moss gets by with 1.
    struct Case
    {
        const char* first;
        const char* second;
        int pushes;
    };
    for (const Case c : {Case{"rock", "rock", 2}, Case{"rock", "moss", 1}})
    {
        SCOPED_TRACE(c.second);
        // The kit outlives the iteration; with the first case's 2 pushes still listed, the second
        // would count 3.
        kit.pushes.clear();
        SubstanceArchive* package = NewPackage("graphs");
        ProceduralMaterial* a = NewMaterial(package, {NewTexture(1)}, {}, c.first);
        ProceduralMaterial* b = NewMaterial(package, {NewTexture(2)}, {}, c.second);
        PackSubstances({a, b});
        EXPECT_EQ(int(kit.pushes.size()), c.pushes);
        ASSERT_NE(a->m_LinkedData, nullptr);
        EXPECT_EQ(a->m_LinkedData, b->m_LinkedData);
        // One record for both materials, with one reference for each.
        EXPECT_EQ(a->m_LinkedData->referenceCount, 2);
        // The marks that packing leaves on a package are gone when it ends, so a later packing
        // starts by pushing the assembly again.
        EXPECT_FALSE(package->m_PushedToLinker);
        EXPECT_TRUE(package->m_LinkedPrototypes.empty());
    }
}

TEST_F(SubstanceLinkingTest, Packing_RenamesIdentifiersSelectsShuffledOutputsAndIndexesInputs)
{
    ProceduralTexture* albedo = NewTexture(5);
    ProceduralTexture* normal = NewTexture(6);
    normal->m_AlphaSource = 1;
    // The alpha source is written like a texture UID, with the output identifier in the upper 32
    // bits, so it names output 5, the one albedo shows.
    normal->m_AlphaSourceUID = std::uint64_t(5) << 32;
    SubstanceInput input = Input("$size", 40);
    input.alteredTexturesUID = {5};
    ProceduralMaterial* material = NewMaterial(NewPackage("g"), {albedo, normal}, {Input("$seed", 41), input});
    // The linker renames output 5 to 55 and input 40 to 400 while pushing.
    kit.renamesOnPush = {{0, 5, 55}, {1, 40, 400}};
    // The position in this list becomes the input's index: 41 is at 0 and 400 at 2. The 999
    // belongs to no input of the material and shows that indices come from a lookup, not from
    // counting the material's inputs.
    kit.inputIdentifiers = {41, 999, 400};
    PackSubstances({material});
    ASSERT_NE(material->GetKitHandle(), nullptr);
    ASSERT_EQ(kit.shuffles.size(), 2u);
    // Each texture's selected output is the one it read before shuffling.
    EXPECT_EQ(albedo->m_SelectedOutputUID, 55u);
    EXPECT_EQ(normal->m_SelectedOutputUID, 6u);
    EXPECT_EQ(kit.selected, (std::vector<std::uint32_t>{55, 6}));
    // The upper half keeps the original identifier 5, not the renamed 55; the lower half takes the
    // identifier the shuffle created.
    EXPECT_EQ(albedo->m_SubstanceTextureUID, (std::uint64_t(5) << 32) | kit.shuffles[0].newID);
    // The renamed alpha source feeds the alpha position.
    EXPECT_EQ(kit.shuffles[1].description.positions[3].outputID, 55u);
    EXPECT_EQ(material->m_Inputs[1].linkedIdentifier, 400u);
    EXPECT_EQ(material->m_Inputs[0].internalIndex, 0u);
    EXPECT_EQ(material->m_Inputs[1].internalIndex, 2u);
    // The input listed output 5 alone. Output 6 joins the set because normal draws its alpha from
    // output 5 and so changes with the same input.
    EXPECT_TRUE(material->m_Inputs[1].alteredTexturesUID.count(6));
    EXPECT_EQ(kit.Count("releaseHandle"), 1);
    EXPECT_EQ(kit.Count("releaseContext"), 1);
}

TEST_F(SubstanceLinkingTest, ZeroFirstIdentifier_IsRefreshedFromASeparateLink)
{
    SubstanceInput first = Input("$a", 0);
    // With an identifier of 0 the index is what finds the input: index 1 in the list below is 71.
    // Index 7 of the second input lies past the two entries.
    first.internalIndex = 1;
    SubstanceInput second = Input("$b", 0);
    second.internalIndex = 7;
    ProceduralMaterial* material = NewMaterial(NewPackage("g"), {NewTexture(1)}, {first, second});
    kit.inputIdentifiers = {70, 71};
    PackSubstances({material});
    // One link serves to read the identifiers, the other is the packing proper.
    EXPECT_EQ(kit.links, 2);
    EXPECT_EQ(material->m_Inputs[0].internalIdentifier, 71u);
    // An index the handle refuses keeps its identifier (0), which the final handle does not describe.
    EXPECT_EQ(material->m_Inputs[1].internalIdentifier, 0u);
    EXPECT_TRUE(Broken(material));
    // The handle of the separate link and the one of the failed packing are both closed.
    EXPECT_EQ(kit.openHandles, 0);
}

TEST_F(SubstanceLinkingTest, LoneMaterialOfThePackage_ReusesOrStoresThePackagesLinkedData)
{
    SubstanceArchive* package = NewPackage("g");
    ProceduralMaterial* first = NewMaterial(package, {NewTexture(1)}, {}, "rock");
    // With this flag a material packed alone leaves its linked bytes in the package, stored under
    // its prototype name.
    first->m_Flags |= kProceduralPackageOwnsData;
    PackSubstances({first});
    ASSERT_TRUE(package->HasLinkedData("rock"));
    EXPECT_EQ(first->m_LinkedData->linkedBytes, package->GetLinkedData("rock"));
    EXPECT_EQ(kit.links, 1);

    // Same package and same prototype, so this packing finds the bytes stored under "rock" and the
    // link count stays at 1.
    ProceduralMaterial* second = NewMaterial(package, {NewTexture(1)}, {}, "rock");
    second->m_Flags |= kProceduralPackageOwnsData;
    PackSubstances({second});
    EXPECT_EQ(kit.links, 1) << "not linked again";
    EXPECT_EQ(second->m_LinkedData->linkedBytes, package->GetLinkedData("rock"));
    EXPECT_EQ(kit.initSizes.back(), 0u);
    second->ReleaseLinkedData();
    // The package's copy outlives the record.
    EXPECT_EQ(package->GetLinkedData("rock"), first->m_LinkedData->linkedBytes);

    LogCapture log;
    // A second save under the same prototype is refused with false and a message.
    EXPECT_FALSE(package->SaveLinkedData("rock", "x", 1));
    EXPECT_EQ(log.CountOf("Trying to save linked substance data to a package that already has it"), 1);
}

TEST_F(SubstanceLinkingTest, FixedSizeAndSeed_AreFixedAndMayLackADescription)
{
    SubstanceInput seed = Input("$randomseed", 50, 4);
    seed.value.scalar[0] = 7.9f;
    ProceduralMaterial* fixed = NewMaterial(NewPackage("g"), {NewTexture(1)}, {seed, Input("$a", 51)});
    fixed->m_Flags |= kProceduralFixedSizeAndSeed;
    // Only 51 is described by the handle. Input 50 is left out because a fixed value may vanish
    // from the linked data, and that must not break the material.
    kit.inputIdentifiers = {51};
    PackSubstances({fixed});
    EXPECT_FALSE(Broken(fixed));
    EXPECT_NE(fixed->GetKitHandle(), nullptr);
    ASSERT_EQ(kit.fixed.size(), 1u);
    EXPECT_EQ(kit.fixed[0].first, 50u);
    // The float 7.9 reaches the kit as the integer 7: the fraction is cut off, not rounded.
    EXPECT_EQ(kit.fixed[0].second[0], 7);
    // All bits set marks an input that the handle does not describe.
    EXPECT_EQ(fixed->m_Inputs[0].internalIndex, 0xFFFFFFFFu);

    // The kit still describes only 51, so 52 is missing here too, but without the fixed flag that
    // is an error.
    ProceduralMaterial* plain = NewMaterial(NewPackage("g"), {NewTexture(1)}, {Input("$b", 52)});
    LogCapture log;
    PackSubstances({plain});
    EXPECT_TRUE(Broken(plain));
    EXPECT_EQ(plain->m_LinkedData, nullptr);
    ASSERT_EQ(log.CountOf("Failed to pack substances (SubstanceInputDesc)"), 1);
    EXPECT_EQ(log.Entries()[0].instanceID, plain->GetInstanceID());
    // The one handle still open belongs to the first material, which packed well.
    EXPECT_EQ(kit.openHandles, 1) << "the refused record's handle is released";
}

TEST_F(SubstanceLinkingTest, FailedSelectionOfOneMaterial_LeavesTheOthersSharingOneRecord)
{
    ProceduralMaterial* a = NewMaterial(NewPackage("a"), {NewTexture(1)});
    ProceduralMaterial* b = NewMaterial(NewPackage("b"), {NewTexture(2)});
    ProceduralMaterial* c = NewMaterial(NewPackage("c"), {NewTexture(3)});
    // Selection runs from the last material to the first: the second select is b's.
    kit.failSelectNumber = 2;
    LogCapture log;
    PackSubstances({a, b, c});
    EXPECT_EQ(log.CountOf("Failed to pack substance (Substance_Linker_Select_Select, 77)"), 1);
    EXPECT_TRUE(Broken(b));
    EXPECT_EQ(b->m_LinkedData, nullptr);
    ASSERT_NE(a->m_LinkedData, nullptr);
    EXPECT_EQ(a->m_LinkedData, c->m_LinkedData);
    // The references are those of a and c; b's failure leaves none behind.
    EXPECT_EQ(a->m_LinkedData->referenceCount, 2);
}

TEST_F(SubstanceLinkingTest, KitFailures_BreakTheMaterialsTheyConcern)
{
    struct Case
    {
        const char* call;
        const char* message;
        bool firstBroken, secondBroken;
    };
    const std::vector<Case> cases = {
        {"context", "Failed to initialize substance linker", true, true},
        {"push", "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", true, true},
        {"shuffle", "Failed to pack substance (ShuffleOutputs, 9)", true, true},
        {"deselect", "Failed to pack substances (substanceLinkerHandleSelectOutputs)", true, true},
        {"link", "Failed to pack substances (substanceLinkerHandleLink)", true, true},
        {"init", "Failed to pack substances (substanceHandleInit)", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Assigning replaces the previous entry, so one call fails per iteration. The 9 is the
        // code that turns up in the ShuffleOutputs message.
        kit.failures = {{c.call, 9}};
        ProceduralMaterial* a = NewMaterial(NewPackage("a"), {NewTexture(1)});
        ProceduralMaterial* b = NewMaterial(NewPackage("b"), {NewTexture(2)});
        LogCapture log;
        PackSubstances({a, b});
        // A step that runs per material may log once for each, so the count is a lower bound.
        EXPECT_GE(log.CountOf(c.message), 1);
        EXPECT_EQ(Broken(a), c.firstBroken);
        EXPECT_EQ(Broken(b), c.secondBroken);
        EXPECT_EQ(a->m_LinkedData, nullptr);
        EXPECT_EQ(kit.openHandles, 0);
    }
}

TEST_F(SubstanceLinkingTest, OutputDescription_FollowsTheLightmapFormatAlphaSourceAndByteOrder)
{
    struct Case
    {
        const char* what;
        int lightmap;
        int format;
        bool grayscaleAlpha;
        // A slot is a position in the output description and a channel is what that position
        // reads. Alpha reads channel 0 of a grayscale source and channel 3 otherwise, except that
        // lightmap 4 reads channel 3 even with the grayscale flag set.
        int alphaSlot, alphaChannel;
        int greenSlot, greenChannel;
        // A range from 1 to 0 reverses the channel; it counts only when rangesUsed is 1.
        float greenRange0, greenRange1;
        int rangesUsed, pixelFormat;
    };
    const std::vector<Case> cases = {
        {"plain RGBA", 0, 1, true, 3, 0, 1, 1, 0, 0, 0, 0},
        {"plain, alpha from the fourth channel", 0, 1, false, 3, 3, 1, 1, 0, 0, 0, 0},
        {"PVRTC", 0, 0, true, 3, 0, 1, 1, 0, 0, 0, 7},
        {"lightmap 3", 3, 1, true, 3, 0, 1, 1, 1.0f, 0.0f, 1, 0},
        {"lightmap 4", 4, 1, true, 3, 3, 1, 1, 1.0f, 0.0f, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kit.shuffles.clear();
        ProceduralTexture* texture = NewTexture(8, c.format);
        texture->m_AlphaSourceIsGrayscale = c.grayscaleAlpha;
        texture->SetLightmapFormat(c.lightmap);
        ProceduralMaterial* material = NewMaterial(NewPackage("g"), {texture});
        PackSubstances({material});
        ASSERT_EQ(kit.shuffles.size(), 1u);
        const FakeSubstanceKit::Shuffle& shuffle = kit.shuffles[0];
        EXPECT_EQ(shuffle.mode, 2);
        EXPECT_EQ(shuffle.pixelFormat, c.pixelFormat);
        EXPECT_EQ(shuffle.description.rangesUsed, c.rangesUsed);
        EXPECT_EQ(shuffle.description.positions[c.alphaSlot].channel, c.alphaChannel);
        EXPECT_EQ(shuffle.description.positions[c.greenSlot].channel, c.greenChannel);
        EXPECT_EQ(shuffle.description.positions[c.greenSlot].rangeFirst, c.greenRange0);
        EXPECT_EQ(shuffle.description.positions[c.greenSlot].rangeSecond, c.greenRange1);
        // No alpha source was set, so the output read is the texture's own, 8.
        EXPECT_EQ(shuffle.description.positions[0].outputID, 8u);
    }
    // ARGB32 puts alpha in byte position 0 and red in 1.
    ProceduralTexture* argb = NewTexture(8, 1);
    // Replaces the RGBA32 that NewTexture worked out from format 1, and must do so before packing
    // reads it.
    argb->m_TextureFormat = ARGB32;
    argb->m_AlphaSourceIsGrayscale = false;
    kit.shuffles.clear();
    PackSubstances({NewMaterial(NewPackage("g"), {argb})});
    ASSERT_EQ(kit.shuffles.size(), 1u);
    EXPECT_EQ(kit.shuffles[0].description.positions[0].channel, 3);
    EXPECT_EQ(kit.shuffles[0].description.positions[1].channel, 0);
}
} // namespace
