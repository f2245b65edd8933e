/*
 * Asks the driver whether it can render to a colour format by attaching a small texture of that
 * format, with a depth buffer, to a scratch framebuffer and reading the completeness status. The
 * constructor leaves that framebuffer bound and Probe attaches to whatever is bound, so no other
 * framebuffer may be bound between construction and the last probe. Successive probes re-specify
 * the same texture.
 */
#include "Runtime/graphics/gles/RenderTextureFormatProbe.h"

#include "Runtime/graphics/gles/GLESCallTable.h"

namespace
{
constexpr GLsizei kProbeSize = 8;
} // namespace

FormatProbeFramebuffer::FormatProbeFramebuffer()
{
    GLESCallTable& gl = GLES();
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_PreviousFramebuffer);
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING, &m_PreviousRenderbuffer);
    gl.GenFramebuffers(1, &m_Framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    gl.GenRenderbuffers(1, &m_Depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kProbeSize, kProbeSize);
    gl.GenTextures(1, &m_Texture);
}

bool FormatProbeFramebuffer::Probe(GLint internalFormat, GLenum format, GLenum type)
{
    GLESCallTable& gl = GLES();
    gl.BindTexture(GL_TEXTURE_2D, m_Texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, kProbeSize, kProbeSize, 0, format, type, nullptr);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // The active unit's 2D binding ends at 0, not at what the caller had there.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

FormatProbeFramebuffer::~FormatProbeFramebuffer()
{
    GLESCallTable& gl = GLES();
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    // Rebinding comes before the delete, because GL resets the binding to 0 when the bound
    // framebuffer is deleted.
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_PreviousFramebuffer));
    gl.DeleteFramebuffers(1, &m_Framebuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_PreviousRenderbuffer));
    gl.DeleteRenderbuffers(1, &m_Depth);
    gl.DeleteTextures(1, &m_Texture);
}
