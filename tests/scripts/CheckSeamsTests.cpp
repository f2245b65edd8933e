// scripts/check-seams.py on small trees made in each test: a service table
// with entries the tree's code connects and entries it leaves at their
// defaults, and a seam table that lists the open ones or gets them wrong.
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

// Two hook members and two virtual services: one of each connected by the
// application's code, one of each left at its default; a member the table's
// constructor points at its real function; a pure virtual, which no default
// answers.
constexpr const char* kHooksHeader = R"(#pragma once
struct LoadHooks
{
    LoadHooks();
    // Null: nothing.
    void (*uploadTextures)() = nullptr;
    int (*lightmapCount)(int settings) = nullptr;
    void (*clearLog)();
};
LoadHooks& GetLoadHooks();
)";
// Only clearLog is set here; the other two members keep the nullptr that the header gives them.
// The check has to count an initializer in the constructor as a connection.
constexpr const char* kHooksSource = R"(void ClearLog();
LoadHooks::LoadHooks() : clearLog(&ClearLog) {}
)";
// createDevice and blitToWindow are virtual without being pure, so each needs a default and counts
// as an entry. The virtual destructor needs no row in the seam table.
constexpr const char* kServicesHeader = R"(#pragma once
class DeviceServices
{
public:
    virtual ~DeviceServices() = default;
    virtual void* createDevice(int api);
    virtual void blitToWindow(unsigned texture, int width, int height);
    virtual bool present() = 0;
};
)";
// Connects in two ways: an override in a derived class and an assignment through GetLoadHooks().
// blitToWindow and lightmapCount are left out on purpose, and kOpenRows has to list exactly these
// two.
constexpr const char* kInstall = R"(void Upload();
class PlayerDeviceServices final : public DeviceServices
{
public:
    void* createDevice(int api) override { return nullptr; }
    bool present() override { return true; }
};
void Install()
{
    GetLoadHooks().uploadTextures = &Upload;
}
)";

// Goes before the rows of each table, so the tests also cover that lines starting with # are
// passed over.
constexpr const char* kHeader = "# side | name | default | who\n# native\n";

// Holds one run of the script; status stays -1 when the run yields no exit code, a value that no
// test accepts.
struct CheckResult
{
    int status = -1;
    std::string output;
};

// Owns a temporary folder that already holds the hooks, the services and the code that connects
// some of them. Destruction removes the folder, so the class is not copyable.
class SeamTree
{
public:
    SeamTree()
    {
        std::string pattern = (fs::temp_directory_path() / "nexil-seams-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Root = pattern;
        // These paths matter to the tests: the complaint about a missing row begins with the path
        // of the header that declares the entry.
        write("Runtime/Loading/LoadHooks.h", kHooksHeader);
        write("Runtime/Loading/LoadHooks.cpp", kHooksSource);
        write("Classes/Engine/DeviceServices.h", kServicesHeader);
        write("Classes/App/Install.cpp", kInstall);
    }
    ~SeamTree()
    {
        std::error_code ignored;
        if (!m_Root.empty())
            fs::remove_all(m_Root, ignored);
    }
    SeamTree(const SeamTree&) = delete;
    SeamTree& operator=(const SeamTree&) = delete;

    bool made() const { return !m_Root.empty(); }

    void write(const std::string& path, const std::string& text) const
    {
        const fs::path file = m_Root / path;
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes with this statement, so the script finds the
        // complete file.
        std::ofstream(file) << text;
    }

    // Takes the rows without their heading and replaces the table of the check before, so one tree
    // can serve several cases in turn.
    CheckResult check(const std::string& table) const
    {
        write("scripts/seams.txt", std::string(kHeader) + table);
        const std::string command =
            std::string("python3 '") + NEXIL_CHECK_SEAMS_SCRIPT + "' --root '" + m_Root.string() + "' 2>&1";
        CheckResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return result;
        char buffer[4096];
        size_t read = 0;
        // Drains the pipe up to its end before pclose waits for the script, so long output is
        // neither lost nor able to block it.
        while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            result.output.append(buffer, read);
        const int status = pclose(pipe);
        // The exit code is packed inside the wait status; a run that did not exit normally gives
        // -1.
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

// The rows that make the unchanged tree pass. The four fields are the side, the entry, what its
// default does and who is concerned, as kHeader names them.
constexpr const char* kOpenRows = "native | LoadHooks.lightmapCount | no lightmaps | lightmapping\n"
                                  "native | DeviceServices.blitToWindow | nothing is copied | render textures\n";
} // namespace

TEST(CheckSeamsTest, ARowForEveryOpenEntry_AndNoneForAConnectedOne_Passes)
{
    SeamTree tree;
    ASSERT_TRUE(tree.made());
    // The managed row names something that is nowhere in the tree and still passes: this check
    // leaves rows of that side alone.
    const CheckResult result =
        tree.check(std::string(kOpenRows) + "managed | GameHooks.anything | whatever | the managed check\n");
    EXPECT_EQ(result.status, 0) << result.output;
    // A passing run prints nothing, not even a summary.
    EXPECT_EQ(result.output, "");
}

TEST(CheckSeamsTest, AnOpenEntryWithoutARow_Fails_NamingItAndItsHeader)
{
    SeamTree tree;
    ASSERT_TRUE(tree.made());
    // Each case lists one of the two open entries and expects the complaint to name the other one
    // with its header.
    const struct
    {
        const char* table;
        const char* missing;
        const char* header;
    } cases[] = {
        {"native | DeviceServices.blitToWindow | nothing is copied | render textures\n", "LoadHooks.lightmapCount",
         "Runtime/Loading/LoadHooks.h"},
        {"native | LoadHooks.lightmapCount | no lightmaps | lightmapping\n", "DeviceServices.blitToWindow",
         "Classes/Engine/DeviceServices.h"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.missing);
        const CheckResult result = tree.check(c.table);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(Contains(result.output, std::string(c.header) + ": " + c.missing + " is left at its default"))
            << result.output;
    }
}

TEST(CheckSeamsTest, ARowForAConnectedOrUnknownEntry_Fails)
{
    SeamTree tree;
    ASSERT_TRUE(tree.made());
    // The first three rows name entries connected by an assignment, a constructor's initializer
    // and an override. present is overridden too, but being pure it has no default to leave open,
    // so it is no entry at all, just like a name that does not exist.
    const struct
    {
        const char* row;
        const char* complaint;
    } cases[] = {
        {"native | LoadHooks.uploadTextures | nothing | textures\n", "LoadHooks.uploadTextures is connected"},
        {"native | LoadHooks.clearLog | nothing | logging\n", "LoadHooks.clearLog is connected"},
        {"native | DeviceServices.createDevice | no device | the device\n", "DeviceServices.createDevice is connected"},
        {"native | DeviceServices.present | nothing | the device\n", "DeviceServices.present names no entry"},
        {"native | LoadHooks.gone | nothing | nobody\n", "LoadHooks.gone names no entry"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        // With kOpenRows in front no open entry lacks its row, so the added row alone causes
        // status 1.
        const CheckResult result = tree.check(std::string(kOpenRows) + c.row);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(Contains(result.output, c.complaint)) << result.output;
    }
}

// The tests' own fakes are stand-ins, not the connection.
TEST(CheckSeamsTest, AnEntryFilledOnlyByATest_StaysOpen)
{
    SeamTree tree;
    ASSERT_TRUE(tree.made());
    // The assignment is the same as the one written to Classes/App/ further down; only the folder
    // differs, and the folder decides whether it counts.
    tree.write("tests/LoadTests.cpp", "#include \"Runtime/Loading/LoadHooks.h\"\n"
                                      "int Count(int) { return 1; }\n"
                                      "void Fill() { GetLoadHooks().lightmapCount = &Count; }\n");
    const CheckResult result = tree.check(kOpenRows);
    EXPECT_EQ(result.status, 0) << result.output;

    // Once the engine's code fills it, its row must go.
    tree.write("Classes/App/Lightmaps.cpp", "#include \"Runtime/Loading/LoadHooks.h\"\n"
                                            "int Count(int);\n"
                                            "void Fill() { GetLoadHooks().lightmapCount = &Count; }\n");
    // The table has not changed since the passing check. Its lightmapCount row became wrong when
    // the new file connected the entry.
    const CheckResult connected = tree.check(kOpenRows);
    EXPECT_EQ(connected.status, 1) << connected.output;
    EXPECT_TRUE(Contains(connected.output, "LoadHooks.lightmapCount is connected")) << connected.output;
}

TEST(CheckSeamsTest, AMalformedRow_IsRefusedWithStatusTwo)
{
    SeamTree tree;
    ASSERT_TRUE(tree.made());
    // In turn: three fields where four are needed, a side that is neither native nor managed, and
    // a blank default. A table that cannot be read gives 2, to keep it apart from the 1 of a table
    // that disagrees with the code.
    for (const char* row : {"native | LoadHooks.lightmapCount | no lightmaps\n",
                            "engine | LoadHooks.lightmapCount | no lightmaps | lightmapping\n",
                            "native | LoadHooks.lightmapCount |  | lightmapping\n"})
    {
        SCOPED_TRACE(row);
        const CheckResult result = tree.check(std::string(kOpenRows) + row);
        EXPECT_EQ(result.status, 2) << result.output;
    }
}
