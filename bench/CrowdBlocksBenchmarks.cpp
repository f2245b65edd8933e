// The crowd's building blocks: one member's velocity sampling with eight
// neighbours and eight walls against the same number of plain scoreSample
// calls (the floor: 3 × 22 samples), and the proximity grid's rebuild and
// per-member query for 1,000 members against a brute-force scan of all of
// them.
#include "Runtime/Navigation/PathFinding/NeighbourGrid.h"
#include "Runtime/Navigation/PathFinding/ObstacleAvoidance.h"
#include "bench/BenchmarkBaseline.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int kMembers = 1000;
constexpr float kRadius = 0.5f;
const float kPosition[3] = {0, 0, 0};
const float kVelocity[3] = {0.8f, 0, 0.2f};
const float kDesired[3] = {1.0f, 0, 0};

// Each refinement level takes the centre plus 3 rings of 7 directions, 22 samples, and three
// levels make 66. BM_ScoreSampleLoop computes its call count from these same fields, so a change
// here moves both sides together.
dtAvoidanceParams Params()
{
    dtAvoidanceParams params;
    params.ringDivisions = 7;
    params.ringCount = 3;
    params.refineDepth = 3;
    return params;
}

// Fills the query up to its limits for circles and segments. The clear comes first so that a
// reused query doesn't keep its earlier obstacles.
void Surround(dtAvoidanceQuery& query)
{
    query.clear();
    for (int i = 0; i < kMaxAvoidanceCircles; ++i)
    {
        // 0.785 radians is about 45 degrees, so eight circles go once round the member at 2 m,
        // each moving towards the centre at 0.5 m/s.
        const float angle = float(i) * 0.785f;
        const float p[3] = {2.0f * std::cos(angle), 0, 2.0f * std::sin(angle)};
        const float v[3] = {-0.5f * std::cos(angle), 0, -0.5f * std::sin(angle)};
        query.addCircle(p, kRadius, 0.5f, v, v);
    }
    for (int i = 0; i < kMaxAvoidanceSegments; ++i)
    {
        // The walls are 1 m long and join end to end on the line z = 3: the first runs from x = -4
        // to -3, the next from -3 to -2.
        const float s[3] = {-4.0f + float(i), 0, 3.0f}, e[3] = {-3.0f + float(i), 0, 3.0f};
        query.addSegment(s, e);
    }
}

void BM_SampleVelocity(benchmark::State& state)
{
    dtAvoidanceQuery query;
    Surround(query);
    const dtAvoidanceParams params = Params();
    float planned[3];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            query.sampleVelocity(kPosition, kRadius, 1.0f, kVelocity, kDesired, nullptr, planned, params));
        benchmark::DoNotOptimize(planned);
    }
}
BENCHMARK(BM_SampleVelocity);

void BM_ScoreSampleLoop(benchmark::State& state)
{
    dtAvoidanceQuery query;
    Surround(query);
    const dtAvoidanceParams params = Params();
    // scoreSample is called directly here, so the query has to be prepared for this position and
    // desired velocity first. It happens once, outside the loop, which keeps its cost out of the
    // floor.
    query.prepare(kPosition, kDesired, 1.0f, params);
    const int samples = params.refineDepth * (1 + params.ringCount * params.ringDivisions);
    for (auto _ : state)
    {
        float best = 1e30f;
        for (int i = 0; i < samples; ++i)
        {
            // The candidates step along x from 0 to 0.65, so no two calls in a pass score the same
            // velocity.
            const float candidate[3] = {0.01f * float(i), 0, 0.3f};
            best = std::fmin(best, query.scoreSample(candidate, kPosition, kRadius, kVelocity, kDesired));
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_ScoreSampleLoop);
NEXIL_BENCHMARK_BASELINE(BM_SampleVelocity, BM_ScoreSampleLoop);

struct Member
{
    float x, z;
};

// Rows of 32, with x shifted by the index modulo 7 so the columns don't line up. Member 33 is in
// column 1 of row 1: x = 2 + 0.37 * 5 = 3.85, z = 2.
std::vector<Member> Members()
{
    std::vector<Member> members;
    // A square crowd at about one member per 4 m².
    for (int i = 0; i < kMembers; ++i)
        members.push_back({float(i % 32) * 2.0f + 0.37f * float(i % 7), float(i / 32) * 2.0f});
    return members;
}

void BM_GridNeighbours(benchmark::State& state)
{
    const std::vector<Member> members = Members();
    dtNeighbourGrid grid;
    // A member's box is 1 m wide and a cell 2 m, so a box can touch up to four cells.
    grid.reserve(kMembers * 4);
    uint16_t ids[32];
    const float range = 3.0f;
    for (auto _ : state)
    {
        grid.reset(2.0f * kRadius * 2.0f, 2.0f * kRadius * 2.0f);
        for (int i = 0; i < kMembers; ++i)
            grid.insert(uint16_t(i), members[i].x - kRadius, members[i].z - kRadius, members[i].x + kRadius,
                        members[i].z + kRadius);
        int found = 0;
        for (int i = 0; i < kMembers; ++i)
            found += grid.collect(members[i].x - range, members[i].z - range, members[i].x + range,
                                  members[i].z + range, ids, 32, 0);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_GridNeighbours)->Unit(benchmark::kMicrosecond);

void BM_BruteForceNeighbours(benchmark::State& state)
{
    const std::vector<Member> members = Members();
    std::vector<Member> boxes;
    std::vector<uint16_t> ids;
    ids.reserve(kMembers);
    const float range = 3.0f;
    for (auto _ : state)
    {
        boxes.assign(members.begin(), members.end());
        int found = 0;
        for (int i = 0; i < kMembers; ++i)
        {
            ids.clear();
            // Stops at 32 ids, the same limit the grid's query is given. Range plus radius is the
            // centre distance at which the query box and a member's box still touch: 3 + 0.5 = 3.5
            // m on each axis.
            for (int j = 0; j < kMembers && ids.size() < 32; ++j)
                if (std::fabs(boxes[j].x - members[i].x) <= range + kRadius &&
                    std::fabs(boxes[j].z - members[i].z) <= range + kRadius)
                    ids.push_back(uint16_t(j));
            found += int(ids.size());
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_BruteForceNeighbours)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_GridNeighbours, BM_BruteForceNeighbours);
} // namespace

BENCHMARK_MAIN();
