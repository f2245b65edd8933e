#include "tests/Classes/support/GlTestDrawing.h"

namespace
{
constexpr GLuint kPositionAttribute = 0;

const char* const kSolidVertex = "attribute vec2 position;\n"
                                 "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* const kSolidFragment = "precision mediump float;\n"
                                   "uniform vec4 color;\n"
                                   "void main() { gl_FragColor = color; }\n";
const char* const kTextureVertex = "attribute vec2 position;\n"
                                   "varying vec2 texcoord;\n"
                                   "void main() {\n"
                                   "  texcoord = position * 0.5 + 0.5;\n"
                                   "  gl_Position = vec4(position, 0.0, 1.0);\n"
                                   "}\n";
const char* const kTextureFragment = "precision mediump float;\n"
                                     "uniform sampler2D image;\n"
                                     "varying vec2 texcoord;\n"
                                     "void main() { gl_FragColor = texture2D(image, texcoord); }\n";

GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0)
        return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPositionAttribute, "position");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void DrawArrays(const float* corners, GLsizei count, GLenum mode)
{
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(mode, 0, count);
    glDisableVertexAttribArray(kPositionAttribute);
}
} // namespace

Rgba ReadPixel(GLuint framebuffer, int x, int y)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return Rgba{pixel[0], pixel[1], pixel[2], pixel[3]};
}

GLint RenderbufferParameter(GLuint renderbuffer, GLenum parameter)
{
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint value = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, parameter, &value);
    return value;
}

GLint AttachmentName(GLuint framebuffer, GLenum attachment)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE)
        return 0;
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
}

GLenum FramebufferStatus(GLuint framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

void ClearFramebuffer(GLuint framebuffer, float red, float green, float blue, float alpha)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

TestDrawer::TestDrawer()
    : m_SolidProgram(Link(kSolidVertex, kSolidFragment)), m_TextureProgram(Link(kTextureVertex, kTextureFragment))
{
}

TestDrawer::~TestDrawer()
{
    glDeleteProgram(m_SolidProgram);
    glDeleteProgram(m_TextureProgram);
}

void TestDrawer::drawTriangle(const std::array<float, 6>& corners, float red, float green, float blue)
{
    glUseProgram(m_SolidProgram);
    glUniform4f(glGetUniformLocation(m_SolidProgram, "color"), red, green, blue, 1.0f);
    DrawArrays(corners.data(), 3, GL_TRIANGLES);
}

void TestDrawer::drawTexture(GLuint texture)
{
    static const float kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glUseProgram(m_TextureProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(glGetUniformLocation(m_TextureProgram, "image"), 0);
    DrawArrays(kQuad, 4, GL_TRIANGLE_STRIP);
    glBindTexture(GL_TEXTURE_2D, 0);
}
