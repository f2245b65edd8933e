// Matrix and vector kernels against plain scalar loops over the same data.

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/TransformVertices.h"
#include "Runtime/foundation/math/TransformVerticesScalar.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Inputs are far larger than a first-level cache: the vertex stream below takes 100,000 * 60 =
// 6,000,000 bytes, so the figures include memory traffic as well as arithmetic.
constexpr int kPointCount = 100000;
constexpr int kMatrixCount = 10000;

// The rotation is (1, 2, 3, 4) divided by the square root of 30, so it has unit length. The scales
// multiply to 1.5, not zero, and the last row is 0, 0, 0, 1, so the matrix suits both the full and
// the affine inversion.
Matrix4x4f SomeTransform()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1.0f, -2.0f, 3.0f), Quaternionf(0.18257419f, 0.36514837f, 0.54772256f, 0.73029674f),
             Vector3f(1.5f, 0.5f, 2.0f));
    return m;
}

// A fixed seed gives the same numbers on each call, so a kernel and its baseline work on identical
// data.
std::vector<float> RandomFloats(size_t count, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    std::vector<float> floats(count);
    for (float& f : floats)
        f = value(engine);
    return floats;
}

std::vector<Vector3f> RandomPoints(int count)
{
    const std::vector<float> floats = RandomFloats(static_cast<size_t>(count) * 3, 1);
    std::vector<Vector3f> points(count);
    // Point i takes floats 3i to 3i + 2, so point 2 reads 6, 7 and 8. Drawing the numbers inside
    // the constructor call would leave their order to the compiler, as argument evaluation order
    // is not fixed.
    for (int i = 0; i < count; ++i)
        points[i] = Vector3f(floats[3 * i], floats[3 * i + 1], floats[3 * i + 2]);
    return points;
}

// The baseline: every point through the matrix one element at a time.
void BM_PointsPlainScalarLoop(benchmark::State& state)
{
    const Matrix4x4f m = SomeTransform();
    const std::vector<Vector3f> in = RandomPoints(kPointCount);
    std::vector<Vector3f> out(kPointCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kPointCount; ++i)
        {
            const Vector3f& p = in[i];
            // Three rows are enough for a point: its w counts as 1, so column 3 is added whole and
            // there is no divide. The origin, for example, lands on the translation (1, -2, 3).
            for (int row = 0; row < 3; ++row)
                out[i][row] = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
        }
        // The pointer escapes here and ClobberMemory makes the compiler assume the buffer is read;
        // without the pair, stores that nothing uses could be removed.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_PointsPlainScalarLoop);

void BM_TransformPoints3x4(benchmark::State& state)
{
    const Matrix4x4f m = SomeTransform();
    const std::vector<Vector3f> in = RandomPoints(kPointCount);
    std::vector<Vector3f> out(kPointCount);
    for (auto _ : state)
    {
        TransformPoints3x4(m, in.data(), out.data(), kPointCount);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPoints3x4);
NEXIL_BENCHMARK_BASELINE(BM_TransformPoints3x4, BM_PointsPlainScalarLoop);

// Vertex streams of 100,000 vertices: position, normal, 20 bytes, tangent (60 bytes).
constexpr int kVertexStride = 60;

// Channel set and copy index are compile-time arguments, so both variants of a pair do the same
// job; kTable alone decides whether the kernel comes from the table or is the scalar template.
template <int kChannelSet, int kCopyIndex, bool kTable> void BM_TransformVertices(benchmark::State& state)
{
    const Matrix4x4f m = SomeTransform();
    const std::vector<float> floats = RandomFloats(static_cast<size_t>(kPointCount) * kVertexStride / 4, 2);
    const auto* in = reinterpret_cast<const std::uint8_t*>(floats.data());
    // Sized from the same two arguments as the kernel, so the buffer follows the output layout
    // when an instance changes.
    std::vector<std::uint8_t> out(static_cast<size_t>(kPointCount) *
                                  TransformVerticesOutputStride(kChannelSet, kCopyIndex));
    const TransformVerticesKernel kernel =
        kTable ? TransformVerticesKernelTable[TransformVerticesKernelIndex(kChannelSet, kCopyIndex)]
               : &TransformVerticesScalar<kChannelSet, kCopyIndex>;
    for (auto _ : state)
    {
        // Offsets follow the 60-byte layout: position at 0, normal at 12, the 20 copied bytes at
        // 24, tangent at 44, as 12 + 12 + 20 = 44. The second argument is the end of the input,
        // one past the last vertex.
        kernel(in, in + kPointCount * kVertexStride, in + 24, m, out.data(), kVertexStride, in + 44);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
// The baseline lines pair instances by these given names, so a name changed here must change there
// too.
BENCHMARK(BM_TransformVertices<kTransformPosition, 0, false>)->Name("BM_VerticesPositionScalar");
BENCHMARK(BM_TransformVertices<kTransformPosition, 0, true>)->Name("BM_VerticesPositionKernel");
NEXIL_BENCHMARK_BASELINE(BM_VerticesPositionKernel, BM_VerticesPositionScalar);
BENCHMARK(BM_TransformVertices<kTransformPositionNormalTangent, 5, false>)->Name("BM_VerticesFullScalar");
BENCHMARK(BM_TransformVertices<kTransformPositionNormalTangent, 5, true>)->Name("BM_VerticesFullKernel");
NEXIL_BENCHMARK_BASELINE(BM_VerticesFullKernel, BM_VerticesFullScalar);

// Sixteen floats in a row fill one matrix, so matrix 3 starts at float 48. The last row is random
// too, so a product of these needs all four rows.
std::vector<Matrix4x4f> RandomMatrices(int count, unsigned seed)
{
    const std::vector<float> floats = RandomFloats(static_cast<size_t>(count) * 16, seed);
    std::vector<Matrix4x4f> matrices(count);
    for (int i = 0; i < count; ++i)
        matrices[i] = Matrix4x4f(&floats[16 * i]);
    return matrices;
}

// Computes base * (a[i] * b[i]). Matrix products do not commute, so the operand order has to match
// the kernel's. One item is two full products: 128 multiplications and 96 additions.
void BM_SkinMatricesPlainScalarLoop(benchmark::State& state)
{
    const Matrix4x4f base = SomeTransform();
    const std::vector<Matrix4x4f> a = RandomMatrices(kMatrixCount, 3), b = RandomMatrices(kMatrixCount, 4);
    std::vector<Matrix4x4f> out(kMatrixCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kMatrixCount; ++i)
        {
            Matrix4x4f product;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    product.Get(row, column) =
                        a[i].Get(row, 0) * b[i].Get(0, column) + a[i].Get(row, 1) * b[i].Get(1, column) +
                        a[i].Get(row, 2) * b[i].Get(2, column) + a[i].Get(row, 3) * b[i].Get(3, column);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    out[i].Get(row, column) =
                        base.Get(row, 0) * product.Get(0, column) + base.Get(row, 1) * product.Get(1, column) +
                        base.Get(row, 2) * product.Get(2, column) + base.Get(row, 3) * product.Get(3, column);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}
BENCHMARK(BM_SkinMatricesPlainScalarLoop);

void BM_MultiplyMatrixArrayWithBase4x4(benchmark::State& state)
{
    const Matrix4x4f base = SomeTransform();
    // Seeds 3 and 4 match the scalar loop's, so both multiply the same pairs.
    const std::vector<Matrix4x4f> a = RandomMatrices(kMatrixCount, 3), b = RandomMatrices(kMatrixCount, 4);
    std::vector<Matrix4x4f> out(kMatrixCount);
    for (auto _ : state)
    {
        MultiplyMatrixArrayWithBase4x4(base, a.data(), b.data(), out.data(), kMatrixCount);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}
BENCHMARK(BM_MultiplyMatrixArrayWithBase4x4);
NEXIL_BENCHMARK_BASELINE(BM_MultiplyMatrixArrayWithBase4x4, BM_SkinMatricesPlainScalarLoop);

void BM_InvertFull(benchmark::State& state)
{
    Matrix4x4f m = SomeTransform();
    for (auto _ : state)
    {
        Matrix4x4f inverse;
        // Both the return value and the matrix are kept alive, so no part of the inversion can be
        // dropped. One iteration is one inversion, so the time per iteration is already the cost
        // of one.
        benchmark::DoNotOptimize(Matrix4x4f::Invert_Full(m, inverse));
        benchmark::DoNotOptimize(inverse);
    }
}
BENCHMARK(BM_InvertFull);

void BM_InvertAffine(benchmark::State& state)
{
    Matrix4x4f m = SomeTransform();
    for (auto _ : state)
    {
        Matrix4x4f inverse;
        benchmark::DoNotOptimize(Matrix4x4f::InvertAffine(m, inverse));
        benchmark::DoNotOptimize(inverse);
    }
}
BENCHMARK(BM_InvertAffine);
NEXIL_BENCHMARK_BASELINE(BM_InvertAffine, BM_InvertFull);
} // namespace

BENCHMARK_MAIN();
