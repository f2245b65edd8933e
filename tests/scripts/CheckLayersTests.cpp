// scripts/check-layers.sh on small trees made in each test: a layer table and
// a few files whose includes keep to it or cross it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// foundation <- engine <- app, and a shell beside the engine that the engine may use.
constexpr const char* kTable = R"(# path          library      may include
base/           foundation   -
engine/         engine       foundation shell
shell/          shell        foundation
app/            app          engine
tests/          tests        *
)";

// One finished run of the script. A status of -1 stands for a run that gave no exit code, and as
// the tests expect 0, 1 or 2, such a run fails its assertion.
struct CheckResult
{
    int status = -1;
    // Standard output and standard error in one string, since the command joins them.
    std::string output;
};

// Owns one folder under the system's temporary path and removes it with its contents on
// destruction. Copying is deleted because two owners would both remove the same folder.
class LayerTree
{
public:
    LayerTree()
    {
        std::string pattern = (fs::temp_directory_path() / "nexil-layers-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place with a unique ending, so it needs the string's
        // own writable buffer. m_Root is set only on success and otherwise stays empty.
        if (mkdtemp(pattern.data()) != nullptr)
            m_Root = pattern;
    }
    ~LayerTree()
    {
        // The error_code overload reports a failed removal through its argument. The throwing one
        // could end the test program, because an exception leaving a destructor terminates it.
        std::error_code ignored;
        if (!m_Root.empty())
            fs::remove_all(m_Root, ignored);
    }
    LayerTree(const LayerTree&) = delete;
    LayerTree& operator=(const LayerTree&) = delete;

    // Assert this before the first write: with an empty root, the paths given to write() would be
    // relative to the working directory.
    bool made() const { return !m_Root.empty(); }
    const fs::path& root() const { return m_Root; }

    // Creates the folders on the way and replaces a file that is already there, which lets a test
    // swap the layer table between two checks.
    void write(const std::string& path, const std::string& text) const
    {
        const fs::path file = m_Root / path;
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a later check() starts the script.
        std::ofstream(file) << text;
    }

    // The check over the tree with its table at scripts/layers.txt, plus the arguments.
    CheckResult check(const std::string& arguments = "") const
    {
        // The arguments are pasted in without quotes so that they can hold several words; a caller
        // that passes a path has to quote it itself.
        const std::string command = std::string("bash '") + NEXIL_CHECK_LAYERS_SCRIPT + "' --root '" + m_Root.string() +
                                    "' " + arguments + " 2>&1";
        CheckResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return result;
        char buffer[4096];
        size_t read = 0;
        // Reads until the script closes its end of the pipe. Closing earlier could cut the output
        // short or stop a script that is still writing.
        while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            result.output.append(buffer, read);
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code, so the code has to be unpacked before
        // it can be compared with 0, 1 or 2.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

private:
    fs::path m_Root;
};

// A plain substring search: dots, stars and brackets in an expected message stand for themselves.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The table and one file of each layer, every include keeping to it.
void WriteSmallTree(const LayerTree& tree)
{
    tree.write("scripts/layers.txt", kTable);
    tree.write("base/Memory.h", "#pragma once\n");
    tree.write("base/Memory.cpp", "#include \"base/Memory.h\"\n");
    tree.write("shell/View.h", "#pragma once\n#include \"base/Memory.h\"\n");
    tree.write("engine/Loop.h", "#pragma once\n");
    tree.write("app/Main.cpp", "#include \"engine/Loop.h\"\n");
}

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by the
// next.
class CheckLayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can use the
        // tree without asking again.
        ASSERT_TRUE(tree.made());
        WriteSmallTree(tree);
    }

    LayerTree tree;
};
} // namespace

TEST_F(CheckLayersTest, IncludesDownTheLayers_DirectlyOrThroughALayerBetween_KeepToTheTable)
{
    // app may include engine, and through it shell and foundation.
    tree.write("app/Window.cpp", "#include \"shell/View.h\"\n#include \"base/Memory.h\"\n#include <vector>\n");
    // The tests row has * in its third column, so includes of app and engine both pass from here.
    tree.write("tests/AnyTest.cpp", "#include \"app/Main.cpp\"\n#include \"engine/Loop.h\"\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "keep to")) << result.output;
}

TEST_F(CheckLayersTest, AnIncludeUpOrAcross_IsNamedWithItsFileLineAndBothLibraries)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"engine/Loop.cpp", "#include \"engine/Loop.h\"\n#include \"app/Main.cpp\"\n",
         "engine/Loop.cpp:2: includes \"app/Main.cpp\": engine may not include app"},
        {"base/Memory.cpp", "#include \"base/Memory.h\"\n\n#  include \"shell/View.h\"\n",
         "base/Memory.cpp:3: includes \"shell/View.h\": foundation may not include shell"},
        {"shell/View.cpp", "#include \"shell/View.h\"\n#include \"../engine/Loop.h\"\n",
         "shell/View.cpp:2: includes \"../engine/Loop.h\": shell may not include engine"},
    };
    // Each case gets a tree of its own because the message must count exactly one problem. In a
    // shared tree the crossing file of the first case would still be there for the second.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        LayerTree single;
        ASSERT_TRUE(single.made());
        WriteSmallTree(single);
        single.write(c.file, c.text);
        const CheckResult result = single.check();
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(Contains(result.output, c.expected)) << result.output;
        EXPECT_TRUE(Contains(result.output, "1 problem(s)")) << result.output;
    }
}

TEST_F(CheckLayersTest, Includes_ResolveBesideTheFileFirst_ThenFromTheRoot)
{
    // "Loop.h" beside shell/View.cpp is shell's own; from engine/ it is engine's header.
    tree.write("shell/Loop.h", "#pragma once\n");
    // Both shell/Loop.h and engine/Loop.h exist now. Were "Loop.h" taken for the engine's, the
    // check would fail, since shell may include only foundation.
    tree.write("shell/View.cpp", "#include \"Loop.h\"\n#include \"./View.h\"\n");
    tree.write("engine/Loop.cpp", "#include \"Loop.h\"\n");
    // Neither beside nor from the root: not a file of the tree, so not checked.
    tree.write("base/Other.cpp", "#include \"mono/jit.h\"\n#include \"../../outside.h\"\n");
    const CheckResult clean = tree.check();
    EXPECT_EQ(clean.status, 0) << clean.output;

    // Seen from base/, this path leads to app/Main.cpp, a file of the tree, so it is checked,
    // unlike "../../outside.h" above.
    tree.write("base/Climb.cpp", "#include \"../app/Main.cpp\"\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(
        Contains(result.output, "base/Climb.cpp:1: includes \"../app/Main.cpp\": foundation may not include app"))
        << result.output;
}

TEST_F(CheckLayersTest, AnIncludeFromTheRootThatNamesNoFile_IsNamed)
{
    // A header that moved leaves its old includes behind; outside headers stay unchecked.
    tree.write("shell/Loop.h", "#pragma once\n");
    tree.write("engine/Step.cpp", "#include \"shell/Loop.h\"\n#include \"mono/jit.h\"\n");
    const CheckResult clean = tree.check();
    EXPECT_EQ(clean.status, 0) << clean.output;

    // Neither shell/Moved.h nor mono/jit.h exists, but shell/ is a folder of the tree with a row
    // in the table and mono/ is not. Only the first is reported.
    tree.write("engine/Old.cpp", "#include \"shell/Moved.h\"\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.output, "engine/Old.cpp:1: includes \"shell/Moved.h\", which is no file of the tree"))
        << result.output;
}

TEST_F(CheckLayersTest, AFileNoRowCovers_IsNamed)
{
    // The file has no includes at all; lying outside the rows' folders is enough to fail.
    tree.write("stray/Thing.cpp", "\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.output, "stray/Thing.cpp: no row of")) << result.output;
}

TEST_F(CheckLayersTest, TheLongestPathWins_AndRowsOfOneLibraryAddUp)
{
    // engine/input/ is a library of its own above engine; gluing rows add shell to app.
    tree.write("scripts/layers.txt", std::string(kTable) + "engine/input/   input        engine\n"
                                                           "app/           app          input\n"
                                                           "app/Extra/     app          -\n");
    tree.write("engine/input/Touches.cpp", "#include \"engine/Loop.h\"\n");
    tree.write("app/Touch.cpp", "#include \"engine/input/Touches.cpp\"\n");
    EXPECT_EQ(tree.check().status, 2) << "app/ has a row already";

    // The app/Extra/ row lets the whole app library include input. app/Touch.cpp profits from it
    // although it lies in app/ and not in app/Extra/.
    tree.write("scripts/layers.txt", std::string(kTable) + "engine/input/   input        engine\n"
                                                           "app/Extra/     app          input\n");
    CheckResult result = tree.check();
    EXPECT_EQ(result.status, 0) << result.output;

    // This shows that the longer path wins: if Touches.cpp counted as engine through the engine/
    // row, the include would stay within one library and pass.
    tree.write("engine/Loop.cpp", "#include \"engine/input/Touches.cpp\"\n");
    result = tree.check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.output, "engine may not include input")) << result.output;
}

TEST_F(CheckLayersTest, AWrongTable_IsRefusedWithItsLine)
{
    // Status 2 means that the table itself is refused, while 1 means that the table was read and
    // the tree breaks it.
    struct Case
    {
        const char* extraRows;
        const char* expected;
    };
    const Case cases[] = {
        {"game/ game physics\n", "game may include physics, which no row builds"},
        {"game game engine\n", "path game must end in / (a folder)"},
        // A library is a folder: a row never cuts one by the files' names.
        {"engine/Input* input engine\n", "path engine/Input* must end in / (a folder)"},
        {"game/\n", "row game/ names no library"},
        {"base/ foundation -\n", "path base/ has a row already"},
        {"lower/ lower upper\nupper/ upper lower\n", "the layers form a circle"},
        {"acyclic engine\n", "acyclic path engine is not a folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extraRows);
        // Every case starts again from kTable, so one bad row does not carry over into the next
        // case and the fixture's tree can be reused.
        tree.write("scripts/layers.txt", std::string(kTable) + c.extraRows);
        const CheckResult result = tree.check();
        EXPECT_EQ(result.status, 2) << result.output;
        EXPECT_TRUE(Contains(result.output, c.expected)) << result.output;
        EXPECT_TRUE(Contains(result.output, "layers.txt:")) << result.output;
    }
}

TEST_F(CheckLayersTest, ACircleOfIncludes_IsNamedOnlyWhereTheTableCallsTheFilesAcyclic)
{
    // Display.cpp -> View.h, View.cpp -> Display.h: one circle of two files in shell/.
    tree.write("shell/Display.h", "#pragma once\n");
    tree.write("shell/Display.cpp", "#include \"shell/Display.h\"\n#include \"shell/View.h\"\n");
    // The circle closes only if a source and its header count as one: View.cpp leads to Display.h,
    // Display.cpp leads to View.h, and neither of those headers includes the other.
    tree.write("shell/View.cpp", "#include \"shell/View.h\"\n#include \"shell/Display.h\"\n");
    EXPECT_EQ(tree.check().status, 0) << "shell/ is not called acyclic";

    tree.write("scripts/layers.txt", std::string(kTable) + "acyclic shell/\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    // The 2 counts the pairs Display and View, not the four files that make them up.
    EXPECT_TRUE(Contains(result.output, "include circle among 2 files")) << result.output;
    EXPECT_TRUE(Contains(result.output, "shell/Display.cpp:2: includes \"shell/View.h\"")) << result.output;
    EXPECT_TRUE(Contains(result.output, "shell/View.cpp:2: includes \"shell/Display.h\"")) << result.output;
}

TEST_F(CheckLayersTest, FoldersThatReachBackToEachOther_AreACircleEvenWhenNoFilesCloseOne)
{
    // shell/ui/Button.cpp -> shell/core/State.h and shell/core/Log.cpp -> shell/ui/Theme.h: no file
    // reaches itself, but the folders do. The way from ui/ through shell/ back into ui/ is no circle:
    // shell/ itself is not called acyclic.
    tree.write("scripts/layers.txt", std::string(kTable) + "acyclic shell/ui/ shell/core/\n");
    tree.write("shell/core/State.h", "#pragma once\n");
    tree.write("shell/ui/Button.cpp", "#include \"shell/core/State.h\"\n#include \"shell/Geometry.h\"\n");
    tree.write("shell/Geometry.h", "#pragma once\n");
    tree.write("shell/Geometry.cpp", "#include \"shell/Geometry.h\"\n#include \"shell/ui/Theme.h\"\n");
    tree.write("shell/ui/Theme.h", "#pragma once\n");
    const CheckResult clean = tree.check();
    EXPECT_EQ(clean.status, 0) << clean.output;

    // Button.cpp already leads from ui/ to core/, and this include leads back from core/ to ui/.
    // Both folders are on the acyclic row, so now the circle counts.
    tree.write("shell/core/Log.cpp", "#include \"shell/ui/Theme.h\"\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.output, "include circle among 2 folders")) << result.output;
    // No circle of files may be reported as well: State.h and Theme.h include nothing, so no chain
    // of includes returns to its start.
    EXPECT_FALSE(Contains(result.output, "files that must not")) << result.output;
    EXPECT_TRUE(Contains(result.output, "shell/ui/Button.cpp:1: includes \"shell/core/State.h\"")) << result.output;
    EXPECT_TRUE(Contains(result.output, "shell/core/Log.cpp:1: includes \"shell/ui/Theme.h\"")) << result.output;
}

TEST_F(CheckLayersTest, ASourceWithoutItsOwnHeader_CountsWithTheHeaderItsNameBeginsWith)
{
    // WindowRendering.cpp adds to Window.h; View.cpp leans on Window.h: a circle through the category.
    tree.write("scripts/layers.txt", std::string(kTable) + "acyclic shell/\n");
    tree.write("shell/Window.h", "#pragma once\n");
    tree.write("shell/WindowRendering.cpp", "#include \"shell/Window.h\"\n#include \"shell/View.h\"\n");
    const CheckResult clean = tree.check();
    EXPECT_EQ(clean.status, 0) << clean.output;

    // WindowRendering.cpp has no header of its own and counts with Window.h, so Window leads to
    // View and View now leads back. Counted by itself, it would lead to View and on to Window
    // without closing a circle.
    tree.write("shell/View.cpp", "#include \"shell/View.h\"\n#include \"shell/Window.h\"\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.output, "shell/WindowRendering.cpp:2: includes \"shell/View.h\"")) << result.output;
}

TEST_F(CheckLayersTest, TheBuildsList_OfSourcesAndLinks_MustAgreeWithTheTable)
{
    struct Case
    {
        const char* lines;
        int status;
        const char* expected;
    };
    // A source line gives a library and a file, a link line the linking library and the linked
    // one. The first case links app to foundation, which app reaches only through engine.
    // stray/Main.cpp is not written to the tree; its path in the list is enough for the complaint.
    const Case cases[] = {
        {"source foundation base/Memory.cpp\nsource app app/Main.cpp\nlink app engine\nlink app foundation\n", 0,
         "keep to"},
        {"source engine base/Memory.cpp\n", 1,
         "base/Memory.cpp: built into engine, but its row (scripts/layers.txt:2) says foundation"},
        {"source app stray/Main.cpp\n", 1, "stray/Main.cpp: built into app, but no row of"},
        {"link shell engine\n", 1, "shell links engine, which scripts/layers.txt does not let it include"},
        {"app app/Main.cpp\n", 2, "not a line of the build's list"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        tree.write("build-list.txt", c.lines);
        const CheckResult result = tree.check("--sources '" + (tree.root() / "build-list.txt").string() + "'");
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_TRUE(Contains(result.output, c.expected)) << result.output;
    }
    // A list that cannot be found is refused with 2 and does not pass as an empty one.
    EXPECT_EQ(tree.check("--sources '" + (tree.root() / "missing.txt").string() + "'").status, 2);
}

TEST_F(CheckLayersTest, BuildTreesAndHiddenFolders_AreNotRead)
{
    // CMake keeps a CMakeCache.txt at the top of a build tree, and here it marks build-x/ as one.
    // No row covers build-x/ or .cache/, so reading either Bad.cpp would make the check fail.
    tree.write("build-x/CMakeCache.txt", "\n");
    tree.write("build-x/gen/Bad.cpp", "#include \"app/Main.cpp\"\n");
    tree.write(".cache/Bad.cpp", "#include \"app/Main.cpp\"\n");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 0) << result.output;
}
