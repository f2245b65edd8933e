#pragma once

#include <GLES3/gl3.h>

#include <utility>
#include <vector>

class GlesLayer;

// OpenGL ES rendering APIs a context can be asked for.
enum GlesRenderingAPI : int
{
    kGlesRenderingAPI2 = 2,
    kGlesRenderingAPI3 = 3,
};

// An OpenGL ES context with a current context per thread, renderbuffers that
// take their storage from a layer's drawable, and the presentation of such a
// renderbuffer. API() is the API that was asked for: a driver may hand out a
// newer context for an older request, and the shell then keeps to the older API.
class GlesContext
{
public:
    virtual ~GlesContext();
    GlesContext(const GlesContext&) = delete;
    GlesContext& operator=(const GlesContext&) = delete;

    int API() const { return m_API; }
    // Contexts of one share group see each other's textures and renderbuffers.
    const void* sharegroup() const { return m_ShareGroup; }

    // The calling thread's current context, or null.
    static GlesContext* currentContext();
    // Makes the context current on the calling thread (null: none); false when
    // the platform refused, in which case the current context stays as it was.
    static bool setCurrentContext(GlesContext* context);

    // Gives the renderbuffer bound to target the layer's drawable storage: the
    // layer's pixel size in its colour format. A null layer takes the storage
    // away again. The context must be current.
    bool renderbufferStorageFromDrawable(GLenum target, GlesLayer* layer);
    // Shows the bound renderbuffer's contents in its layer; false when the
    // renderbuffer has no drawable storage. The context must be current.
    bool presentRenderbuffer(GLenum target);

    // The major version of the OpenGL ES the driver gave this context.
    int driverVersionMajor() const { return m_DriverVersionMajor; }

protected:
    GlesContext(int api, const GlesContext* share);

    // Reads the current context's version; false when it is below API().
    bool checkDriverVersion();

    virtual bool makeCurrentNative() = 0;
    virtual void releaseCurrentNative() = 0;
    // Shows the renderbuffer's contents in the layer's window. Called with the context current.
    virtual bool presentDrawable(GLuint renderbuffer, GlesLayer& layer) = 0;

    // Subclasses call this first in their destructors, while the native context still exists.
    void releaseIfCurrent();

private:
    int m_API;
    const void* m_ShareGroup;
    int m_DriverVersionMajor = 0;
    // Renderbuffers that hold a layer's drawable storage.
    std::vector<std::pair<GLuint, GlesLayer*>> m_Drawables;
};
