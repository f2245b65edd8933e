/*
 * Checks how PlayerSettings is read from stored bytes, corrected while loading, written back and
 * handed on to other parts of the player. StoredPlayerSettings builds a complete record by hand,
 * and StoredValues lets a test change the few fields whose handling is special. Most tests load
 * such a record through LoadManager and look at the resulting object; the others create the object
 * directly and call its methods. The order and padding of the record have to match the
 * serialization of PlayerSettings exactly, since one misplaced field shifts the ones behind it.
 */
#include "Runtime/Player/PlayerSettings.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/CursorRecord.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Player/SettingsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
// The values a stored player settings record carries; each differs from its default.
struct StoredValues
{
    // The value 3 is one that loading leaves as it is. Stored 1 and 2 are converted, so they would
    // not survive the round trip that the written form test makes.
    int targetResolution = 3;
    int renderingPath = 0;
    int activeColorSpace = 1;
    // Read and dropped: written back as 0.
    bool unusedFlag = true;
};

// Every field in stored order, with values that tell neighbours apart.
StoredBytes StoredPlayerSettings(const StoredValues& values = StoredValues())
{
    // The calls append in order, and Align pads after a run of bools before the next wider field.
    // A missing or extra Align moves the fields that follow it.
    StoredBytes b;
    b.Bool(true).Align();                    // AndroidProfiler
    b.Int(3).Int(1).Int(2);                  // defaultScreenOrientation, targetDevice, targetGlesGraphics
    b.Int(values.targetResolution).Int(100); // targetResolution, accelerometerFrequency
    b.Align();
    b.Text("Studio").Text("Game");           // companyName, productName
    // An empty reference, so a loaded record names no cursor texture. The cursor test sets the
    // field on the object instead.
    b.Reference(0, 0);                       // defaultCursor
    b.Float(1.5f).Float(2.5f);               // cursorHotspot
    b.Int(2048).Int(1536).Int(800).Int(450); // screen sizes and web sizes
    // The middle value is the mobile rendering path. It is 2 while the main path defaults to 0 in
    // this record, so a mix-up of the two would show.
    b.Int(values.renderingPath).Int(2).Int(values.activeColorSpace);
    b.Bools({false, true, false, true}).Align();                      // MT, mobile MT, DX11, stereo
    b.Int(2).Int(3).Int(0);                                           // activity indicators, resolution dialog
    // The four autorotate flags are stored as portrait, upside down, landscape right, landscape
    // left. The alternating values reach GetAutorotationAllowed as indices 0 to 3 in this order.
    b.Bools({false, true, false, true, false, false, false}).Align(); // autorotate x4, OS autorotate, 32 bit, 24 bit
    // defaultIsFullScreen .. resizableWindow, the unused flag, gpuSkinning, xbox x5, visibleInBackground
    b.Bools({false, false, true, true, true, true, false, false, true, true, true});
    // Continues the bool run of the call before with no padding in between: 11 and 8 bools make
    // one run of 19, and only then comes Align.
    b.Bools({values.unusedFlag, true, true, false, false, false, false, true}).Align();
    b.Int(1).Int(2);                                   // mac and d3d9 full-screen modes
    b.Bool(true).Align();                              // d3d11ForceExclusiveMode
    b.UInt(77).Bools({true, true}).Align();            // xboxSpeechDB, head orientation, guest
    b.Int(64);                                         // videoMemoryForVertexBuffers
    b.Bools({true, false, true, false, true}).Align(); // aspect ratios
    b.Text("com.studio.game");
    b.Bools({true, false}).Align(); // metro flags
    return b;
}
} // namespace

// Adds nothing to the fixture and exists to give the tests below their own suite name.
class PlayerSettingsTest : public SettingsFixture
{
};

// Creates the object without reading a record, so the values come from its own initialisation. The
// stored record uses different values for many of these fields, which is what lets the next test
// tell a field that was read from one that was left alone.
TEST_F(PlayerSettingsTest, WithNoDataRead_FieldsHoldTheirDefaults)
{
    PlayerSettings* settings = NewObject<PlayerSettings>();
    ASSERT_NE(settings, nullptr);

    EXPECT_EQ(settings->iPhoneBundleIdentifier, "com.Company.ProductName");
    for (int orientation = 0; orientation < PlayerSettings::kOrientationCount; ++orientation)
        EXPECT_TRUE(settings->GetAutorotationAllowed(orientation)) << orientation;
    EXPECT_EQ(settings->defaultScreenOrientation, 4);
    EXPECT_EQ(settings->targetDevice, 2);
    EXPECT_EQ(settings->targetGlesGraphics, 1);
    EXPECT_EQ(settings->targetResolution, 0);
    EXPECT_EQ(settings->accelerometerFrequency, 60);
    EXPECT_EQ(settings->defaultScreenWidth, 1024);
    EXPECT_EQ(settings->defaultScreenHeight, 768);
    EXPECT_EQ(settings->defaultScreenWidthWeb, 960);
    EXPECT_EQ(settings->defaultScreenHeightWeb, 600);
    EXPECT_EQ(settings->GetRenderingPath(), 1);
    EXPECT_EQ(settings->GetMobileRenderingPath(), 1);
    EXPECT_EQ(settings->iosShowActivityIndicatorOnLoading, -1);
    EXPECT_TRUE(settings->use32BitDisplayBuffer);
    EXPECT_TRUE(settings->use24BitDepthBuffer);
    EXPECT_TRUE(settings->enableHWStatistics);
    EXPECT_FALSE(settings->overrideIPodMusic);
    EXPECT_EQ(settings->macFullscreenMode, 2);
    EXPECT_TRUE(settings->m_SupportedAspectRatios.others);
    EXPECT_TRUE(settings->companyName.empty());
}

// Reads the record with its standard values and compares field by field. Neighbouring fields
// mostly differ, so a swapped pair or a shift by one position is noticed. targetResolution is left
// to the next test because loading may convert it.
TEST_F(PlayerSettingsTest, StoredData_IsReadInFieldOrder)
{
    PlayerSettings* settings = LoadManager<PlayerSettings>(StoredPlayerSettings(), ManagerContext::kPlayerSettings);
    ASSERT_NE(settings, nullptr);

    EXPECT_TRUE(settings->AndroidProfiler);
    EXPECT_EQ(settings->defaultScreenOrientation, 3);
    EXPECT_EQ(settings->targetDevice, 1);
    EXPECT_EQ(settings->targetGlesGraphics, 2);
    EXPECT_EQ(settings->accelerometerFrequency, 100);
    EXPECT_EQ(settings->companyName, "Studio");
    EXPECT_EQ(settings->productName, "Game");
    EXPECT_FLOAT_EQ(settings->cursorHotspot.x, 1.5f);
    EXPECT_FLOAT_EQ(settings->cursorHotspot.y, 2.5f);
    EXPECT_EQ(settings->defaultScreenWidth, 2048);
    EXPECT_EQ(settings->defaultScreenHeight, 1536);
    EXPECT_EQ(settings->defaultScreenWidthWeb, 800);
    EXPECT_EQ(settings->defaultScreenHeightWeb, 450);
    EXPECT_EQ(settings->GetMobileRenderingPath(), 2);
    EXPECT_FALSE(settings->m_MTRendering);
    EXPECT_TRUE(settings->m_MobileMTRendering);
    EXPECT_TRUE(settings->m_Stereoscopic3D);
    EXPECT_EQ(settings->iosShowActivityIndicatorOnLoading, 2);
    EXPECT_EQ(settings->androidShowActivityIndicatorOnLoading, 3);
    EXPECT_EQ(settings->displayResolutionDialog, 0);
    EXPECT_FALSE(settings->GetAutorotationAllowed(0));
    EXPECT_TRUE(settings->GetAutorotationAllowed(1));
    EXPECT_FALSE(settings->GetAutorotationAllowed(2));
    EXPECT_TRUE(settings->GetAutorotationAllowed(3));
    EXPECT_FALSE(settings->useOSAutorotation);
    EXPECT_FALSE(settings->use32BitDisplayBuffer);
    EXPECT_FALSE(settings->use24BitDepthBuffer);
    EXPECT_FALSE(settings->defaultIsFullScreen);
    EXPECT_TRUE(settings->runInBackground);
    EXPECT_TRUE(settings->overrideIPodMusic);
    EXPECT_TRUE(settings->prepareIOSForRecording);
    EXPECT_FALSE(settings->enableHWStatistics);
    EXPECT_FALSE(settings->usePlayerLog);
    EXPECT_TRUE(settings->stripPhysics);
    EXPECT_TRUE(settings->resizableWindow);
    EXPECT_TRUE(settings->gpuSkinning);
    EXPECT_TRUE(settings->xboxPIXTextureCapture);
    EXPECT_FALSE(settings->xboxEnableFitness);
    EXPECT_TRUE(settings->visibleInBackground);
    EXPECT_EQ(settings->macFullscreenMode, 1);
    EXPECT_EQ(settings->d3d9FullscreenMode, 2);
    EXPECT_TRUE(settings->d3d11ForceExclusiveMode);
    // This number follows a single padded bool, so it comes out as 77 only if the padding after
    // d3d11ForceExclusiveMode was skipped correctly.
    EXPECT_EQ(settings->xboxSpeechDB, 77u);
    EXPECT_TRUE(settings->xboxEnableGuest);
    EXPECT_EQ(settings->videoMemoryForVertexBuffers, 64);
    EXPECT_TRUE(settings->m_SupportedAspectRatios.aspect4by3);
    EXPECT_FALSE(settings->m_SupportedAspectRatios.aspect5by4);
    EXPECT_TRUE(settings->m_SupportedAspectRatios.others);
    EXPECT_EQ(settings->iPhoneBundleIdentifier, "com.studio.game");
    EXPECT_TRUE(settings->metroEnableIndependentInputSource);
    EXPECT_FALSE(settings->metroEnableLowLatencyPresentationAPI);
}

// Stored 1 becomes 6 and stored 2 becomes 0, while other values pass unchanged. The results 6 and
// 0 are themselves left alone, so a record that was converted, saved and loaded again keeps its
// value.
TEST_F(PlayerSettingsTest, TargetResolution_StoredOneAndTwoAreConverted)
{
    const struct
    {
        int stored;
        int read;
    } cases[] = {{1, 6}, {2, 0}, {3, 3}, {0, 0}, {6, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        StoredValues values;
        values.targetResolution = c.stored;
        PlayerSettings* settings =
            LoadManager<PlayerSettings>(StoredPlayerSettings(values), ManagerContext::kPlayerSettings);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->targetResolution, c.read);
    }
}

// The rendering path is limited to 0 to 2 and the colour space to 0 to 1, each on its own. Path 5
// becomes 2 and path -1 becomes 0; colour space 7 becomes 1 and -4 becomes 0. The last case lies
// inside both ranges and stays as it is.
TEST_F(PlayerSettingsTest, StoredRenderingPathAndColorSpace_AreClampedAfterLoading)
{
    const struct
    {
        int renderingPath;
        int colorSpace;
        int clampedPath;
        int clampedSpace;
    } cases[] = {{5, 1, 2, 1}, {-1, 7, 0, 1}, {2, -4, 2, 0}, {1, 0, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.renderingPath);
        StoredValues values;
        values.renderingPath = c.renderingPath;
        values.activeColorSpace = c.colorSpace;
        PlayerSettings* settings =
            LoadManager<PlayerSettings>(StoredPlayerSettings(values), ManagerContext::kPlayerSettings);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->GetRenderingPath(), c.clampedPath);
        EXPECT_EQ(settings->m_ActiveColorSpace, c.clampedSpace);
    }
}

// Loads a record, writes the object out and compares the bytes, which ties the write order and
// padding to the same layout as the read.
TEST_F(PlayerSettingsTest, WrittenForm_MatchesTheStoredLayout)
{
    PlayerSettings* settings = LoadManager<PlayerSettings>(StoredPlayerSettings(), ManagerContext::kPlayerSettings);
    ASSERT_NE(settings, nullptr);
    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*settings, written, 0);
    StoredValues values;
    // The loaded record had this flag set, but its value is not kept, so the expected bytes differ
    // from the loaded ones in this one place.
    values.unusedFlag = false;
    const StoredBytes storedForm = StoredPlayerSettings(values);
    const std::vector<UInt8>& stored = storedForm.Bytes();
    // The sizes must match before the comparison, because std::equal takes its length from the
    // stored bytes alone and would read past the end of a shorter result. That is why this is an
    // assertion that ends the test.
    ASSERT_EQ(written.size(), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), written.begin()));
}

// The valid range is 0 to 3, and 4 is the first value past it. A new object allows all four
// orientations, so false can only come from the range check. Each bad call logs once, which makes
// three lines.
TEST_F(PlayerSettingsTest, GetAutorotationAllowed_OutOfRangeLogsAndAnswersFalse)
{
    PlayerSettings* settings = NewObject<PlayerSettings>();
    LogCapture log;
    for (const int orientation : {-1, 4, 99})
    {
        SCOPED_TRACE(orientation);
        EXPECT_FALSE(settings->GetAutorotationAllowed(orientation));
    }
    EXPECT_EQ(log.CountContaining("orientation out of range"), 3);
}

namespace
{
// Both answers start as false, and a test switches them on while the object is in use.
class FakeGraphics : public SettingsGraphicsServices
{
public:
    bool hasGraphicsDevice() override { return device; }
    bool supportsSRGBFormats() override { return srgb; }
    bool device = false;
    bool srgb = false;
};
} // namespace

// The stored colour space is only a wish: without sRGB formats the answer falls back to 0. The
// second call gives 1 without loading again, so the support is asked for on each call and the
// stored value is not overwritten.
TEST_F(PlayerSettingsTest, DesiredColorSpace_NeedsSRGBFormats)
{
    StoredValues values;
    values.activeColorSpace = 1;
    PlayerSettings* settings =
        LoadManager<PlayerSettings>(StoredPlayerSettings(values), ManagerContext::kPlayerSettings);
    FakeGraphics graphics;
    // Declared after the fake, so it is destroyed first and does not outlive the object it points
    // to.
    const SettingsGraphicsLink link(&graphics);
    EXPECT_EQ(settings->GetDesiredColorSpace(), 0);
    graphics.srgb = true;
    EXPECT_EQ(settings->GetDesiredColorSpace(), 1);
}

// Two conditions have to hold: a graphics device exists, and the awake mode stands for a load. The
// first call has the load but no device, the second has the device but the default mode, and only
// the third, a threaded load with a device, creates the record.
TEST_F(PlayerSettingsTest, LoadedCursor_BecomesTheDefaultCursorOnlyWithAGraphicsDevice)
{
    Object* texture = NewObject<Texture2D>();
    ASSERT_NE(texture, nullptr);
    PlayerSettings* settings = NewObject<PlayerSettings>();
    settings->defaultCursor = PPtr<Object>(texture->GetInstanceID());
    settings->cursorHotspot = Vector2f{3.0f, 4.0f};
    // The record is global, so one left from earlier is removed before the test expects null.
    DestroyCursorRecord();

    FakeGraphics graphics;
    // Held in an optional so that the test can end the link at a chosen point, before the cursor
    // record is destroyed.
    std::optional<SettingsGraphicsLink> link(std::in_place, &graphics);
    settings->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetCursorRecord(), nullptr);

    graphics.device = true;
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(GetCursorRecord(), nullptr);
    settings->AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_NE(GetCursorRecord(), nullptr);
    // The record keeps the instance ID of the texture rather than a pointer to it.
    EXPECT_EQ(GetCursorRecord()->defaultCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_FLOAT_EQ(GetCursorRecord()->defaultCursor.hotspot.x, 3.0f);
    EXPECT_FLOAT_EQ(GetCursorRecord()->defaultCursor.hotspot.y, 4.0f);
    link.reset();
    DestroyCursorRecord();
}

// The table is looked up by class and new field name and holds the old names accepted for it.
// Without these entries, data saved under the old names would no longer find its fields.
TEST_F(PlayerSettingsTest, OldWebScreenFieldNames_AreRegisteredAsRenames)
{
    NameConversionTables* tables = GetNameConversionTables();
    ASSERT_NE(tables, nullptr);
    const struct
    {
        const char* newName;
        const char* oldName;
    } renames[] = {{"defaultScreenWidthWeb", "defaultWebScreenWidth"},
                   {"defaultScreenHeightWeb", "defaultWebScreenHeight"}};
    for (const auto& rename : renames)
    {
        SCOPED_TRACE(rename.newName);
        const auto it = tables->fieldNameConversions.find({"PlayerSettings", rename.newName});
        ASSERT_NE(it, tables->fieldNameConversions.end());
        EXPECT_EQ(it->second.count(rename.oldName), 1u);
    }
}

// The screen manager has to be set before the load, because the orientations are handed over while
// the settings are being loaded.
TEST_F(PlayerSettingsTest, Loading_GivesTheScreenManagerTheAllowedOrientations)
{
    ScreenManager screen;
    SetScreenManager(&screen);
    PlayerSettings* settings = LoadManager<PlayerSettings>(StoredPlayerSettings(), ManagerContext::kPlayerSettings);
    ASSERT_NE(settings, nullptr);
    // Stored: portrait no, upside down yes, landscape right no, landscape left
    // yes; the settings' landscape left is orientation 3 (bit 0x4), their
    // landscape right orientation 4 (0x8), as for the default orientation.
    EXPECT_EQ(screen.GetAllowedOrientations(), 0x2 | 0x4);
    // The argument is a bit position in the mask 0x6: 0 tests 0x1 for portrait, 2 tests 0x4 for
    // the settings' landscape left, and 3 tests 0x8 for their landscape right.
    EXPECT_FALSE(screen.IsOrientationEnabled(0));
    EXPECT_TRUE(screen.IsOrientationEnabled(2));
    EXPECT_FALSE(screen.IsOrientationEnabled(3));
    // The screen manager is a local variable, so the global pointer must be cleared before it goes
    // out of scope.
    SetScreenManager(nullptr);
}
