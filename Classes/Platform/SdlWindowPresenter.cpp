/*
 * Puts a finished renderbuffer into an SDL window through a GL context of its own that shares
 * objects with the owner's context. Create builds that context and settles once how pixels will be
 * copied: by framebuffer blit, or by a textured quad whose program and texture are then prepared.
 * Each present call attaches the renderbuffer to the presenter's framebuffer, copies it scaled to
 * the window's drawable size, swaps, and releases the context. The framebuffer, texture and
 * program names are used with this context current, so the destructor makes it current once more
 * before deleting them.
 */
#include "Classes/Platform/SdlWindowPresenter.h"

#include <cstdio>

namespace
{
// Maps clip space to texture space: a corner at -1 gives -1 * 0.5 + 0.5 = 0, and one at 1 gives 1.
const char* const kQuadVertexShader = "attribute vec2 position;\n"
                                      "varying vec2 texcoord;\n"
                                      "void main() {\n"
                                      "  texcoord = position * 0.5 + 0.5;\n"
                                      "  gl_Position = vec4(position, 0.0, 1.0);\n"
                                      "}\n";
const char* const kQuadFragmentShader = "precision mediump float;\n"
                                        "uniform sampler2D image;\n"
                                        "varying vec2 texcoord;\n"
                                        "void main() { gl_FragColor = texture2D(image, texcoord); }\n";
// Bottom left, bottom right, top left, top right: the order in which a triangle strip of four
// vertices covers the whole window.
const GLfloat kQuadCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLuint kPositionAttribute = 0;

// Returns 0 when compilation fails; GL never gives that value to a real shader, so callers can
// test for it.
GLuint CompileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0)
    {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Reads 3 from "OpenGL ES 3.2 ...". A missing or differently worded version string gives 0, which
// sends Create to the quad.
int VersionMajor()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    if (version == nullptr || std::sscanf(version, "OpenGL ES %d", &major) != 1)
        return 0;
    return major;
}
} // namespace

std::unique_ptr<SdlWindowPresenter> SdlWindowPresenter::Create(int api, SDL_GLContext owner, SDL_Window* helperWindow,
                                                               SDL_Window* window)
{
    // Sharing is with whichever context is current when the new one is created, so the owner's
    // must be current first.
    SDL_GL_MakeCurrent(helperWindow, owner);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, api);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // SDL's GL attributes stay set, so sharing is turned off again before anyone else creates a
    // context.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (context == nullptr)
        return nullptr;
    // SDL has made the new context current on the window, so the GL calls below reach it. The
    // presenter owns it from here, and a failed prepareQuad has it deleted by the destructor.
    std::unique_ptr<SdlWindowPresenter> presenter(new SdlWindowPresenter(context, helperWindow));
    // Blitting needs OpenGL ES 3 from both the API asked for and the driver.
    presenter->m_CanBlit = api >= 3 && VersionMajor() >= 3;
    glGenFramebuffers(1, &presenter->m_ReadFramebuffer);
    if (!presenter->m_CanBlit && !presenter->prepareQuad())
        return nullptr;
    return presenter;
}

SdlWindowPresenter::~SdlWindowPresenter()
{
    // The helper window stands in for the presented window, which may no longer exist.
    SDL_GL_MakeCurrent(m_HelperWindow, m_Context);
    glDeleteFramebuffers(1, &m_ReadFramebuffer);
    if (m_Texture != 0)
        glDeleteTextures(1, &m_Texture);
    if (m_Program != 0)
        glDeleteProgram(m_Program);
    SDL_GL_MakeCurrent(m_HelperWindow, nullptr);
    SDL_GL_DeleteContext(m_Context);
}

bool SdlWindowPresenter::prepareQuad()
{
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kQuadVertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kQuadFragmentShader);
    if (vertex == 0 || fragment == 0)
        return false;
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    // An attribute location takes effect only at the next link, so it is bound before
    // glLinkProgram.
    glBindAttribLocation(m_Program, kPositionAttribute, "position");
    glLinkProgram(m_Program);
    // The attached shaders are only marked for deletion here and live on until the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked == 0)
        return false;
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Only level 0 is ever filled, and the default minifying filter would expect mipmaps. Clamping
    // also lets OpenGL ES 2 sample sizes that aren't powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

bool SdlWindowPresenter::present(SDL_Window* window, GLuint renderbuffer, int width, int height, bool hasAlpha)
{
    if (SDL_GL_MakeCurrent(window, m_Context) != 0)
        return false;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);

    // This binds both the read and the draw target; the blit path then points only the draw target
    // at the window.
    glBindFramebuffer(GL_FRAMEBUFFER, m_ReadFramebuffer);
    // Attached again each time: the storage may have been given anew in the owner's context.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_MakeCurrent(window, nullptr);
        return false;
    }
    if (m_CanBlit)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    else
    {
        drawQuad(width, height, hasAlpha, windowWidth, windowHeight);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window);
    SDL_GL_MakeCurrent(window, nullptr);
    return true;
}

// Expects the framebuffer holding the renderbuffer to be bound on entry, because the texture copy
// reads from it. Only after that copy is the window's framebuffer bound for drawing.
void SdlWindowPresenter::drawQuad(int width, int height, bool hasAlpha, int windowWidth, int windowHeight)
{
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // The format follows the renderbuffer, since GL refuses to copy an alpha channel that the
    // source doesn't have.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, hasAlpha ? GL_RGBA : GL_RGB, 0, 0, width, height, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glUseProgram(m_Program);
    glUniform1i(glGetUniformLocation(m_Program, "image"), 0);
    glEnableVertexAttribArray(kPositionAttribute);
    // With no array buffer bound, the last argument is a plain memory address, so the corners are
    // read straight from kQuadCorners.
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, kQuadCorners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
