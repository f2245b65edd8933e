// The renderer as the fuzz build sees it: there is none. The occlusion target
// gives its queries their planes directly and never asks for a camera's.
#include "Runtime/Rendering/Viewport.h"

#include <cstdlib>

void ExtractProjectionPlanes(const Matrix4x4f&, Plane*)
{
    std::abort();
}
