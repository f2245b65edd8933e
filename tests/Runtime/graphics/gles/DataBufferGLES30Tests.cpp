/*
 * Tests the pool that recycles GL buffers on OpenGL ES 3: which free buffer a request may take,
 * how long a drawn buffer waits, when an idle one is deleted, and how the pool forgets them all. A
 * buffer is acquired, perhaps marked as used, and released into the pending set or the free map;
 * frame ends then make pending buffers free. The tests drive the frames by hand and count GL calls
 * with a recorder to tell reuse from creation.
 */
#include "Runtime/graphics/gles/DataBufferGLES30.h"

#include "Runtime/graphics/gles/GLESCallTable.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Each test gets a pool of its own (the device's pool is process-wide).
class DataBufferPoolTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        SKIP_UNLESS_GLES_API(3);
        m_Pool = std::make_unique<DataBufferManagerGLES30>();
    }

    // Whole device frames, each begun and ended.
    void EndFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Each pass moves the pool's frame number on by one, which the ageing test relies on.
            m_Pool->OnFrameBegin();
            m_Pool->OnFrameEnd();
        }
    }

    // Buffers with storage, so that their names are real GL buffers.
    DataBufferGLES30* Acquire(int size, int kind)
    {
        DataBufferGLES30* buffer = m_Pool->AcquireBuffer(size, kind);
        buffer->EnsureStorage(size);
        return buffer;
    }

    std::unique_ptr<DataBufferManagerGLES30> m_Pool;
};

TEST_F(DataBufferPoolTest, BufferDrawnThisFrame_WaitsTwoFramesBeforeReuse)
{
    m_Pool->OnFrameBegin();
    DataBufferGLES30* drawn = Acquire(4096, kDataBufferDynamicVertex);
    // Ties the buffer to the open frame, so that the release below parks it as pending instead of
    // making it free.
    drawn->MarkUsed();
    drawn->Release();
    EXPECT_EQ(m_Pool->GetPendingCount(), 1u);

    // Size and kind match the pending buffer, but handing that one out could overwrite data the
    // GPU has yet to read.
    DataBufferGLES30* other = Acquire(4096, kDataBufferDynamicVertex);
    EXPECT_NE(other, drawn);

    m_Pool->OnFrameEnd();
    EXPECT_FALSE(m_Pool->IsFree(drawn));
    // The second frame end since the draw frees the buffer. It is the ends that count: no begin is
    // needed between them.
    m_Pool->OnFrameEnd();
    EXPECT_TRUE(m_Pool->IsFree(drawn));
    EXPECT_EQ(m_Pool->GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool->AcquireBuffer(4096, kDataBufferDynamicVertex), drawn);
    drawn->Release();
    other->Release();
}

// A tool that draws without device frames: no frame end ever comes, so a
// buffer it drew from goes back to the free map at once, and drawing the same
// size again and again reuses one GL buffer. The same draws inside a frame
// wait for two frame ends.
TEST_F(DataBufferPoolTest, DrawsOutsideDeviceFrames_ReuseOneBuffer_InsteadOfPilingUpPending)
{
    DataBufferGLES30* first = Acquire(4096, kDataBufferDynamicVertex);
    // Starts after the first buffer has its storage, so a GenBuffers call counted here would mean
    // that a draw failed to reuse it.
    GLCallRecorder recorder;
    for (int draw = 0; draw < 200; ++draw)
    {
        DataBufferGLES30* buffer = draw == 0 ? first : Acquire(4096, kDataBufferDynamicVertex);
        EXPECT_EQ(buffer, first) << "draw " << draw;
        buffer->MarkUsed();
        buffer->Release();
    }
    EXPECT_EQ(m_Pool->GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool->GetFreeCount(kDataBufferDynamicVertex), 1u);
    EXPECT_EQ(recorder.Count("GenBuffers"), 0);

    m_Pool->OnFrameBegin();
    DataBufferGLES30* inFrame = Acquire(4096, kDataBufferDynamicVertex);
    inFrame->MarkUsed();
    inFrame->Release();
    EXPECT_EQ(m_Pool->GetPendingCount(), 1u);
    // The first of the two frame ends the buffer waits for; EndFrames supplies the second.
    m_Pool->OnFrameEnd();
    EndFrames(1);
    EXPECT_TRUE(m_Pool->IsFree(inFrame));
}

TEST_F(DataBufferPoolTest, Acquire_TakesAFreeBufferOnlyBelowTwiceTheRequest)
{
    struct Row
    {
        int request;
        int kind;
        bool reuses;
    };
    // The free buffer has 10000 bytes. Twice 5001 is more than that, so it is reused; twice 5000
    // only equals it, so it is not. 10001 does not fit, and the last row asks for another kind.
    const Row rows[] = {
        {6000, kDataBufferDynamicVertex, true},   {5001, kDataBufferDynamicVertex, true},
        {5000, kDataBufferDynamicVertex, false},  {4000, kDataBufferDynamicVertex, false},
        {10001, kDataBufferDynamicVertex, false}, {6000, kDataBufferStaticVertex, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.request);
        // A new pool for each row, so that a buffer left over from the row before cannot serve
        // this request.
        m_Pool = std::make_unique<DataBufferManagerGLES30>();
        DataBufferGLES30* large = Acquire(10000, kDataBufferDynamicVertex);
        EndFrames(2);
        large->Release();
        ASSERT_TRUE(m_Pool->IsFree(large));

        DataBufferGLES30* buffer = m_Pool->AcquireBuffer(row.request, row.kind);
        EXPECT_EQ(buffer == large, row.reuses);
        EXPECT_EQ(m_Pool->IsFree(large), !row.reuses);
        // A reused buffer keeps its larger storage.
        EXPECT_EQ(buffer->GetSize(), row.reuses ? 10000 : row.request);
        buffer->Release();
    }
}

TEST_F(DataBufferPoolTest, UnusedFreeBuffers_AgeOutSoonerWhenLarger)
{
    struct Row
    {
        int size;
        uint32_t diesAtFrame;
    };
    // Used at frame 100: (unused frames) + min(size / 6000, 50) reaching 59,
    // checked every 10 frames.
    const Row rows[] = {{600000, 110}, {5999, 160}, {60000, 150}};
    // 600000 / 6000 is 100, capped at 50, so 9 unused frames are enough and the check at 110
    // deletes it. 5999 counts 0 and needs 59 frames, so 160 is the first check to catch it; 60000
    // counts 10 and needs 49, caught at 150.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.size);
        m_Pool = std::make_unique<DataBufferManagerGLES30>();
        EndFrames(100);
        DataBufferGLES30* buffer = Acquire(row.size, kDataBufferStaticVertex);
        m_Pool->OnFrameBegin();
        buffer->MarkUsed();
        m_Pool->OnFrameEnd();
        // Together with the end above this makes two frame ends since the draw, so the release
        // finds the wait already over.
        EndFrames(1);
        buffer->Release();
        ASSERT_TRUE(m_Pool->IsFree(buffer));
        // Runs up to one frame before the expected one, so that the single frame after it must be
        // the one that deletes the buffer.
        EndFrames(static_cast<int>(row.diesAtFrame - 1 - m_Pool->GetFrame()));
        EXPECT_EQ(m_Pool->GetFreeCount(kDataBufferStaticVertex), 1u) << "alive at frame " << m_Pool->GetFrame();
        GLCallRecorder recorder;
        EndFrames(1);
        EXPECT_EQ(m_Pool->GetFreeCount(kDataBufferStaticVertex), 0u) << "gone at frame " << m_Pool->GetFrame();
        EXPECT_EQ(recorder.Count("DeleteBuffers"), 1);
    }
}

TEST_F(DataBufferPoolTest, FirstWholeUpdate_AllocatesAndFillsWithOneCall)
{
    // Taken from the pool directly and not through the fixture's Acquire, so it has no storage yet
    // and the first update has to create it.
    DataBufferGLES30* buffer = m_Pool->AcquireBuffer(64, kDataBufferStaticIndex);
    const std::vector<uint16_t> indices(32, 7);
    {
        // Lives in a block of its own, so that the recorder after it counts only the second
        // update.
        GLCallRecorder recorder;
        buffer->Update(0, 64, indices.data());
        EXPECT_EQ(recorder.Count("BufferData"), 1);
        EXPECT_EQ(recorder.Count("BufferSubData"), 0);
        EXPECT_EQ(recorder.CallsOf("BindBuffer").front(),
                  GLCall("BindBuffer", GL_ELEMENT_ARRAY_BUFFER, buffer->GetName()));
    }
    EXPECT_TRUE(buffer->HasStorage());
    GLCallRecorder recorder;
    // Covers bytes 16 to 31 of storage that already exists, so the data goes in without a new
    // allocation.
    buffer->Update(16, 16, indices.data());
    EXPECT_EQ(recorder.Count("BufferData"), 0);
    EXPECT_EQ(recorder.Count("BufferSubData"), 1);
    buffer->Release();
}

TEST_F(DataBufferPoolTest, UnknownKind_IsReportedAndBoundAsACopyTarget)
{
    ConsoleRecorder console;
    DataBufferGLES30* buffer = m_Pool->AcquireBuffer(32, 9);
    // The binding and the usage are looked up separately and each reports the kind; the recorder
    // joins both messages without a separator.
    EXPECT_EQ(console.text(), "ERROR: Invalid DataBufferGLES30 binding: 9ERROR: Invalid DataBufferGLES30 usage: 9");
    EXPECT_EQ(buffer->GetTarget(), GLenum(GL_COPY_WRITE_BUFFER));
    EXPECT_EQ(buffer->GetUsage(), GLenum(GL_DYNAMIC_DRAW));
    // It has no free list to wait in: releasing it deletes it.
    GLCallRecorder recorder;
    buffer->Release();
    EXPECT_EQ(recorder.Count("DeleteBuffers"), 1);
}

TEST_F(DataBufferPoolTest, ForgetAll_FreesEveryBufferWithoutDeletingNames)
{
    // One buffer is put in each place the pool keeps them: this one is drawn and becomes free
    // after two frame ends, the next is released unused, and the last is still pending in an open
    // frame.
    m_Pool->OnFrameBegin();
    DataBufferGLES30* drawn = Acquire(100, kDataBufferDynamicIndex);
    drawn->MarkUsed();
    drawn->Release();
    m_Pool->OnFrameEnd();
    EndFrames(1);
    Acquire(200, kDataBufferStaticVertex)->Release();
    m_Pool->OnFrameBegin();
    DataBufferGLES30* pending = Acquire(300, kDataBufferStaticVertex);
    pending->MarkUsed();
    pending->Release();
    ASSERT_EQ(m_Pool->GetPendingCount(), 1u);

    GLCallRecorder recorder;
    m_Pool->ForgetAll();
    // The names are dropped without a GL call, which suits a context that has already taken its
    // buffers with it.
    EXPECT_EQ(recorder.Count("DeleteBuffers"), 0);
    EXPECT_EQ(m_Pool->GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool->GetFreeCount(kDataBufferStaticVertex), 0u);
    EXPECT_EQ(m_Pool->GetFreeCount(kDataBufferDynamicIndex), 0u);
}
} // namespace
