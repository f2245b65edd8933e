/*
 * Decodes compressed textures to RGBA bytes with OpenGL ES on Mesa's surfaceless EGL platform,
 * which needs no window or display server. Create sets up the context, shader program and corner
 * buffer, and returns null when a step fails. Decode uploads the data as a texture, draws it texel
 * for pixel into a renderbuffer and reads that back; Upload only tests whether the driver takes
 * the data. Create leaves its context current on the calling thread, and the other methods make
 * their GL calls without binding it again, so they belong on that thread.
 */
#include "tests/support/MesaTextureDecoder.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace
{
constexpr const char* kVertexShader = "#version 300 es\n"
                                      "in vec2 position;\n"
                                      "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
// texelFetch: each fragment reads exactly its own texel, no filtering.
constexpr const char* kFragmentShader = "#version 300 es\n"
                                        "precision highp float;\n"
                                        "uniform highp sampler2D image;\n"
                                        "out vec4 colour;\n"
                                        "void main() { colour = texelFetch(image, ivec2(gl_FragCoord.xy), 0); }\n";

// Returns 0 when compilation fails; GL never uses 0 as a shader name, so Create can test for it.
GLuint CompileShader(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}
} // namespace

// The EGL and GL handles that live as long as the decoder. Textures and framebuffers are made and
// deleted within each call instead.
struct MesaTextureDecoder::State
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
};

std::unique_ptr<MesaTextureDecoder> MesaTextureDecoder::Create()
{
    // This is an extension entry point, so it is looked up at run time; without it Create gives
    // up.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return nullptr;
    auto state = std::make_unique<State>();
    state->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (state->display == EGL_NO_DISPLAY || eglInitialize(state->display, &major, &minor) != EGL_TRUE ||
        eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
        return nullptr;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (eglChooseConfig(state->display, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount < 1)
        return nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    state->context = eglCreateContext(state->display, config, EGL_NO_CONTEXT, contextAttributes);
    // The context is made current without any surface, so there is no default framebuffer to draw
    // to, and Decode has to bring its own.
    if (state->context == EGL_NO_CONTEXT ||
        eglMakeCurrent(state->display, EGL_NO_SURFACE, EGL_NO_SURFACE, state->context) != EGL_TRUE)
        return nullptr;

    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0)
        return nullptr;
    state->program = glCreateProgram();
    glAttachShader(state->program, vertex);
    glAttachShader(state->program, fragment);
    // An attribute binding takes effect only at link time, so it must come before glLinkProgram.
    // Decode relies on position being attribute 0.
    glBindAttribLocation(state->program, 0, "position");
    glLinkProgram(state->program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(state->program, GL_LINK_STATUS, &linked);
    if (!linked)
        return nullptr;

    // Four corners in strip order, whose two triangles cover the whole of clip space and so every
    // pixel of the viewport.
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &state->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, state->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    return std::unique_ptr<MesaTextureDecoder>(new MesaTextureDecoder(std::move(state)));
}

MesaTextureDecoder::MesaTextureDecoder(std::unique_ptr<State> state) : m_State(std::move(state)) {}

MesaTextureDecoder::~MesaTextureDecoder()
{
    // The buffer and program are deleted while their context is still current; after the release
    // these calls would have no context to act on.
    glDeleteBuffers(1, &m_State->vertexBuffer);
    glDeleteProgram(m_State->program);
    eglMakeCurrent(m_State->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_State->display, m_State->context);
}

bool MesaTextureDecoder::Upload(unsigned glFormat, int width, int height, const std::vector<std::uint8_t>& data)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, glFormat, width, height, 0, static_cast<GLsizei>(data.size()),
                           data.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    // Waits until the driver has finished its work on the texture before it is deleted.
    glFinish();
    glDeleteTextures(1, &texture);
    return ok;
}

std::vector<std::uint8_t> MesaTextureDecoder::Decode(unsigned glFormat, int width, int height,
                                                     const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> pixels;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps. Without this
    // setting the texture would be incomplete and texelFetch would not give its texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, glFormat, width, height, 0, static_cast<GLsizei>(data.size()),
                           data.data());
    // A format or data size that GL rejects ends here with an empty result, which is how callers
    // see failure.
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &texture);
        return pixels;
    }

    GLuint target = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &target);
    glBindRenderbuffer(GL_RENDERBUFFER, target);
    // Results are limited to 8 bits a channel: values outside 0 to 1 are clamped when they are
    // stored here.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glUseProgram(m_State->program);
        // The sampler's 0 is a texture unit, not a texture name; it matches the GL_TEXTURE0 unit
        // the texture is bound to next.
        glUniform1i(glGetUniformLocation(m_State->program, "image"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindBuffer(GL_ARRAY_BUFFER, m_State->vertexBuffer);
        glEnableVertexAttribArray(0);
        // With a buffer bound, the null pointer means offset 0 in it, and stride 0 means tightly
        // packed pairs of floats.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        // One fragment runs per pixel: the pixel at (2, 0) has gl_FragCoord (2.5, 0.5), which
        // truncates to texel (2, 0).
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Four bytes a pixel, so 5 by 3 needs 60. The cast comes first so that the product is
        // computed in size_t rather than int.
        pixels.resize(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reading starts at y 0, which was drawn from texel row 0, so the rows come out in the
        // texture's own order without a flip.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (glGetError() != GL_NO_ERROR)
            pixels.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &target);
    glDeleteTextures(1, &texture);
    return pixels;
}
