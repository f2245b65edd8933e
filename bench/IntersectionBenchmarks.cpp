// Frustum culling of 100,000 boxes: the engine's IntersectAABBFrustumFull
// against a plain scalar loop over the same boxes, and against a loop that
// tests four boxes at once with SSE over a structure-of-arrays copy.
#include "Runtime/Geometry/Intersection.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Three loops count the boxes that touch or lie inside one frustum, all over the same scene, built
// once on first use and before any timing. A box passes a plane when the signed distance of its
// centre plus its reach along the plane's normal is not negative, and it is visible when it passes
// every plane. The scene holds the boxes both as objects and as columns in the same order, so the
// wide loop sees the same data. Each count goes to DoNotOptimize, which keeps the compiler from
// dropping the work.
constexpr int kBoxCount = 100000;

struct CullScene
{
    std::vector<AABB> boxes;
    // The same boxes as six float columns, padded to a multiple of four.
    std::vector<float> cx, cy, cz, ex, ey, ez;
    // Unit normals that point into the frustum, so a positive distance means inside.
    Plane frustum[kFrustumPlaneCount];
};

// A 60 degree perspective frustum looking down -z from the origin (near 0.3,
// far 1000), and boxes scattered so that about half of them are visible.
const CullScene& Scene()
{
    static const CullScene scene = [] {
        CullScene s;
        const float cotHalf = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
        // Each row is a, b, c, d with a*x + b*y + c*z + d >= 0 inside. The near row gives z <=
        // -0.3 and the far row z >= -1000; with cotHalf about 1.732, the first side row at z = -10
        // gives x >= -5.77.
        const float planes[kFrustumPlaneCount][4] = {
            {cotHalf, 0, -1, 0}, {-cotHalf, 0, -1, 0}, {0, cotHalf, -1, 0},
            {0, -cotHalf, -1, 0}, {0, 0, -1, -0.3f},   {0, 0, 1, 1000.0f}};
        for (int i = 0; i < kFrustumPlaneCount; ++i)
        {
            const float len = std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] +
                                        planes[i][2] * planes[i][2]);
            // The distance is divided along with the normal, so the plane does not move. A side
            // row has length sqrt(3 + 1) = 2, near and far have 1.
            s.frustum[i] = Plane(planes[i][0] / len, planes[i][1] / len, planes[i][2] / len, planes[i][3] / len);
        }
        // A fixed seed, so repeated runs of one build cull the same boxes.
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> xy(-600.0f, 600.0f), z(-1100.0f, 100.0f), size(0.5f, 8.0f);
        // Rounds up to a multiple of four: 100,000 stays as it is, 100,001 would become 100,004.
        const int padded = (kBoxCount + 3) & ~3;
        for (int i = 0; i < kBoxCount; ++i)
            s.boxes.push_back(AABB(Vector3f(xy(random), xy(random), z(random)), Vector3f(size(random), size(random), size(random))));
        for (int i = 0; i < padded; ++i)
        {
            // Padding repeats the last box, so the last group of four reads real floats; the wide
            // loop masks the copies out of its count.
            const AABB& b = s.boxes[i < kBoxCount ? i : kBoxCount - 1];
            s.cx.push_back(b.m_Center.x), s.cy.push_back(b.m_Center.y), s.cz.push_back(b.m_Center.z);
            s.ex.push_back(b.m_Extent.x), s.ey.push_back(b.m_Extent.y), s.ez.push_back(b.m_Extent.z);
        }
        return s;
    }();
    return scene;
}

void BM_IntersectAABBFrustumFull(benchmark::State& state)
{
    const CullScene& scene = Scene();
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : scene.boxes)
            visible += IntersectAABBFrustumFull(box, scene.frustum) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}

// The same test written inline: every plane is evaluated, no early exit.
void BM_FrustumCullScalarLoop(benchmark::State& state)
{
    const CullScene& scene = Scene();
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : scene.boxes)
        {
            bool inside = true;
            for (const Plane& p : scene.frustum)
            {
                // Take the near plane, normal (0, 0, -1) and distance -0.3, and a box centred at z
                // = 1 with z extent 2: d = -1.3 and r = 2, so the sum 0.7 keeps a box whose centre
                // is outside.
                const float d = p.normal.x * box.m_Center.x + p.normal.y * box.m_Center.y +
                                p.normal.z * box.m_Center.z + p.distance;
                const float r = std::fabs(p.normal.x) * box.m_Extent.x + std::fabs(p.normal.y) * box.m_Extent.y +
                                std::fabs(p.normal.z) * box.m_Extent.z;
                inside &= d + r >= 0.0f;
            }
            visible += inside ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}

// Four boxes per step from the column copy; the planes' components are
// broadcast once outside the loop.
void BM_FrustumCullSse4Wide(benchmark::State& state)
{
    const CullScene& scene = Scene();
    __m128 nx[kFrustumPlaneCount], ny[kFrustumPlaneCount], nz[kFrustumPlaneCount], nd[kFrustumPlaneCount];
    // Absolute normals, needed for the reach r.
    __m128 ax[kFrustumPlaneCount], ay[kFrustumPlaneCount], az[kFrustumPlaneCount];
    for (int i = 0; i < kFrustumPlaneCount; ++i)
    {
        const Plane& p = scene.frustum[i];
        nx[i] = _mm_set1_ps(p.normal.x), ny[i] = _mm_set1_ps(p.normal.y), nz[i] = _mm_set1_ps(p.normal.z);
        nd[i] = _mm_set1_ps(p.distance);
        ax[i] = _mm_set1_ps(std::fabs(p.normal.x)), ay[i] = _mm_set1_ps(std::fabs(p.normal.y));
        az[i] = _mm_set1_ps(std::fabs(p.normal.z));
    }
    const int padded = static_cast<int>(scene.cx.size());
    const __m128 zero = _mm_setzero_ps();
    for (auto _ : state)
    {
        int visible = 0;
        for (int i = 0; i < padded; i += 4)
        {
            // Unaligned loads, as the code asks no 16-byte alignment of the vectors.
            const __m128 cx = _mm_loadu_ps(&scene.cx[i]), cy = _mm_loadu_ps(&scene.cy[i]),
                         cz = _mm_loadu_ps(&scene.cz[i]);
            const __m128 ex = _mm_loadu_ps(&scene.ex[i]), ey = _mm_loadu_ps(&scene.ey[i]),
                         ez = _mm_loadu_ps(&scene.ez[i]);
            // Every lane starts with all bits set, so the first AND leaves just that plane's
            // result.
            __m128 inside = _mm_castsi128_ps(_mm_set1_epi32(-1));
            for (int p = 0; p < kFrustumPlaneCount; ++p)
            {
                const __m128 d = _mm_add_ps(
                    _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx[p], cx), _mm_mul_ps(ny[p], cy)), _mm_mul_ps(nz[p], cz)), nd[p]);
                const __m128 r =
                    _mm_add_ps(_mm_add_ps(_mm_mul_ps(ax[p], ex), _mm_mul_ps(ay[p], ey)), _mm_mul_ps(az[p], ez));
                inside = _mm_and_ps(inside, _mm_cmpge_ps(_mm_add_ps(d, r), zero));
            }
            // One sign bit per lane, with box i in bit 0.
            int bits = _mm_movemask_ps(inside);
            // Drops padded lanes. With 100,001 boxes the last group starts at 100,000 and the mask
            // is (1 << 1) - 1 = 1; with 100,000 the branch is never taken.
            if (i + 4 > kBoxCount)
                bits &= (1 << (kBoxCount - i)) - 1;
            visible += __builtin_popcount(static_cast<unsigned>(bits));
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}

BENCHMARK(BM_FrustumCullScalarLoop);
BENCHMARK(BM_FrustumCullSse4Wide);
BENCHMARK(BM_IntersectAABBFrustumFull);
} // namespace

// The scalar loop is the yardstick for both the engine's test and the wide loop.
NEXIL_BENCHMARK_BASELINE(BM_IntersectAABBFrustumFull, BM_FrustumCullScalarLoop);
NEXIL_BENCHMARK_BASELINE(BM_FrustumCullSse4Wide, BM_FrustumCullScalarLoop);

BENCHMARK_MAIN();
