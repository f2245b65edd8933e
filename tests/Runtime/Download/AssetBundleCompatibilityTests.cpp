// The compatibility check against the loaded scripts, the build's class hashes and the runtime flag.
#include "Runtime/Download/AssetBundleCompatibilityHooks.h"
#include "tests/Runtime/Download/AssetBundleFixture.h"

#include <map>
#include <optional>

namespace
{
// The expected error texts below spell this address out, so they have to change along with it.
constexpr const char* kURL = "http://host/b";

// The scripts "loaded" in the player: class name -> hash; full names are "Game.<class>".
std::map<std::string, uint32_t>& LoadedScripts()
{
    static std::map<std::string, uint32_t> s_Scripts;
    return s_Scripts;
}

// Looks up by class name alone: the namespace only goes into the full name, and the assembly name
// is ignored. On a miss both outputs are left untouched, so the caller may read them only after
// true.
bool FindScript(const std::string& className, const std::string& nameSpace, const std::string&, std::string* fullName,
                uint32_t* hash)
{
    auto found = LoadedScripts().find(className);
    if (found == LoadedScripts().end())
        return false;
    *fullName = nameSpace + "." + className;
    *hash = found->second;
    return true;
}

// The build's class hashes: Texture2D (28) and Mesh (43) are listed.
uint32_t ClassHash(int classID)
{
    return classID == 28 ? 0x2828u : classID == 43 ? 0x4343u : 0u;
}

const std::string kScriptError = "The asset bundle 'http://host/b' could not be loaded because it references scripts "
                                 "that are not compatible with the currently loaded ones. Rebuild the AssetBundle to "
                                 "fix this error.";
const std::string kClassError = "The asset bundle 'http://host/b' could not be loaded because it contains run-time "
                                "classes of incompatible version. Rebuild the AssetBundle to fix this error.";
const std::string kRuntimeError = "The asset bundle 'http://host/b' could not be loaded because it is not compatible "
                                  "with this newer version of the Nexil runtime. Rebuild the AssetBundle to fix this "
                                  "error.";

// Gives each test two known scripts, the hooks that answer for them, and a bundle object whose
// compatibility fields the test fills in itself. No file is involved unless a test opens one.
class AssetBundleCompatibilityTest : public AssetBundleFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because producing the bundle needs the registered classes. The
        // script table is static and outlives a test, so it is assigned anew here.
        AssetBundleFixture::SetUp();
        LoadedScripts() = {{"Hero", 0x1111u}, {"Sword", 0x2222u}};
        AssetBundleCompatibilityHooks hooks;
        hooks.findScript = &FindScript;
        hooks.getRuntimeClassHash = &ClassHash;
        m_Compatibility.emplace(hooks);
        m_Bundle = static_cast<AssetBundle*>(
            Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }

    // Not owned: the base's TearDown deletes it with the other live objects.
    AssetBundle* m_Bundle = nullptr;
    // Held in an optional so that a test can take the hooks away halfway through.
    std::optional<AssetBundleCompatibilityLink> m_Compatibility;
};
} // namespace

TEST_F(AssetBundleCompatibilityTest, EachKindOfMismatchFailsWithItsOwnText)
{
    struct Case
    {
        const char* what;
        std::vector<AssetBundleScriptInfo> scripts;
        AssetBundle::ClassCompatibility classes;
        uint32_t runtime;
        std::string error;
        int warnings;
    };
    // The checks run in the order scripts, classes, runtime flag, and the first kind that fails
    // decides the text. Within a kind the check goes on after a mismatch: two differing scripts
    // give two warnings. With a script and a class both wrong there is one warning, as the classes
    // are no longer looked at.
    const Case cases[] = {
        {"all match", {{"Hero", "Game", "A.dll", 0x1111u}}, {{28, 0x2828u}}, 1, "", 0},
        {"script not loaded is not checked", {{"Shield", "Game", "A.dll", 0x9u}}, {}, 1, "", 0},
        {"class missing from the build's hashes never fails", {}, {{114, 0x9u}}, 1, "", 0},
        {"two scripts differ", {{"Hero", "Game", "A.dll", 1u}, {"Sword", "Game", "A.dll", 2u}}, {}, 1, kScriptError,
         2},
        {"script and class differ: only the script text", {{"Hero", "Game", "A.dll", 1u}}, {{28, 1u}}, 1,
         kScriptError, 1},
        {"classes differ", {}, {{28, 1u}, {43, 2u}}, 1, kClassError, 2},
        {"runtime flag cleared", {}, {}, 0, kRuntimeError, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Log.Clear();
        m_Bundle->m_ScriptCompatibility = c.scripts;
        m_Bundle->m_ClassCompatibility = c.classes;
        m_Bundle->m_RuntimeCompatibility = c.runtime;
        // A value left from before shows that the check clears the text on success.
        std::string error = "stale";
        EXPECT_EQ(AssetBundle::CheckCompatibility(*m_Bundle, kURL, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(m_Log.CountContaining("serialization hash does not match"), c.warnings);
    }
}

TEST_F(AssetBundleCompatibilityTest, WarningsNameTheScriptOrClassAndBothHashes)
{
    m_Bundle->m_ScriptCompatibility = {{"Hero", "Game", "A.dll", 0xBEEFu}};
    std::string error;
    AssetBundle::CheckCompatibility(*m_Bundle, kURL, error);
    // The hashes are printed as eight lower-case hex digits, with the player's own first: 0x1111
    // gives 00001111 and 0xBEEF gives 0000beef.
    EXPECT_EQ(m_Log.CountOf("AssetBundle loading failed because the Game.Hero script serialization hash does not "
                            "match. Supported: 00001111, loading: 0000beef\n"),
              1);

    // The script mismatch has to go first, or the check would end there and never reach the class.
    m_Bundle->m_ScriptCompatibility.clear();
    m_Bundle->m_ClassCompatibility = {{28, 0x77u}};
    AssetBundle::CheckCompatibility(*m_Bundle, kURL, error);
    EXPECT_EQ(m_Log.CountOf("AssetBundle loading failed because the Texture2D class serialization hash does not "
                            "match. Supported: 00002828, loading: 00000077\n"),
              1);
}

TEST_F(AssetBundleCompatibilityTest, WithoutHooksOnlyTheRuntimeFlagCounts)
{
    // With the hooks in place both hashes set below would fail, as 1 is neither 0x1111 nor 0x2828.
    // Without them there is nothing to compare with, and the flag is left as the bundle was
    // produced.
    m_Compatibility.reset();
    m_Bundle->m_ScriptCompatibility = {{"Hero", "Game", "A.dll", 1u}};
    m_Bundle->m_ClassCompatibility = {{28, 1u}};
    std::string error;
    EXPECT_TRUE(AssetBundle::CheckCompatibility(*m_Bundle, kURL, error));
}

TEST_F(AssetBundleCompatibilityTest, IncompatibleBundleIsUnloadedWithItsObjects)
{
    BundleFileSpec spec = StandardBundle();
    // Hero is loaded with the hash 0x1111, so 0xBAD can't match. The bundle is found and read
    // first and refused only then, which is why its file and objects have to be taken down again.
    spec.scripts = {{"Hero", "Game", "A.dll", 0xBADu}};
    NexilWebStream* stream = FinishedStream(BuildArchive({{"CAB-old", BuildBundleFile(spec)}}));
    EXPECT_EQ(AssetBundle::LoadFromStream(stream, kURL, true), nullptr);
    EXPECT_EQ(m_Log.CountOf(kScriptError), 1);
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("CAB-old"));
    std::vector<Object*> bundles;
    Object::FindAllDerivedObjectPointers(AssetBundle::kClassID, &bundles, false);
    // Only the fixture's own bundle is alive.
    EXPECT_EQ(bundles.size(), 1u);
    // The refused bundle has dropped its hold on the stream, leaving the one taken by
    // FinishedStream. The stream itself stays usable, so the same one can be opened again below.
    EXPECT_EQ(stream->GetReferenceCount(), 1);

    // Without the check the same files open.
    AssetBundle* unchecked = AssetBundle::LoadFromStream(stream, kURL, false);
    ASSERT_NE(unchecked, nullptr);
    EXPECT_TRUE(unchecked->Contains("assets/hero.png"));
}
