#include "Classes/UI/OrientationHelpers.h"

#include "Classes/Platform/View.h"
#include "Classes/Platform/ViewController.h"

#include <cmath>
#include <numbers>

namespace
{
bool IsOrientation(int orientation)
{
    return orientation >= kEngineOrientationPortrait && orientation <= kEngineOrientationLandscapeLeft;
}
} // namespace

int ConvertToIosOrientation(int engineOrientation)
{
    return IsOrientation(engineOrientation) ? engineOrientation : kEngineOrientationPortrait;
}

int ConvertToEngineOrientation(int interfaceOrientation, int* mask)
{
    const int orientation = IsOrientation(interfaceOrientation) ? interfaceOrientation : kEngineOrientationPortrait;
    if (mask != nullptr)
        *mask = 1 << (orientation - 1);
    return orientation;
}

AffineTransform TransformForOrientation(int orientation)
{
    switch (orientation)
    {
    case kEngineOrientationPortraitUpsideDown:
        return AffineTransform::Rotation(std::numbers::pi);
    case kEngineOrientationLandscapeRight:
        return AffineTransform::Rotation(std::numbers::pi / 2.0);
    case kEngineOrientationLandscapeLeft:
        return AffineTransform::Rotation(-std::numbers::pi / 2.0);
    default:
        return AffineTransform::Identity();
    }
}

AffineTransform TransformBetweenOrientations(int from, int to)
{
    return ConcatTransforms(InvertTransform(TransformForOrientation(from)), TransformForOrientation(to));
}

void OrientView(const ViewController& controller, View& view, int targetOrientation)
{
    const int current = ConvertToEngineOrientation(controller.interfaceOrientation());
    // This platform's windows turn with the interface, so only the turn from
    // the interface's orientation to the target is applied.
    const AffineTransform transform = TransformBetweenOrientations(current, targetOrientation);
    const ViewSize size = view.bounds().size;
    const AffineTransform change = ConcatTransforms(InvertTransform(view.transform()), transform);
    view.setTransform(transform);
    const double width = std::fabs(size.width * change.a + size.height * change.c);
    const double height = std::fabs(size.width * change.b + size.height * change.d);
    view.setBounds(ViewRect{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}});
}
