/*
 * Tracks the GL context current on each thread and ties renderbuffers to the layers they are
 * presented on. setCurrentContext switches through the native hooks and then updates the thread's
 * pointer. renderbufferStorageFromDrawable sizes the bound renderbuffer from a layer and records
 * the pair in m_Drawables, where presentRenderbuffer looks it up, so storage must be set before
 * presenting.
 */
#include "Classes/Platform/GlesContext.h"

#include "Classes/Platform/GlesLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
thread_local GlesContext* t_CurrentContext = nullptr;

// "OpenGL ES 3.2 Mesa ..." or "OpenGL ES-CM 1.1"; 0 when unreadable.
int ParseVersionMajor(const char* version)
{
    if (version == nullptr)
        return 0;
    const char* prefix = "OpenGL ES";
    const char* at = std::strstr(version, prefix);
    if (at == nullptr)
        return 0;
    at += std::strlen(prefix);
    // Skips what stands between the prefix and the number, such as "-CM " in "OpenGL ES-CM 1.1";
    // the scan then stops at the dot and yields 1.
    while (*at != '\0' && (*at < '0' || *at > '9'))
        ++at;
    int major = 0;
    if (std::sscanf(at, "%d", &major) != 1)
        return 0;
    return major;
}
} // namespace

GlesContext::GlesContext(int api, const GlesContext* share)
    : m_API(api), m_ShareGroup(share != nullptr ? share->m_ShareGroup : this)
{
}

GlesContext::~GlesContext() = default;

GlesContext* GlesContext::currentContext()
{
    return t_CurrentContext;
}

bool GlesContext::setCurrentContext(GlesContext* context)
{
    // Also covers null when nothing is current, so the release below has a context to work on.
    if (context == t_CurrentContext)
        return true;
    if (context == nullptr)
    {
        t_CurrentContext->releaseCurrentNative();
        t_CurrentContext = nullptr;
        return true;
    }
    // The thread's pointer moves only after the native switch succeeds; on failure it keeps its
    // former value.
    if (!context->makeCurrentNative())
        return false;
    t_CurrentContext = context;
    return true;
}

void GlesContext::releaseIfCurrent()
{
    if (t_CurrentContext == this)
    {
        releaseCurrentNative();
        t_CurrentContext = nullptr;
    }
}

bool GlesContext::checkDriverVersion()
{
    m_DriverVersionMajor = ParseVersionMajor(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // An unreadable version counts as 0 and so fails for API 2 or 3.
    return m_DriverVersionMajor >= m_API;
}

bool GlesContext::renderbufferStorageFromDrawable(GLenum target, GlesLayer* layer)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0)
        return false;
    const GLuint renderbuffer = static_cast<GLuint>(bound);
    // Removing the old pair first keeps one layer per renderbuffer, and a detached one can no
    // longer be presented.
    std::erase_if(m_Drawables, [renderbuffer](const auto& entry) { return entry.first == renderbuffer; });

    if (layer == nullptr)
    {
        // A zero-sized storage gives the memory back; the name stays valid.
        glRenderbufferStorage(target, GL_RGBA4, 0, 0);
        return true;
    }
    const GLenum format = layer->colorFormat == kDrawableColorFormatRGB565 ? GL_RGB565 : GL_RGBA8;
    glRenderbufferStorage(target, format, layer->drawableWidth(), layer->drawableHeight());
    m_Drawables.emplace_back(renderbuffer, layer);
    return true;
}

bool GlesContext::presentRenderbuffer(GLenum target)
{
    (void)target;
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    auto it = std::find_if(m_Drawables.begin(), m_Drawables.end(),
                           [bound](const auto& entry) { return entry.first == static_cast<GLuint>(bound); });
    // Fails when no renderbuffer is bound or the bound one has no recorded layer.
    if (bound == 0 || it == m_Drawables.end())
        return false;
    if (!presentDrawable(it->first, *it->second))
        return false;
    // Reached only after a successful present, so the layer is not told of failed ones.
    it->second->notePresented();
    return true;
}
