// Binary write and read of 100,000 small objects through the block writer and
// reader (the path cloning and in-memory copies take), in bytes per second,
// against a plain memcpy of the same bytes.
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kObjectCount = 100000;

// A small component-like object: a few words, a flag, a position, a reference and a short name.
class BenchObject : public EditorExtension
{
    NEXIL_DECLARE_OBJECT_CLASS(BenchObject, EditorExtension, 7, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    BenchObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    SInt32 m_Layer = 5;
    UInt32 m_Mask = 0xFFFF;
    float m_Weight = 0.5f;
    bool m_Enabled = true;
    Vector3f m_Position = Vector3f(1, 2, 3);
    PPtr<Object> m_Target = PPtr<Object>(-12);
    std::string m_Tag = "Untagged";
};

template <class TransferFunction> void BenchObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Layer, "m_Layer");
    transfer.Transfer(m_Mask, "m_Mask");
    transfer.Transfer(m_Weight, "m_Weight");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
    transfer.Transfer(m_Position, "m_Position");
    transfer.Transfer(m_Target, "m_Target");
    transfer.Transfer(m_Tag, "m_Tag");
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(BenchObject)

// A sink over memory reserved up front, so that only the transfers and the
// block writer are measured, not the growth of a container.
class FixedBufferSink : public CacheWriterBase
{
public:
    explicit FixedBufferSink(size_t capacity) : m_Buffer(capacity + kBlockSize) {}

    bool FinishWriting(UInt32 size) override
    {
        m_Length = size;
        return size <= m_Buffer.size();
    }
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override
    {
        const size_t start = size_t(block) * kBlockSize;
        if (start + kBlockSize > m_Buffer.size())
        {
            *begin = *end = nullptr;
            return;
        }
        *begin = m_Buffer.data() + start;
        *end = *begin + kBlockSize;
    }
    void ReleaseBlock(UInt32) override {}
    UInt32 GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "FixedBuffer"; }
    UInt32 GetLength() const override { return m_Length; }

private:
    static constexpr UInt32 kBlockSize = 256;
    std::vector<UInt8> m_Buffer;
    UInt32 m_Length = 0;
};

struct Scene
{
    Scene()
    {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(BenchObject::kClassID, &BenchObject::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        for (int i = 0; i < kObjectCount; ++i)
        {
            objects.push_back(static_cast<BenchObject*>(
                Object::Produce(BenchObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)));
            objects.back()->m_Layer = i;
        }
        BlockMemoryCacheWriter sink(kMemTempAlloc);
        WriteAll(sink);
        bytes.resize(sink.GetLength());
        MemoryCacherReadBlocks source(sink.GetBlocks(), sink.GetLength(), sink.GetBlockSize());
        ReadFromCacheReader(source, bytes.data(), 0, sink.GetLength());
        objectSize = sink.GetLength() / kObjectCount;
    }

    // One write transfer over all objects, each through its virtual entry.
    void WriteAll(CacheWriterBase& sink)
    {
        BinaryWriteTransfer transfer;
        transfer.SetupWrite(sink, 0);
        for (BenchObject* object : objects)
            object->VirtualRedirectTransfer(transfer);
        transfer.CompleteWriting();
    }

    std::vector<BenchObject*> objects;
    std::vector<UInt8> bytes;
    UInt32 objectSize = 0;
};

Scene& GetScene()
{
    static Scene* const s_Scene = new Scene();
    return *s_Scene;
}

void BM_BinaryWrite100kObjects(benchmark::State& state)
{
    Scene& scene = GetScene();
    FixedBufferSink sink(scene.bytes.size());
    for (auto _ : state)
    {
        scene.WriteAll(sink);
        benchmark::DoNotOptimize(sink.GetLength());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes.size()));
}
BENCHMARK(BM_BinaryWrite100kObjects)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BinaryWrite100kObjects, BM_MemcpySameBytes);

// Into a byte array that grows while written and is cut to size at the end, as WriteObjectToArray does.
void BM_BinaryWrite100kObjectsIntoByteArray(benchmark::State& state)
{
    Scene& scene = GetScene();
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    for (auto _ : state)
    {
        bytes.clear();
        MemoryCacheWriter sink(bytes);
        scene.WriteAll(sink);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes.size()));
}
BENCHMARK(BM_BinaryWrite100kObjectsIntoByteArray)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BinaryWrite100kObjectsIntoByteArray, BM_MemcpySameBytes);

// Into a fresh chain of 256-byte blocks, as cloning writes.
void BM_BinaryWrite100kObjectsIntoNewBlocks(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        BlockMemoryCacheWriter sink(kMemTempAlloc);
        scene.WriteAll(sink);
        benchmark::DoNotOptimize(sink.GetLength());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes.size()));
}
BENCHMARK(BM_BinaryWrite100kObjectsIntoNewBlocks)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BinaryWrite100kObjectsIntoNewBlocks, BM_MemcpySameBytes);

void BM_BinaryRead100kObjects(benchmark::State& state)
{
    Scene& scene = GetScene();
    // The stored bytes in 256-byte blocks, as the clone path reads them.
    std::vector<UInt8*> blocks;
    for (size_t start = 0; start < scene.bytes.size(); start += BlockMemoryCacheWriter::kBlockSize)
        blocks.push_back(scene.bytes.data() + start);
    MemoryCacherReadBlocks source(blocks.data(), UInt32(scene.bytes.size()), BlockMemoryCacheWriter::kBlockSize);
    for (auto _ : state)
    {
        // One range per object, checked at its end, as a serialized file reads objects.
        UInt32 position = 0;
        for (BenchObject* object : scene.objects)
        {
            BinaryReadTransfer transfer;
            transfer.SetupRead(source, position, scene.objectSize, 0);
            object->VirtualRedirectTransfer(transfer);
            position = transfer.EndRead();
        }
        benchmark::DoNotOptimize(position);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes.size()));
}
BENCHMARK(BM_BinaryRead100kObjects)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BinaryRead100kObjects, BM_MemcpySameBytes);

// The baseline: the same bytes moved by one memcpy.
void BM_MemcpySameBytes(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<UInt8> destination(scene.bytes.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), scene.bytes.data(), scene.bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

// The same bytes copied object by object: the per-call floor of any per-object path.
void BM_MemcpyPerObject(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<UInt8> destination(scene.bytes.size());
    for (auto _ : state)
    {
        for (size_t offset = 0; offset + scene.objectSize <= scene.bytes.size(); offset += scene.objectSize)
            std::memcpy(destination.data() + offset, scene.bytes.data() + offset, scene.objectSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes.size()));
}
BENCHMARK(BM_MemcpyPerObject)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
