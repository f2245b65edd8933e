#pragma once

#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>

// What the GUI pixel tests on the OpenGL ES contexts share: the GUI shaders
// in the shader language and a colour target to draw into and read back.

// A GUI shader in the dialect of the context's API: vertex colour times the
// texture through its scale and offset. Clipped, its alpha is also times the
// GUI clip texture's, sampled where "_GUIClipTextureMatrix" takes the vertex,
// and it blends over the target.
inline std::string GUIShaderTextForContext(const char* name, bool clipped)
{
    const std::string clipVarying = clipped ? "varying mediump vec2 clipUV;\n" : "";
    const std::string clipVertex = clipped ? "uniform highp mat4 _GUIClipTextureMatrix;\n" : "";
    const std::string clipCoordinates = clipped ? "  clipUV = (_GUIClipTextureMatrix * _glesVertex).xy;\n" : "";
    const std::string clipSampler = clipped ? "uniform lowp sampler2D _GUIClipTexture;\n" : "";
    const std::string clipAlpha = clipped ? "  color.a *= texture2D(_GUIClipTexture, clipUV).a;\n" : "";
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "varying mediump vec2 uv;\n"
                                "varying lowp vec4 tint;\n" +
                                clipVarying +
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute lowp vec4 _glesColor;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "uniform highp vec4 _MainTex_ST;\n" +
                                clipVertex +
                                "void main() {\n"
                                "  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n"
                                "  tint = _glesColor;\n" +
                                clipCoordinates +
                                "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n" +
                                clipSampler +
                                "void main() {\n"
                                "  lowp vec4 color = texture2D(_MainTex, uv) * tint;\n" +
                                clipAlpha +
                                "  gl_FragColor = color;\n"
                                "}\n"
                                "#endif\n";
    return std::string("Shader \"") + name + R"(" {
        Properties { _MainTex ("Texture", 2D) = "white" {} }
        SubShader { Pass { ZTest Always ZWrite Off Cull Off )" +
           (clipped ? "Blend SrcAlpha OneMinusSrcAlpha" : "") + R"(
            Program "vp" { SubProgram { ")" +
           program + R"(" } } } } })";
}

// A framebuffer with one colour renderbuffer, bound while it lives; 8 bits a
// channel on OpenGL ES 3, 4 on OpenGL ES 2.
class GUIGLESTarget
{
public:
    using Pixel = std::array<int, 3>;

    // Binds it and clears it to opaque black; false when it is incomplete.
    bool Create(int width, int height)
    {
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return false;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    void Destroy()
    {
        if (m_Framebuffer == 0)
            return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
        m_Framebuffer = m_Renderbuffer = 0;
    }

    // The colour at a column and a row counted from the bottom, as GL counts.
    static Pixel ReadPixel(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

private:
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};
