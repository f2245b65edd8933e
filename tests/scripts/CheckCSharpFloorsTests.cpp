// scripts/check-csharp-floors.py on small trees made in each test: a framework
// floor under a data floor under a window floor, with references that keep to
// the floors, references that climb, and words that only look like
// references (comments, strings, members, nested types, enum members).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kFloors = "tree game\n"
                                "floor framework framework/\n"
                                "floor data      data/\n"
                                "floor ui        ui/ framework/Main.cs\n";

// The framework's base window and notice; a manager on the data floor that
// raises the notice; a window that listens. Everything names only downwards.
constexpr const char* kBaseWindow = "public class BaseWindow\n{\n    public virtual void Refresh() {}\n}\n";
constexpr const char* kNotice = "public delegate void NoticeHandler(int kind);\n"
                                "public static class Notices\n{\n    public static NoticeHandler Raised;\n}\n";
constexpr const char* kManager = "public class BagManager\n{\n"
                                 "    public void Add() { Notices.Raised(1); }\n}\n";
constexpr const char* kWindow = "public class BagWindow : BaseWindow\n{\n"
                                "    BagManager m_Bag = new BagManager();\n"
                                "    public override void Refresh() { Notices.Raised += OnNotice; }\n"
                                "    void OnNotice(int kind) {}\n}\n";

struct CheckResult
{
    int status = -1;
    std::string output;
};

class FloorTree
{
public:
    FloorTree()
    {
        std::string pattern = (fs::temp_directory_path() / "nexil-floors-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Root = pattern;
        write("game/framework/BaseWindow.cs", kBaseWindow);
        write("game/framework/Notices.cs", kNotice);
        write("game/data/BagManager.cs", kManager);
        write("game/ui/BagWindow.cs", kWindow);
    }
    ~FloorTree()
    {
        std::error_code ignored;
        if (!m_Root.empty())
            fs::remove_all(m_Root, ignored);
    }
    FloorTree(const FloorTree&) = delete;
    FloorTree& operator=(const FloorTree&) = delete;

    bool made() const { return !m_Root.empty(); }

    void write(const std::string& path, const std::string& text) const
    {
        const fs::path file = m_Root / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    CheckResult check(const std::string& table, const std::string& options = "") const
    {
        write("scripts/csharp-floors.txt", table);
        const std::string command = std::string("python3 '") + NEXIL_CHECK_CSHARP_FLOORS_SCRIPT + "' --root '" +
                                    m_Root.string() + "' " + options + " 2>&1";
        CheckResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return result;
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            result.output.append(buffer, read);
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

private:
    fs::path m_Root;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(CheckCSharpFloorsTest, ReferencesThatKeepToTheFloors_Pass)
{
    FloorTree tree;
    ASSERT_TRUE(tree.made());
    const CheckResult result = tree.check(kFloors);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "0 climbs are listed")) << result.output;
}

// Each way a lower floor can name a higher one's type, and the row that
// lists it: without the row the check fails naming the file, its line, the
// type and both floors; with it the check passes.
TEST(CheckCSharpFloorsTest, AReferenceThatClimbs_FailsWithoutItsRow_AndPassesWithIt)
{
    const struct
    {
        const char* file;
        const char* text;
        const char* row;
        const char* message;
    } cases[] = {
        {"game/data/RefreshingManager.cs", "public class RefreshingManager\n{\n    void Done()\n    {\n"
                                           "        BagWindow window = null;\n    }\n}\n",
         "climb data/RefreshingManager.cs -> BagWindow\n",
         "game/data/RefreshingManager.cs:5: names BagWindow, on floor ui above its own floor data"},
        {"game/framework/Net.cs", "public class Net\n{\n    object m = new BagManager();\n}\n",
         "climb framework/Net.cs -> BagManager\n", "game/framework/Net.cs:3: names BagManager, on floor data"},
        // A file row sets one file on a floor of its own: Main on top names
        // everything, and a framework class that names Main climbs.
        {"game/framework/Locator.cs", "public class Locator\n{\n    void Find() { Main.Instance.Go(); }\n}\n",
         "climb framework/Locator.cs -> Main\n", "game/framework/Locator.cs:3: names Main, on floor ui"},
        // An attribute's short name is its type's name without "Attribute".
        {"game/framework/Record.cs", "[Shown(1)]\npublic class Record\n{\n}\n",
         "climb framework/Record.cs -> ShownAttribute\n", "names ShownAttribute, on floor data"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        FloorTree tree;
        ASSERT_TRUE(tree.made());
        tree.write("game/framework/Main.cs", "public class Main\n{\n    public static Main Instance;\n"
                                             "    public void Go() { new BagWindow(); }\n}\n");
        tree.write("game/data/ShownAttribute.cs", "public class ShownAttribute : System.Attribute\n{\n"
                                                  "    public ShownAttribute(int n) {}\n}\n");
        tree.write(c.file, c.text);
        const CheckResult unlisted = tree.check(kFloors);
        EXPECT_EQ(unlisted.status, 1) << unlisted.output;
        EXPECT_TRUE(Contains(unlisted.output, c.message)) << unlisted.output;
        const CheckResult listed = tree.check(std::string(kFloors) + c.row);
        EXPECT_EQ(listed.status, 0) << listed.output;
    }
}

// A partial class with a part on the data floor: its type counts on the
// framework floor, each member on the floor of the part that declares it, so
// a framework file may call the framework part's members and not the data
// part's; a floor above calls both.
TEST(CheckCSharpFloorsTest, APartialClassesMembers_CountOnTheFloorsOfTheirParts)
{
    FloorTree tree;
    ASSERT_TRUE(tree.made());
    tree.write("game/framework/Util.cs", "public static partial class Util\n{\n"
                                         "    public const int Limit = 3;\n"
                                         "    public static string Cut(string text) { return text; }\n}\n");
    tree.write("game/data/UtilGoods.cs", "public static partial class Util\n{\n"
                                         "    private static int s_Count;\n"
                                         "    public static int Owned(int id) { return new BagManager() == null ? 0 : id; }\n}\n");
    tree.write("game/ui/Shop.cs", "public class Shop\n{\n    int m_N = Util.Owned(1) + Util.Limit;\n}\n");
    tree.write("game/framework/Label.cs", "public class Label\n{\n"
                                          "    string m_Text = Util.Cut(\"a\") + Util.Limit;\n"
                                          "    int Count() { return Util.Owned(2); }\n}\n");
    const CheckResult unlisted = tree.check(kFloors);
    EXPECT_EQ(unlisted.status, 1) << unlisted.output;
    EXPECT_TRUE(Contains(unlisted.output, "game/framework/Label.cs:4: names Util.Owned, on floor data above its own "
                                          "floor framework"))
        << unlisted.output;
    EXPECT_FALSE(Contains(unlisted.output, "Util.Cut")) << unlisted.output;
    EXPECT_FALSE(Contains(unlisted.output, "Shop.cs")) << unlisted.output;
    const CheckResult listed = tree.check(std::string(kFloors) + "climb framework/Label.cs -> Util.Owned\n");
    EXPECT_EQ(listed.status, 0) << listed.output;
}

// Words equal to a higher floor's type name that are no reference to it.
TEST(CheckCSharpFloorsTest, CommentsStringsMembersNestedTypesAndEnumMembers_AreNoReferences)
{
    FloorTree tree;
    ASSERT_TRUE(tree.made());
    tree.write("game/ui/Outer.cs", "public class Outer\n{\n    public class Inner {}\n}\n");
    tree.write("game/framework/Words.cs",
               "// BagWindow refreshes when the bag changes\n"
               "/* BagManager\n   BagWindow */\n"
               "public enum Kinds\n{\n    BagWindow,\n    BagManager = 2,\n}\n"
               "public class Words\n{\n"
               "    string m_Name = \"BagWindow\";\n"
               "    string m_Path = @\"BagManager \"\"quoted\"\" \";\n"
               "    char m_Quote = '\"';\n"
               "    object m_Value;\n"
               "    void Use() { m_Value = this.BagManager; BagWindow(); }\n"
               "    void BagWindow() {}\n"
               "    public class Inner {}\n"
               "    Inner m_Inner;\n"
               "}\n");
    const CheckResult result = tree.check(kFloors);
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST(CheckCSharpFloorsTest, ARowThatNoLongerClimbs_Fails_SoTheListOnlyShrinks)
{
    FloorTree tree;
    ASSERT_TRUE(tree.made());
    const CheckResult result = tree.check(std::string(kFloors) + "climb data/BagManager.cs -> BagWindow\n");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_TRUE(Contains(result.output, "csharp-floors.txt:5: game/data/BagManager.cs no longer climbs to BagWindow"))
        << result.output;
}

TEST(CheckCSharpFloorsTest, AFileOnNoFloor_Fails_AndAMalformedTableIsRefused)
{
    {
        FloorTree tree;
        ASSERT_TRUE(tree.made());
        tree.write("game/scene/Camera.cs", "public class CameraRig {}\n");
        const CheckResult result = tree.check(kFloors);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(Contains(result.output, "game/scene/Camera.cs: on no floor of the table")) << result.output;
    }
    const char* malformed[] = {"floor framework framework/\n", "tree game\nfloor framework\n",
                               "tree game\nclimb data/BagManager.cs BagWindow\n", "tree game\nlevel data data/\n"};
    for (const char* table : malformed)
    {
        SCOPED_TRACE(table);
        FloorTree tree;
        ASSERT_TRUE(tree.made());
        EXPECT_EQ(tree.check(table).status, 2);
    }
}

// The list a maintainer pastes after a move: every climb as a row, and
// nothing else.
TEST(CheckCSharpFloorsTest, List_PrintsEveryClimbAsARow)
{
    FloorTree tree;
    ASSERT_TRUE(tree.made());
    tree.write("game/framework/Net.cs", "public class Net\n{\n    BagManager m_Bag;\n    BagWindow m_Window;\n}\n");
    const CheckResult result = tree.check(kFloors, "--list game");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "climb framework/Net.cs -> BagManager    # framework -> data\n"
                             "climb framework/Net.cs -> BagWindow    # framework -> ui\n");
}
