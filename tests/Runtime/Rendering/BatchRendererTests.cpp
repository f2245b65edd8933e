/*
 * Feeds draws to a BatchRenderer and checks which ones leave it as one batch and which go out
 * singly. Fake renderers and fake batch routines append text lines to one shared log, so each test
 * compares that log with the exact order of draws it expects. The fixture installs a mesh and a
 * particle routine for two renderer types before each test and puts the previous ones back
 * afterwards. The x translation of each draw's matrix serves as its label, which shows that every
 * draw kept its own matrix.
 */
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Written by the renderers and by the batch routines alike, so its order is the order in which
// draws really went out.
std::vector<std::string> gBatchLog;

// Records its direct draws with the world matrix's x translation in force.
class BatchTestRenderer final : public BaseRenderer
{
public:
    BatchTestRenderer(std::string name, uint8_t type) : BaseRenderer(type), m_Name(std::move(name)) {}
    void Render(int subset, const ChannelAssigns&) override
    {
        // Row 0, column 3 holds the x translation, so a draw added with At(4) logs "at 4". The
        // cast to int drops fractions, so positions need to be whole numbers to stay
        // distinguishable.
        gBatchLog.push_back("draw " + m_Name + " subset " + std::to_string(subset) + " at " +
                            std::to_string(int(GetGfxDevice().GetWorldMatrix().Get(0, 3))));
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    const std::string& Name() const { return m_Name; }
    // Stands for a particle system renderer's render mode.
    bool meshParticles = false;

private:
    std::string m_Name;
};

// Writes one line for the whole batch, for example "mesh batch a@1 b@2". The downcast holds
// because the tests add nothing but BatchTestRenderer objects.
void LogBatch(const char* family, const BatchInstance* instances, size_t count)
{
    std::string line = std::string(family) + " batch";
    for (size_t i = 0; i < count; ++i)
        line += " " + static_cast<BatchTestRenderer*>(instances[i].renderer)->Name() + "@" +
                std::to_string(int(instances[i].worldMatrix.Get(0, 3)));
    gBatchLog.push_back(line);
}
void DrawMeshBatch(const BatchInstance* instances, size_t count, const ChannelAssigns&)
{
    LogBatch("mesh", instances, count);
}
void DrawParticleBatch(const BatchInstance* instances, size_t count, const ChannelAssigns&)
{
    LogBatch("particle", instances, count);
}
// Serves as the particle family's canCollect test: false makes the batch renderer draw that
// renderer at once instead of collecting it.
bool NotMeshParticles(const BaseRenderer& renderer)
{
    return !static_cast<const BatchTestRenderer&>(renderer).meshParticles;
}

class BatchTestDevice final : public TestGfxDevice
{
public:
    // The device makes itself the global one that GetGfxDevice() returns and withdraws in its
    // destructor, so it must outlive every draw of a test. As a fixture member it does.
    BatchTestDevice() { SetGfxDevice(this); }
    ~BatchTestDevice() override { SetGfxDevice(nullptr); }
    bool TexGenNeedsPositions() override { return texGenPositions; }
    bool TexGenNeedsNormals() override { return texGenNormals; }
    bool texGenPositions = false;
    bool texGenNormals = false;
};

class BatchRendererTests : public ::testing::Test
{
protected:
    static constexpr uint8_t kMesh = 1;
    static constexpr uint8_t kParticles = 8;
    // The fixture installs no batch routine for this type, so its draws have nothing to be batched
    // with.
    static constexpr uint8_t kUnbatched = 3;

    void SetUp() override
    {
        gBatchLog.clear();
        BatchRoutine mesh;
        mesh.drawBatch = &DrawMeshBatch;
        // SetBatchRoutine hands back the routine it replaces. The table outlives the test, so
        // TearDown needs this value to undo the change.
        m_SavedMesh = SetBatchRoutine(kMesh, mesh);
        BatchRoutine particles;
        particles.drawBatch = &DrawParticleBatch;
        particles.canCollect = &NotMeshParticles;
        m_SavedParticles = SetBatchRoutine(kParticles, particles);
        positions.Bind(kShaderChannelVertex, kVertexCompVertex);
        // Positions are bound here too, so this assignment could be batched as well. It differs
        // from the first by its normals alone, which is enough to end a batch.
        otherPositions.Bind(kShaderChannelVertex, kVertexCompVertex);
        otherPositions.Bind(kShaderChannelNormal, kVertexCompNormal);
        colorsOnly.Bind(kShaderChannelColor, kVertexCompColor);
    }
    void TearDown() override
    {
        SetBatchRoutine(kMesh, m_SavedMesh);
        SetBatchRoutine(kParticles, m_SavedParticles);
    }

    static Matrix4x4f At(float x)
    {
        Matrix4x4f m;
        m.SetTranslate(Vector3f(x, 0, 0));
        return m;
    }

    BatchTestDevice device;
    ChannelAssigns positions;
    ChannelAssigns otherPositions;
    ChannelAssigns colorsOnly;
    BatchRoutine m_SavedMesh;
    BatchRoutine m_SavedParticles;
};

TEST_F(BatchRendererTests, ConsecutiveDrawsOfOneChannelAssignmentGoOutAsOneBatch_AnotherAssignmentFlushesThemFirst)
{
    BatchTestRenderer a("a", kMesh), b("b", kMesh), c("c", kMesh), d("d", kMesh);
    BatchRenderer batch;
    batch.Add(a, 0, &positions, At(1), 0);
    batch.Add(b, 0, &positions, At(2), 0);
    batch.Add(c, 0, &positions, At(3), 0);
    EXPECT_TRUE(gBatchLog.empty());
    EXPECT_EQ(batch.GetCollectedCount(), 3u);

    // The new assignment sends out a, b and c, while d itself stays collected until the explicit
    // flush below.
    batch.Add(d, 2, &otherPositions, At(4), 0);
    EXPECT_EQ(gBatchLog, (std::vector<std::string>{"mesh batch a@1 b@2 c@3"}));

    // One collected draw goes straight to its renderer with its matrix.
    batch.Flush();
    EXPECT_EQ(gBatchLog, (std::vector<std::string>{"mesh batch a@1 b@2 c@3", "draw d subset 2 at 4"}));
    EXPECT_EQ(batch.GetCollectedCount(), 0u);
    // Flushing with nothing collected must add no line to the log.
    batch.Flush();
    EXPECT_EQ(gBatchLog.size(), 2u);
}

TEST_F(BatchRendererTests, AMeshParticleRendererDrawsAtOnceAndTheCollectedParticlesWaitForTheFlush)
{
    BatchTestRenderer p1("p1", kParticles), p2("p2", kParticles), mesh("mesh", kParticles), p3("p3", kParticles);
    mesh.meshParticles = true;
    BatchRenderer batch;
    batch.Add(p1, 0, &positions, At(1), 0);
    batch.Add(p2, 0, &positions, At(2), 0);
    batch.Add(mesh, 0, &positions, At(3), 0);
    batch.Add(p3, 0, &positions, At(4), 0);
    // The refused renderer was added third but is logged first: drawing it does not flush p1 and
    // p2, and p3 can still join them afterwards.
    EXPECT_EQ(gBatchLog, (std::vector<std::string>{"draw mesh subset 0 at 3"}));
    batch.Flush();
    EXPECT_EQ(gBatchLog, (std::vector<std::string>{"draw mesh subset 0 at 3", "particle batch p1@1 p2@2 p3@4"}));
}

TEST_F(BatchRendererTests, DrawsThatCannotJoinABatchGoStraightToTheRenderer)
{
    const struct
    {
        const char* name;
        uint8_t type;
        bool texGenPositions, texGenNormals, colorsOnly;
    } cases[] = {
        {"a family without a batch routine", kUnbatched, false, false, false},
        {"texture coordinates made from positions", kMesh, true, false, false},
        {"texture coordinates made from normals", kMesh, false, true, false},
        {"a pass that reads no positions", kMesh, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gBatchLog.clear();
        device.texGenPositions = c.texGenPositions;
        device.texGenNormals = c.texGenNormals;
        const ChannelAssigns* channels = c.colorsOnly ? &colorsOnly : &positions;
        BatchTestRenderer a("a", c.type), b("b", c.type);
        BatchRenderer batch;
        batch.Add(a, 0, channels, At(1), 0);
        batch.Add(b, 1, channels, At(2), 0);
        // Nothing is held back after the two adds, so both draws already went out inside Add and
        // the flush below has nothing left to do.
        EXPECT_EQ(batch.GetCollectedCount(), 0u);
        batch.Flush();
        EXPECT_EQ(gBatchLog, (std::vector<std::string>{"draw a subset 0 at 1", "draw b subset 1 at 2"}));
    }
}

TEST_F(BatchRendererTests, ARendererOfAnotherFamilyFlushesTheBatch)
{
    BatchTestRenderer a("a", kMesh), b("b", kMesh), p("p", kParticles);
    BatchRenderer batch;
    batch.Add(a, 0, &positions, At(1), 0);
    batch.Add(b, 0, &positions, At(2), 0);
    // The particle draw shares the channel assignment with a and b, so the change of family alone
    // ends their batch. Being the only one collected, p then goes out as a direct draw and not as
    // a particle batch.
    batch.Add(p, 0, &positions, At(3), 0);
    batch.Flush();
    EXPECT_EQ(gBatchLog, (std::vector<std::string>{"mesh batch a@1 b@2", "draw p subset 0 at 3"}));
}
} // namespace
