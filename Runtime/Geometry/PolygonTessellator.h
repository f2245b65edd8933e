#pragma once

#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <memory>

// Triangulates closed 2D contours under the non-zero winding rule, so that
// contours of opposite orientation cut holes into each other. The one place
// that knows which tessellator does the work.
class PolygonTessellator
{
public:
    PolygonTessellator();
    ~PolygonTessellator();
    PolygonTessellator(const PolygonTessellator&) = delete;
    PolygonTessellator& operator=(const PolygonTessellator&) = delete;

    void AddContour(const Vector2f* points, size_t count);
    // The triangles as corner positions, three per triangle, each
    // counter-clockwise for y growing upwards. False, with no corners, when
    // the contours cannot be tessellated.
    bool Tessellate(dynamic_array<Vector2f>& corners);

    // The contours and what the tessellator's callbacks collect; defined
    // beside them.
    struct State;

private:
    std::unique_ptr<State> m_State;
};
