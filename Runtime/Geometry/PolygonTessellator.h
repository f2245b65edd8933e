#pragma once

#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <memory>

// Triangulates closed 2D contours, by default under the non-zero winding
// rule, so that contours of opposite orientation cut holes into each other;
// under the odd rule every overlap of two contours is a hole, whatever their
// orientation. The one place that knows which tessellator does the work.
class PolygonTessellator
{
public:
    enum class WindingRule
    {
        kNonZero,
        kOdd,
    };

    explicit PolygonTessellator(WindingRule rule = WindingRule::kNonZero);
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
