/*
 * Creates OpenGL ES contexts through EGL that are made current without any surface. createContext
 * takes the shared display, picks a config, creates the EGL context, wraps it and keeps it only if
 * the driver's version passes the check. The check needs the new context current, so the thread's
 * previous context is put back afterwards. The display is set up once, and the outcome is
 * remembered whether it worked or not.
 */
#include "Classes/Platform/HeadlessDisplayPlatform.h"

#include "Classes/Platform/GlesContext.h"

#include <EGL/eglext.h>

namespace
{
class HeadlessGlesContext final : public GlesContext
{
public:
    HeadlessGlesContext(int api, const GlesContext* share, EGLDisplay display, EGLContext context)
        : GlesContext(api, share), m_Display(display), m_Context(context)
    {
    }

    ~HeadlessGlesContext() override
    {
        // Has to happen here and not in the base destructor, where this class's overrides can no
        // longer be reached.
        releaseIfCurrent();
        eglDestroyContext(m_Display, m_Context);
    }

    EGLContext nativeContext() const { return m_Context; }
    bool verify() { return checkDriverVersion(); }

protected:
    bool makeCurrentNative() override
    {
        return eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context) == EGL_TRUE;
    }

    void releaseCurrentNative() override { eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

    bool presentDrawable(GLuint, GlesLayer&) override
    {
        // Nothing shows the frame: it stays in the renderbuffer for whoever reads it.
        glFlush();
        return true;
    }

private:
    EGLDisplay m_Display;
    EGLContext m_Context;
};
} // namespace

// The EGL display is the process's one surfaceless display, shared with every
// other user of it: terminating it here would end their contexts too.
HeadlessDisplayPlatform::~HeadlessDisplayPlatform() = default;

EGLDisplay HeadlessDisplayPlatform::display()
{
    if (m_Tried)
        return m_Display;
    // Set before the attempt, so a failure is remembered too: later calls answer EGL_NO_DISPLAY
    // without trying again.
    m_Tried = true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return m_Display;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE)
        return m_Display;
    m_Display = display;
    return m_Display;
}

std::unique_ptr<GlesContext> HeadlessDisplayPlatform::createContext(int api, GlesContext* share)
{
    EGLDisplay eglDisplay = display();
    if (eglDisplay == EGL_NO_DISPLAY || eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
        return nullptr;
    // A null share passes; a share of another GlesContext class has no EGL context to offer here,
    // so the request is refused.
    auto* shareContext = dynamic_cast<HeadlessGlesContext*>(share);
    if (share != nullptr && shareContext == nullptr)
        return nullptr;

    // Surfaceless configs only match when no window surface is asked for.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       api >= kGlesRenderingAPI3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The call can succeed with zero matches, so the count is tested as well.
    if (eglChooseConfig(eglDisplay, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount < 1)
        return nullptr;

    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context =
        eglCreateContext(eglDisplay, config, shareContext != nullptr ? shareContext->nativeContext() : EGL_NO_CONTEXT,
                         contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;

    // From here the wrapper owns the EGL context, and returning null below destroys it.
    auto result = std::make_unique<HeadlessGlesContext>(api, share, eglDisplay, context);
    GlesContext* previous = GlesContext::currentContext();
    const bool provides = GlesContext::setCurrentContext(result.get()) && result->verify();
    // Done before the result is judged, so a rejected context is not destroyed while current and
    // the caller's context survives both outcomes.
    GlesContext::setCurrentContext(previous);
    if (!provides)
        return nullptr;
    return result;
}

void* HeadlessDisplayPlatform::getProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
