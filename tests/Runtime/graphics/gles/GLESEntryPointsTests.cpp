/*
 * Checks which names the entry point loaders look up, in what order, and what they leave in the
 * record. FakeGLEntryPoints finds just the names it is given and notes each one asked for, so the
 * tests can see lookups that should not happen as well as the pointers that result. The last two
 * tests use no fake: they compare the OpenGL ES 3.0 record and LookupGLEntryPoint with the real
 * functions of the process.
 */
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "tests/Runtime/graphics/support/FakeGLEntryPoints.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(GLESEntryPointsTests, GLES20Functions_TryTheSuffixesInOrderAndKeepTheFirstFound)
{
    // Each function is offered at a different place in the suffix order: glGenQueries with OES,
    // glDrawBuffers only with the last one, NV. glMapBufferRange is offered twice, to show that
    // the search ends at the first hit.
    FakeGLEntryPoints lookups({"glMapBufferRangeEXT", "glMapBufferRangeNV", "glDrawBuffersNV", "glGenQueriesOES"});
    GLESExtensionEntryPoints entryPoints;
    LoadGLES20ExtensionFunctions(entryPoints);

    EXPECT_NE(entryPoints.mapBufferRange, nullptr);
    EXPECT_NE(entryPoints.drawBuffers, nullptr);
    EXPECT_NE(entryPoints.genQueries, nullptr);
    // None of this function's names is offered, so the search runs through every suffix and leaves
    // null.
    EXPECT_EQ(entryPoints.unmapBuffer, nullptr);
    EXPECT_EQ(entryPoints.getProgramBinary, nullptr);

    const std::vector<std::string>& asked = lookups.Asked();
    // Gives the end iterator for a name that was never asked. That would compare as later than any
    // real position, so the names are checked for presence before their order is compared.
    auto position = [&](const std::string& name) { return std::find(asked.begin(), asked.end(), name); };
    // The bare name, then KHR, OES and EXT; found with EXT, so NV is never asked.
    for (const char* name : {"glMapBufferRange", "glMapBufferRangeKHR", "glMapBufferRangeOES", "glMapBufferRangeEXT"})
        EXPECT_NE(position(name), asked.end()) << name;
    EXPECT_LT(position("glMapBufferRangeKHR"), position("glMapBufferRangeOES"));
    EXPECT_LT(position("glMapBufferRangeOES"), position("glMapBufferRangeEXT"));
    EXPECT_FALSE(lookups.WasAsked("glMapBufferRangeNV"));
    // A name with its suffix already still gets the fallbacks appended.
    EXPECT_TRUE(lookups.WasAsked("glUnmapBufferNV"));
    EXPECT_TRUE(lookups.WasAsked("glDiscardFramebufferEXTKHR"));
    // The program binary functions are asked once, by their OES names.
    EXPECT_TRUE(lookups.WasAsked("glGetProgramBinaryOES"));
    EXPECT_FALSE(lookups.WasAsked("glGetProgramBinaryOESKHR"));
}

// The two debug functions are treated as a pair: one KHR name found is enough to rule out the
// plain names for both. The query functions fall back one by one, from EXT to NV.
TEST(GLESEntryPointsTests, CommonRows_FallBackOnlyWhenBothKHRNamesAreMissing)
{
    {
        FakeGLEntryPoints lookups({"glDebugMessageControl", "glDebugMessageCallback", "glQueryCounterNV"});
        GLESExtensionEntryPoints entryPoints;
        LoadCommonGLESEntryPoints(entryPoints);
        EXPECT_NE(entryPoints.debugMessageControl, nullptr);
        EXPECT_NE(entryPoints.debugMessageCallback, nullptr);
        EXPECT_NE(entryPoints.queryCounter, nullptr);
        EXPECT_EQ(entryPoints.getQueryObjectui64v, nullptr);
        EXPECT_TRUE(lookups.WasAsked("glGetQueryObjectui64vNV"));
    }
    {
        FakeGLEntryPoints lookups({"glDebugMessageCallbackKHR", "glDebugMessageControl", "glQueryCounterEXT"});
        GLESExtensionEntryPoints entryPoints;
        LoadCommonGLESEntryPoints(entryPoints);
        // Stays null even though the plain name could be found, so the record can hold half of the
        // pair and its user has to check both pointers.
        EXPECT_EQ(entryPoints.debugMessageControl, nullptr);
        EXPECT_NE(entryPoints.debugMessageCallback, nullptr);
        EXPECT_FALSE(lookups.WasAsked("glDebugMessageControl"));
        EXPECT_FALSE(lookups.WasAsked("glQueryCounterNV"));
    }
}

TEST(GLESEntryPointsTests, GLES30Record_HoldsTheCoreFunctions)
{
    GLESExtensionEntryPoints entryPoints;
    LoadGLES30EntryPoints(entryPoints);
    EXPECT_EQ(entryPoints.mapBufferRange, &glMapBufferRange);
    EXPECT_EQ(entryPoints.getProgramBinary, &glGetProgramBinary);
    EXPECT_EQ(entryPoints.bindBufferBase, &glBindBufferBase);
    EXPECT_EQ(entryPoints.renderbufferStorageMultisample, &glRenderbufferStorageMultisample);
    // OpenGL ES 3.0 has no core glMapBuffer or glDiscardFramebuffer, so these stay null in a fully
    // loaded record.
    EXPECT_EQ(entryPoints.mapBuffer, nullptr);
    EXPECT_EQ(entryPoints.discardFramebuffer, nullptr);
}

TEST(GLESEntryPointsTests, LookupGLEntryPoint_FindsCoreFunctionsInTheProcess)
{
    EXPECT_NE(LookupGLEntryPoint("glClear"), nullptr);
    EXPECT_NE(LookupGLEntryPoint("glMapBufferRange"), nullptr);
}
