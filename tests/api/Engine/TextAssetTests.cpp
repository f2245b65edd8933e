/*
 * Checks that a text asset hands its bytes to scripts unchanged and offers text only when they are
 * well-formed UTF-8. Each table row fills a fresh asset and compares one line that the scenario
 * builds from its managed wrapper; a second test reads through a wrapper whose asset is gone.
 */
#include "tests/api/Engine/ApiEngineFixture.h"

#include "Runtime/objects/TextAsset.h"

namespace
{
using TextAssetApi = ApiEngineFixture;

struct TextAssetCase
{
    const char* name;
    // A string with a length, not a char pointer, because "a\0b" has to arrive as three bytes.
    std::string bytes;
    const char* read;
};

// Read gives: text length | text (zeros as \0) | bytes in hex | ToString equals text.
const TextAssetCase kCases[] = {
    {"plain text", "abc", "3 | abc | 61-62-63 | True"},
    {"two-byte UTF-8", "h\xC3\xA9", "2 | h\xC3\xA9 | 68-C3-A9 | True"},
    {"embedded zero", std::string("a\0b", 3), "3 | a\\0b | 61-00-62 | True"},
    {"invalid UTF-8 keeps only the bytes",
     "\xFF\xFE"
     "a",
     "0 |  | FF-FE-61 | True"},
    {"overlong form is not UTF-8", "\xC0\xAF", "0 |  | C0-AF | True"},
    {"surrogate is not UTF-8", "\xED\xA0\x80", "0 |  | ED-A0-80 | True"},
    {"empty", "", "0 |  |  | True"},
};

TEST_F(TextAssetApi, TextAndBytes_TextOnlyWhenWellFormedUtf8_BytesAlways)
{
    for (const TextAssetCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        auto* asset = static_cast<TextAsset*>(NewLooseObject(TextAsset::kClassID));
        asset->AssignScriptText(c.bytes);
        EXPECT_EQ(Call("TextAssetScenarios", "Read", {Wrapper(asset)}), c.read);
    }
}

TEST_F(TextAssetApi, DestroyedAsset_RaisesNullReferenceWithAnEmptyMessage)
{
    auto* asset = static_cast<TextAsset*>(NewLooseObject(TextAsset::kClassID));
    MonoObject* wrapper = Wrapper(asset);
    // Keeps the wrapper from being collected while no managed code refers to it; it has to be
    // freed at the end.
    uint32_t handle = mono_gchandle_new(wrapper, 0);
    {
        // Held for the deletion alone and released before the managed call.
        ObjectRegistryLock lock;
        Object::DeleteObject(asset);
    }
    EXPECT_EQ(Call("TextAssetScenarios", "ReadMissing", {mono_gchandle_get_target(handle)}),
              "System.NullReferenceException:  | System.NullReferenceException: ");
    mono_gchandle_free(handle);
}
} // namespace
