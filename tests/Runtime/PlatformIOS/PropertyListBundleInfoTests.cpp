/*
 * Feeds property list text to PropertyListBundleInfo and reads it back through the typed getters,
 * which report success and write their result through a pointer. One sample list serves the
 * reading tests and, written out as Info.plist, the installing one. Parsing either loads a whole
 * list or leaves none, and the installed dictionary is global, so the last test clears it before
 * and after use.
 */
#include "Runtime/PlatformIOS/PropertyListBundleInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
// Holds each supported kind along with the awkward ones: a comment, escaped characters, an empty
// text, a nested dictionary, an array of mixed kinds and a number too large for an int.
const char* const kInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- what the login window shows -->
  <key>CFBundleShortVersionString</key>
  <string>1.0.0</string>
  <key>CFBundleDisplayName</key>
  <string>Tom &amp; Jerry&apos;s &lt;game&gt;</string>
  <key>UIStatusBarHidden</key>
  <true/>
  <key>UIPrerenderedIcon</key>
  <false/>
  <key>Nexil_LoadingActivityIndicatorStyle</key>
  <integer>-1</integer>
  <key>UISupportedInterfaceOrientations</key>
  <array>
    <string>UIInterfaceOrientationPortrait</string>
    <string>UIInterfaceOrientationPortraitUpsideDown</string>
  </array>
  <key>CFBundleIcons</key>
  <dict><key>CFBundlePrimaryIcon</key><dict><key>Name</key><string>Icon</string></dict></dict>
  <key>Mixed</key>
  <array><string>a</string><integer>2</integer></array>
  <key>Huge</key>
  <integer>99999999999</integer>
  <key>Empty</key>
  <string></string>
</dict>
</plist>
)";
} // namespace

TEST(PropertyListBundleInfo, ReadsTheTopLevelValuesOfEachKind)
{
    PropertyListBundleInfo info;
    ASSERT_TRUE(info.Parse(kInfo));
    std::string text;
    ASSERT_TRUE(info.getString("CFBundleShortVersionString", &text));
    EXPECT_EQ(text, "1.0.0");
    ASSERT_TRUE(info.getString("CFBundleDisplayName", &text));
    // The entities for the ampersand, the apostrophe and the angle brackets are decoded into
    // single characters.
    EXPECT_EQ(text, "Tom & Jerry's <game>");
    // An empty text counts as present: the getter succeeds and overwrites the earlier value with
    // nothing.
    ASSERT_TRUE(info.getString("Empty", &text));
    EXPECT_EQ(text, "");
    bool flag = false;
    ASSERT_TRUE(info.getBool("UIStatusBarHidden", &flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(info.getBool("UIPrerenderedIcon", &flag));
    EXPECT_FALSE(flag);
    int number = 0;
    ASSERT_TRUE(info.getInt("Nexil_LoadingActivityIndicatorStyle", &number));
    EXPECT_EQ(number, -1);
    std::vector<std::string> values;
    ASSERT_TRUE(info.getStrings("UISupportedInterfaceOrientations", &values));
    EXPECT_EQ(values, (std::vector<std::string>{"UIInterfaceOrientationPortrait",
                                                "UIInterfaceOrientationPortraitUpsideDown"}));
}

// A key asked for as another kind, one the list lacks, a nested dictionary's
// own keys, an array that is not all texts and a number out of range all
// read as absent, leaving the value untouched.
TEST(PropertyListBundleInfo, OtherKindsAndNestedKeysReadAsAbsent)
{
    PropertyListBundleInfo info;
    ASSERT_TRUE(info.Parse(kInfo));
    std::string text = "kept";
    EXPECT_FALSE(info.getString("UIStatusBarHidden", &text));
    // "Name" exists only two dictionaries down, inside CFBundleIcons, and nested keys are not
    // lifted to the top level.
    EXPECT_FALSE(info.getString("Name", &text));
    EXPECT_FALSE(info.getString("Missing", &text));
    EXPECT_EQ(text, "kept");
    bool flag = true;
    EXPECT_FALSE(info.getBool("CFBundleShortVersionString", &flag));
    int number = 7;
    // 99999999999 is above 2147483647, the largest 32-bit int. It is refused rather than cut, so
    // number keeps its 7.
    EXPECT_FALSE(info.getInt("Huge", &number));
    EXPECT_FALSE(info.getInt("CFBundleIcons", &number));
    EXPECT_EQ(number, 7);
    std::vector<std::string> values;
    EXPECT_FALSE(info.getStrings("Mixed", &values));
}

TEST(PropertyListBundleInfo, AMalformedListLoadsNothing)
{
    // In order: no text, no plist element, an array at the top, missing end tags, an unknown
    // entity, a value without a key and an element inside a text.
    const char* const cases[] = {
        "",
        "<dict><key>A</key><string>b</string></dict>",
        "<plist><array><string>b</string></array></plist>",
        "<plist><dict><key>A</key><string>b</string>",
        "<plist><dict><key>A</key><string>b &unknown; c</string></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>A</key><string>a<b/>c</string></dict></plist>",
    };
    for (const char* text : cases)
    {
        PropertyListBundleInfo info;
        // A good list is loaded first, so the lookup after the failed parse shows that the old
        // entries were dropped and not kept.
        ASSERT_TRUE(info.Parse("<plist><dict><key>A</key><string>before</string></dict></plist>"));
        EXPECT_FALSE(info.Parse(text)) << text;
        std::string value;
        EXPECT_FALSE(info.getString("A", &value)) << text;
    }
}

TEST(PropertyListBundleInfo, InstallingReadsTheBundlesInfoPlist_AndAMissingOneLeavesTheDictionaryEmpty)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bundle-info-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Removes whatever dictionary was installed before, so the failed lookup below can only come
    // from the missing Info.plist.
    SetBundleInfo(nullptr);
    InstallBundleInfoFromBundle(folder.string());
    std::string text;
    EXPECT_FALSE(GetBundleInfo().getString("CFBundleShortVersionString", &text));

    // The temporary stream is closed when the statement ends, so the second install reads a
    // complete file.
    std::ofstream(folder / "Info.plist") << kInfo;
    InstallBundleInfoFromBundle(folder.string());
    ASSERT_TRUE(GetBundleInfo().getString("CFBundleShortVersionString", &text));
    EXPECT_EQ(text, "1.0.0");

    SetBundleInfo(nullptr);
    std::filesystem::remove_all(folder);
}
