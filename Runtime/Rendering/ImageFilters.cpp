#include "Runtime/Rendering/ImageFilters.h"

namespace
{
// Set at start-up (or in tests); main thread.
ImageFiltersFactory gFactory = nullptr;
} // namespace

ImageFiltersFactory SetImageFiltersFactory(ImageFiltersFactory factory)
{
    const ImageFiltersFactory previous = gFactory;
    gFactory = factory;
    return previous;
}

std::unique_ptr<ImageFilters> CreateImageFilters(Camera& camera)
{
    return gFactory != nullptr ? gFactory(camera) : nullptr;
}
