/*
 * Checks the text edits that add fog to a pair of GLSL sources. PatchFogCode changes both strings
 * in place: it inserts declarations, computes a fog factor after the write to gl_Position, and
 * redirects the fragment output to a local variable that is blended before main ends. The tests
 * cover the varying form and the in/out form, fog blended per pixel or prepared per vertex, and
 * sources that must be refused. Expected text is compared to the character, so a change in spacing
 * of the inserted code shows up here.
 */
#include "Runtime/foundation/glsl/FogPatching.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Counts matches that do not overlap. The searched text must not be empty, because the search
// would then never move on.
size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++count;
    return count;
}

// Has no version directive, which selects the varying form of the declarations.
const char kVertex100[] = "attribute vec4 _glesVertex;\n"
                          "uniform mat4 glstate_matrix_mvp;\n"
                          "void main ()\n"
                          "{\n"
                          "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n"
                          "}\n";
const char kFragment100[] = "void main ()\n"
                            "{\n"
                            "  gl_FragColor = vec4(1.0);\n"
                            "}\n";

TEST(HasRoomForFogVaryings, CountsVaryingDeclarationsAgainstTheDeviceMaximum)
{
    std::string source;
    for (int i = 0; i < 6; ++i)
        source += "varying lowp vec4 v" + std::to_string(i) + ";\n";
    // Two more varyings must fit: 6 + 2 = 8 passes with a maximum of 8 and fails with 7. Without
    // any declared, a maximum of 2 is just enough.
    EXPECT_TRUE(HasRoomForFogVaryings(source, 8));
    EXPECT_FALSE(HasRoomForFogVaryings(source, 7));
    EXPECT_TRUE(HasRoomForFogVaryings("void main() {}", 2));
    EXPECT_FALSE(HasRoomForFogVaryings("void main() {}", 1));
    // Only "varying" followed by a space counts.
    EXPECT_TRUE(HasRoomForFogVaryings("varying\tx; varyingy;", 2));
}

TEST(PatchFogCode, PerPixelGLSL100DeclaresVaryingsAndMixesBeforeTheClosingBrace)
{
    std::string vertex = kVertex100;
    std::string fragment = kFragment100;
    ASSERT_TRUE(PatchFogCode(vertex, fragment, kFogLinear, false));

    // The declarations go to the very top, as there is no directive to stay behind. The fog line
    // directly follows the gl_Position statement because it reads the z just written.
    EXPECT_EQ(vertex, "uniform highp vec4 _nexil_FogParams;\nvarying lowp float _nexil_FogVar;\n"
                      "attribute vec4 _glesVertex;\n"
                      "uniform mat4 glstate_matrix_mvp;\n"
                      "void main ()\n"
                      "{\n"
                      "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n"
                      "  _nexil_FogVar = clamp (_nexil_FogParams.z * gl_Position.z + _nexil_FogParams.w, 0.0, 1.0);\n"
                      "}\n");
    // The shader's own write goes to a local, and the real output is assigned once at the end. mix
    // returns its second colour at factor 1 and the fog colour at 0, so _nexil_FogVar is the share
    // of the surface colour that remains. Alpha is not fogged.
    EXPECT_EQ(fragment, "uniform lowp vec4 _nexil_FogColor;\nvarying lowp float _nexil_FogVar;\n"
                        "void main ()\n"
                        "{\n"
                        "lowp vec4 _patchFragColor;\n"
                        "\n"
                        "  _patchFragColor = vec4(1.0);"
                        "\n  _patchFragColor.rgb = mix (_nexil_FogColor.rgb, _patchFragColor.rgb, _nexil_FogVar); "
                        "gl_FragColor = _patchFragColor;\n"
                        "\n"
                        "}\n");
}

TEST(PatchFogCode, PerPixelGLSL300UsesInAndOutAfterTheDirectives)
{
    // GLSL ES requires the version directive to come first, so nothing may be inserted above it.
    // The define below it is kept ahead of the new declarations as well.
    std::string vertex = std::string("#version 300 es\n\n#define SHADER_API_GLES3 1\n") +
                         "in vec4 _glesVertex;\nvoid main ()\n{\n  gl_Position = _glesVertex;\n}\n";
    std::string fragment = std::string("#version 300 es\n") +
                           "out lowp vec4 _glesFragData[4];\nvoid main ()\n{\n  _glesFragData[0] = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchFogCode(vertex, fragment, kFogExp, false));

    // Comparing the position, not just the presence, proves that the text before the define is
    // unchanged in length.
    EXPECT_EQ(vertex.find("#define SHADER_API_GLES3 1\nuniform highp vec4 _nexil_FogParams;\n"
                          "out lowp float _nexil_FogVar;\nin vec4 _glesVertex;"),
              std::string("#version 300 es\n\n").size());
    EXPECT_EQ(fragment.find("#version 300 es\nuniform lowp vec4 _nexil_FogColor;\nin lowp float _nexil_FogVar;\n"), 0u);
    EXPECT_NE(vertex.find("  gl_Position = _glesVertex;\n  float _patchFog = _nexil_FogParams.y * gl_Position.z;\n"
                          "  _nexil_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n}"),
              std::string::npos);
    EXPECT_NE(fragment.find("_glesFragData[0] = _patchFragColor;\n"), std::string::npos);
    // The shader's own write is now to the local variable, so the one match left is the final
    // assignment. The array declaration reads [4] and is not counted.
    EXPECT_EQ(CountOf(fragment, "_glesFragData[0]"), 1u);
    // The declaration of the output array is before main and stays.
    EXPECT_NE(fragment.find("out lowp vec4 _glesFragData[4];"), std::string::npos);
}

TEST(PatchFogCode, TakesTheVersionFromTheSourceTheFormNames)
{
    // The two versions differ on purpose, so the form of the declarations reveals which source was
    // consulted. Both outputs have to follow the same one, or the stage interfaces would not
    // match.
    const std::string vertex300 = "#version 300 es\nvoid main ()\n{\n  gl_Position = vec4(0.0);\n}\n";
    const std::string fragment100 = kFragment100;

    // Per-pixel: the fragment source decides (version 0 here): varying form.
    std::string v = vertex300;
    std::string f = fragment100;
    ASSERT_TRUE(PatchFogCode(v, f, kFogLinear, false));
    // The vertex source is version 300, yet it gets the older keyword because the fragment source
    // decided.
    EXPECT_NE(v.find("varying lowp float _nexil_FogVar;"), std::string::npos);

    // Per-vertex: the vertex source decides: in/out form.
    v = vertex300;
    f = fragment100;
    ASSERT_TRUE(PatchFogCode(v, f, kFogLinear, true));
    EXPECT_NE(v.find("out lowp vec4 _nexil_FogColorPreMul;\nout lowp vec4 _nexil_FogVar;\n"), std::string::npos);
    EXPECT_EQ(f.find("in lowp vec4 _nexil_FogColorPreMul;\nin lowp vec4 _nexil_FogVar;\n"), 0u);
}

TEST(PatchFogCode, PerVertexColourMultipliesAndAddsInTheFragment)
{
    std::string vertex = kVertex100;
    std::string fragment = kFragment100;
    ASSERT_TRUE(PatchFogCode(vertex, fragment, kFogExp2, true));
    EXPECT_EQ(vertex.find("uniform highp vec4 _nexil_FogParams;\nuniform lowp vec4 _nexil_FogColor;\n"
                          "varying lowp vec4 _nexil_FogColorPreMul;\nvarying lowp vec4 _nexil_FogVar;\n"),
              0u);
    // The squared exponent is the Exp2 form. Setting the factor's alpha to 1 makes the
    // premultiplied fog alpha 0, so the fragment's alpha comes out as it went in. With a factor of
    // 0.25, rgb becomes a quarter of the surface colour plus three quarters of the fog colour.
    EXPECT_NE(vertex.find("  float _patchFog = _nexil_FogParams.x * gl_Position.z;\n"
                          "  _patchFog = _patchFog * _patchFog;\n"
                          "  _nexil_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _nexil_FogVar.a = 1.0;\n"
                          "  _nexil_FogColorPreMul = _nexil_FogColor * (vec4(1.0)-_nexil_FogVar);\n}"),
              std::string::npos);
    EXPECT_NE(fragment.find("\n  gl_FragColor = _patchFragColor * _nexil_FogVar + _nexil_FogColorPreMul;\n\n}"),
              std::string::npos);
}

TEST(PatchFogCode, PutsTheFogCodeBeforeTheIndentationOfTheNextStatement)
{
    // The line ends in a carriage return and a newline; the insertion must come after both and
    // ahead of the two spaces before x, so that each statement keeps its own line and indentation.
    std::string vertex = "void main ()\n{\n  gl_Position = p;\r\n  x = 1;\n}\n";
    std::string fragment = kFragment100;
    ASSERT_TRUE(PatchFogCode(vertex, fragment, kFogLinear, false));
    EXPECT_NE(vertex.find("gl_Position = p;\r\n  _nexil_FogVar = clamp"), std::string::npos);
    EXPECT_NE(vertex.find("0.0, 1.0);\n  x = 1;"), std::string::npos);
}

TEST(PatchFogCode, RedirectsEveryWriteAndAssignsTheOutputOnce)
{
    std::string vertex = kVertex100;
    // The second statement also reads the output, so reads have to be redirected along with writes
    // or it would use a value never assigned.
    std::string fragment = "void main ()\n{\n  gl_FragColor = vec4(0.5);\n  gl_FragColor = gl_FragColor * 2.0;\n}\n";
    ASSERT_TRUE(PatchFogCode(vertex, fragment, kFogLinear, false));
    EXPECT_NE(fragment.find("  _patchFragColor = vec4(0.5);\n  _patchFragColor = _patchFragColor * 2.0;"),
              std::string::npos);
    EXPECT_EQ(CountOf(fragment, "gl_FragColor"), 1u);
    EXPECT_LT(fragment.find("gl_FragColor = _patchFragColor;"), fragment.rfind('}'));
}

TEST(PatchFogCode, PrefersFragDataZeroOverFragColor)
{
    std::string vertex = kVertex100;
    std::string fragment = "void main ()\n{\n  gl_FragColor = vec4(0.5);\n  gl_FragData[0] = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchFogCode(vertex, fragment, kFogLinear, false));
    // When both outputs are written, gl_FragColor keeps its own statement and only the
    // gl_FragData[0] write is redirected.
    EXPECT_NE(fragment.find("  gl_FragColor = vec4(0.5);\n  _patchFragColor = vec4(1.0);"), std::string::npos);
    EXPECT_NE(fragment.find("gl_FragData[0] = _patchFragColor;"), std::string::npos);
}

TEST(PatchFogCode, FailsOnSourcesItCannotPatch)
{
    struct Case
    {
        const char* name;
        const char* vertex;
        const char* fragment;
        int mode;
    };
    // Each row breaks one thing the patch depends on. The vertex side needs a gl_Position
    // statement that ends in a semicolon and has something after it. The fragment side needs a
    // known output, a main, and an opening and closing brace after it; a brace ahead of main does
    // not count. The last two rows pass sound sources with a mode just outside the accepted ones.
    const Case cases[] = {
        {"no gl_Position", "void main () { x = 1; }", kFragment100, kFogLinear},
        {"gl_Position as the last statement", "void main () { gl_Position = p;", kFragment100, kFogLinear},
        {"gl_Position without a semicolon", "void main () { gl_Position = p }", kFragment100, kFogLinear},
        {"no known output", kVertex100, "void main ()\n{\n  myColor = vec4(1.0);\n}\n", kFogLinear},
        {"no main", kVertex100, "void other ()\n{\n  gl_FragColor = vec4(1.0);\n}\n", kFogLinear},
        {"no brace after main", kVertex100, "{ gl_FragColor = vec4(1.0); } void main ()", kFogLinear},
        {"no closing brace", kVertex100, "void main ()\n{\n  gl_FragColor = vec4(1.0);\n", kFogLinear},
        {"fog mode 0", kVertex100, kFragment100, 0},
        {"fog mode 4", kVertex100, kFragment100, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh copies, since the call edits its arguments. Only the return value is checked, so
        // callers should not rely on what the strings hold after a failure.
        std::string vertex = c.vertex;
        std::string fragment = c.fragment;
        EXPECT_FALSE(PatchFogCode(vertex, fragment, c.mode, false));
    }
}
} // namespace
