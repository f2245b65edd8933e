/*
 * Turns closed contours into a flat list of triangle corners with the GLU tessellator. AddContour
 * stores copies; Tessellate feeds them all to a fresh GLU object, whose callbacks receive the
 * State as their data pointer and append corners to the caller's array or mark a failure. The
 * contours stay stored afterwards, so a second Tessellate covers the old ones and those added
 * since.
 */
#include "Runtime/Geometry/PolygonTessellator.h"

#include <GL/glu.h>

#include <array>
#include <deque>
#include <vector>

struct PolygonTessellator::State
{
    // Coordinates handed to the tessellator must stay where they are until it
    // is done: deques never move their elements.
    std::vector<std::vector<std::array<GLdouble, 3>>> contours;
    std::deque<std::array<GLdouble, 3>> combined;
    // The caller's output array, set only while Tessellate runs; the vertex callback writes
    // through it.
    dynamic_array<Vector2f>* corners = nullptr;
    bool failed = false;
    GLdouble windingRule = GLU_TESS_WINDING_NONZERO;
};

namespace
{
struct Callbacks
{
    static void GLAPIENTRY Begin(GLenum type, void* data)
    {
        auto* state = static_cast<PolygonTessellator::State*>(data);
        if (type != GL_TRIANGLES)
            state->failed = true;
    }
    static void GLAPIENTRY Vertex(void* vertex, void* data)
    {
        auto* state = static_cast<PolygonTessellator::State*>(data);
        const GLdouble* coordinates = static_cast<const GLdouble*>(vertex);
        state->corners->push_back(Vector2f(static_cast<float>(coordinates[0]), static_cast<float>(coordinates[1])));
    }
    static void GLAPIENTRY Combine(GLdouble coordinates[3], void* [4], GLfloat[4], void** out, void* data)
    {
        auto* state = static_cast<PolygonTessellator::State*>(data);
        // GLU asks for a new vertex where contours cross. The pointer returned here comes back in
        // the vertex callback later, so the element has to live until the polygon has ended.
        state->combined.push_back({coordinates[0], coordinates[1], coordinates[2]});
        *out = state->combined.back().data();
    }
    // Empty but needed: once an edge flag callback is registered, GLU delivers separate triangles
    // only, no fans or strips. Begin and the grouping of corners by three depend on that.
    static void GLAPIENTRY EdgeFlag(GLboolean, void*) {}
    static void GLAPIENTRY Error(GLenum, void* data) { static_cast<PolygonTessellator::State*>(data)->failed = true; }
};

// GLU takes every callback as a function without parameters.
template <typename Function> _GLUfuncptr AsCallback(Function function)
{
    return reinterpret_cast<_GLUfuncptr>(reinterpret_cast<void (*)()>(function));
}
} // namespace

PolygonTessellator::PolygonTessellator(WindingRule rule) : m_State(std::make_unique<State>())
{
    m_State->windingRule = rule == WindingRule::kOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO;
}

PolygonTessellator::~PolygonTessellator() = default;

void PolygonTessellator::AddContour(const Vector2f* points, size_t count)
{
    std::vector<std::array<GLdouble, 3>> contour(count);
    for (size_t i = 0; i < count; ++i)
        contour[i] = {points[i].x, points[i].y, 0.0};
    m_State->contours.push_back(std::move(contour));
}

bool PolygonTessellator::Tessellate(dynamic_array<Vector2f>& corners)
{
    corners.clear();
    GLUtesselator* tessellator = gluNewTess();
    if (!tessellator)
        return false;
    State& state = *m_State;
    state.corners = &corners;
    state.failed = false;
    state.combined.clear();

    gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, AsCallback(&Callbacks::Begin));
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, AsCallback(&Callbacks::Vertex));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, AsCallback(&Callbacks::Combine));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, AsCallback(&Callbacks::EdgeFlag));
    gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, AsCallback(&Callbacks::Error));
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, state.windingRule);
    // Seen from +z every triangle then turns counter-clockwise, whatever the
    // contours' orientation.
    gluTessNormal(tessellator, 0.0, 0.0, 1.0);

    gluTessBeginPolygon(tessellator, &state);
    for (std::vector<std::array<GLdouble, 3>>& contour : state.contours)
    {
        gluTessBeginContour(tessellator);
        // The same pointer goes in twice, as the position to read and as the vertex data that the
        // vertex callback gets back.
        for (std::array<GLdouble, 3>& point : contour)
            gluTessVertex(tessellator, point.data(), point.data());
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    gluDeleteTess(tessellator);

    state.corners = nullptr;
    state.combined.clear();
    // A partial triangle makes the whole result useless: 7 corners would be two triangles and a
    // stray point, so the output is emptied and the call fails.
    if (state.failed || corners.size() % 3 != 0)
    {
        corners.clear();
        return false;
    }
    return true;
}
