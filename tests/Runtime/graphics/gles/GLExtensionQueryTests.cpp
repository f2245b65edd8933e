/*
 * Checks the search for a whole name in a space-separated extension list, first as a plain
 * function and then through the cached query. The context tests replace GL's answer with a fake
 * string, drop the cached one, and count GetString calls to see when GL is asked again.
 */
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

TEST(GLExtensionQueryTests, ExtensionListContains_MatchesWholeWordsOnly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool expected;
    };
    // A plain substring search would find the empty name and the two-name text; both must give
    // false.
    const Case cases[] = {
        {"GL_A GL_B GL_C", "GL_A", true},
        {"GL_A GL_B GL_C", "GL_B", true},
        {"GL_A GL_B GL_C", "GL_C", true},
        {"GL_OES_texture_npotX GL_B", "GL_OES_texture_npot", false},
        {"XGL_A GL_B", "GL_A", false},
        // A longer name first does not hide the exact one later.
        {"GL_AB GL_A", "GL_A", true},
        {"GL_A ", "GL_A", true},
        {"GL_A GL_B", "", false},
        {"GL_A GL_B", "GL_A GL_B", false},
        {"", "GL_A", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.list) + " / " + c.name);
        EXPECT_EQ(ExtensionListContains(c.list, c.name), c.expected);
    }
    // Null stays out of the table because the trace builds a std::string from the list.
    EXPECT_FALSE(ExtensionListContains(nullptr, "GL_A"));
}

class GLExtensionQueryContextTest : public GLESContextTest
{
protected:
    // The cached string outlives a test, so a fake one could answer the next test's queries.
    void TearDown() override { ForgetGLExtensionString(); }
};

TEST_F(GLExtensionQueryContextTest, QueryGLExtension_FetchesTheStringOnce)
{
    GLCallRecorder recorder;
    recorder.FakeString(GL_EXTENSIONS, "GL_FAKE_one GL_FAKE_two");
    ForgetGLExtensionString();
    EXPECT_TRUE(QueryGLExtension("GL_FAKE_two"));
    EXPECT_FALSE(QueryGLExtension("GL_FAKE_three"));
    EXPECT_TRUE(QueryGLExtension("GL_FAKE_one"));
    // One fetch serves two hits and a miss.
    EXPECT_EQ(recorder.Count("GetString"), 1);
    EXPECT_STREQ(GetCachedGLExtensionString(), "GL_FAKE_one GL_FAKE_two");
}

TEST_F(GLExtensionQueryContextTest, QueryGLExtension_AsksAgainWhileGLAnswersNull)
{
    GLCallRecorder recorder;
    recorder.FakeNullString(GL_EXTENSIONS);
    ForgetGLExtensionString();
    EXPECT_FALSE(QueryGLExtension("GL_FAKE_one"));
    EXPECT_FALSE(QueryGLExtension("GL_FAKE_one"));
    // A null answer is not cached, so two queries make two calls and a later real string is still
    // picked up.
    EXPECT_EQ(recorder.Count("GetString"), 2);
    EXPECT_EQ(GetCachedGLExtensionString(), nullptr);

    recorder.FakeString(GL_EXTENSIONS, "GL_FAKE_one");
    EXPECT_TRUE(QueryGLExtension("GL_FAKE_one"));
}

TEST_F(GLExtensionQueryContextTest, QueryGLExtension_ReadsTheRealContext)
{
    ForgetGLExtensionString();
    // Both contexts of the driver list these.
    EXPECT_TRUE(QueryGLExtension("GL_OES_packed_depth_stencil"));
    EXPECT_TRUE(QueryGLExtension("GL_EXT_discard_framebuffer"));
    EXPECT_FALSE(QueryGLExtension("GL_IMG_texture_compression_pvrtc"));
}
