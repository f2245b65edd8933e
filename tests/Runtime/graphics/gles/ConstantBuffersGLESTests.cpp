/*
 * Runs the constant buffers against a live OpenGL ES 3 context. The fixture activates a freshly
 * loaded entry point table before it creates them and puts the earlier table back after destroying
 * them. The tests add buffers, write constants and call UpdateBuffers, then look at the dirty
 * flags, the recorded GL calls or the bindings GL reports.
 */
#include "Runtime/graphics/gles/ConstantBuffersGLES.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Uniform buffers are OpenGL ES 3.0 only.
class ConstantBuffersTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip in the base's SetUp returns only from that function, so it has to be checked
        // again here.
        if (IsSkipped())
            return;
        SKIP_UNLESS_GLES_API(3);
        m_Saved = &GetActiveGLESEntryPoints();
        LoadGLES30EntryPoints(GetGLES30EntryPoints());
        SetActiveGLESEntryPoints(&GetGLES30EntryPoints());
        m_Buffers = std::make_unique<ConstantBuffersGLES>();
    }

    void TearDown() override
    {
        // Null when SetUp stopped early. No table was swapped then and m_Saved may still be null,
        // so it must not be made active.
        if (!m_Buffers)
            return;
        // Destroyed while its own table is still active, before the earlier one comes back.
        m_Buffers.reset();
        SetActiveGLESEntryPoints(m_Saved);
        for (GLuint point = 0; point < 4; ++point)
            glBindBufferBase(GL_UNIFORM_BUFFER, point, 0);
    }

    static GLint BoundAt(GLuint point)
    {
        // Stays -1 if the query fails, which keeps a failure apart from 0, the answer for no
        // buffer bound.
        GLint name = -1;
        glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, point, &name);
        return name;
    }

    std::unique_ptr<ConstantBuffersGLES> m_Buffers;
    const GLESExtensionEntryPoints* m_Saved = nullptr;
};

TEST_F(ConstantBuffersTest, OneNameWithTwoSizes_MakesTwoBuffers)
{
    const uint32_t small = m_Buffers->AddConstantBuffer(7, 64);
    const uint32_t large = m_Buffers->AddConstantBuffer(7, 128);
    // The key holds the name in its low 16 bits and the size above them: 7 with 64 gives 4194304 +
    // 7 = 4194311.
    EXPECT_EQ(small, 7u | (64u << 16));
    EXPECT_EQ(large, 7u | (128u << 16));
    EXPECT_EQ(m_Buffers->AddConstantBuffer(7, 64), small);
    ASSERT_EQ(m_Buffers->GetBufferCount(), 2u);
    // The result is the buffer's index in order of creation, or -1 when name and size do not both
    // match. The -1 passed in asks for no bind point, so GetBindIndex still gives -1 below.
    EXPECT_EQ(m_Buffers->FindConstantBuffer(7, -1, 64), 0);
    EXPECT_EQ(m_Buffers->FindConstantBuffer(7, -1, 128), 1);
    EXPECT_EQ(m_Buffers->FindConstantBuffer(8, -1, 64), -1);
    EXPECT_NE(m_Buffers->GetGLBuffer(0), m_Buffers->GetGLBuffer(1));
    EXPECT_EQ(m_Buffers->GetBindIndex(0), -1);
}

TEST_F(ConstantBuffersTest, EqualValue_UploadsNothing_AndAChangeUploadsOnce)
{
    m_Buffers->AddConstantBuffer(3, 32);
    // Brings the buffer to a clean state, so that a dirty flag seen later can only come from
    // SetConstant.
    m_Buffers->UpdateBuffers();
    ASSERT_FALSE(m_Buffers->IsDirty(0));

    GLCallRecorder recorder;
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    m_Buffers->SetConstant(0, 16, zero, sizeof(zero));
    EXPECT_FALSE(m_Buffers->IsDirty(0));
    m_Buffers->UpdateBuffers();
    EXPECT_EQ(recorder.Count("BufferData"), 0);

    const float value = 2.5f;
    m_Buffers->SetConstant(0, 4, &value, sizeof(value));
    EXPECT_TRUE(m_Buffers->IsDirty(0));
    float stored = 0.0f;
    std::memcpy(&stored, m_Buffers->GetData(0) + 4, sizeof(stored));
    EXPECT_EQ(stored, 2.5f);
    m_Buffers->UpdateBuffers();
    // The second update finds the buffer clean and must not upload it again.
    m_Buffers->UpdateBuffers();
    EXPECT_EQ(recorder.Count("BufferData"), 1);
}

TEST_F(ConstantBuffersTest, WritesPastTheBuffer_AreDropped)
{
    // Mesa's largest block: its size does not fit the key's 16 bits.
    m_Buffers->AddConstantBuffer(5, 65536);
    ASSERT_EQ(m_Buffers->GetBufferCount(), 1u);
    m_Buffers->UpdateBuffers();
    const float value[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // These start 8 bytes before the end, at the end and before the start. The first would fit in
    // part, but a write is taken whole or not at all.
    for (int offset : {65536 - 8, 65536, -4})
        m_Buffers->SetConstant(0, offset, value, sizeof(value));
    EXPECT_FALSE(m_Buffers->IsDirty(0));
    // Sixteen bytes from 65520 end exactly at 65536, the last place where the value fits.
    m_Buffers->SetConstant(0, 65536 - 16, value, sizeof(value));
    EXPECT_TRUE(m_Buffers->IsDirty(0));
    // Only index 0 exists, so this write has no buffer to go to and must be ignored.
    m_Buffers->SetConstant(4, 0, value, sizeof(value));
}

TEST_F(ConstantBuffersTest, Bindings_AreSentEveryUpdateUntilReset)
{
    m_Buffers->AddConstantBuffer(1, 16);
    m_Buffers->AddConstantBuffer(2, 16);
    // The lookup also notes 3 as the bind point of the buffer it finds; the GL binding itself is
    // made by UpdateBuffers.
    EXPECT_EQ(m_Buffers->FindConstantBuffer(2, 3, 16), 1);
    m_Buffers->UpdateBuffers();
    EXPECT_EQ(BoundAt(3), static_cast<GLint>(m_Buffers->GetGLBuffer(1)));
    // The unbound buffer was still uploaded.
    EXPECT_FALSE(m_Buffers->IsDirty(0));

    // Bound again on every update, even where GL has it already.
    glBindBufferBase(GL_UNIFORM_BUFFER, 3, 0);
    m_Buffers->UpdateBuffers();
    EXPECT_EQ(BoundAt(3), static_cast<GLint>(m_Buffers->GetGLBuffer(1)));

    // Clears the noted bind points only. Point 3 is emptied by hand next, so the final query shows
    // whether the update bound anything there.
    m_Buffers->ResetBindings();
    glBindBufferBase(GL_UNIFORM_BUFFER, 3, 0);
    m_Buffers->UpdateBuffers();
    EXPECT_EQ(BoundAt(3), 0);
    EXPECT_EQ(m_Buffers->GetBindIndex(1), -1);
}
} // namespace
