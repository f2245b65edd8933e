#pragma once

// Points, sizes and rectangles of the view layer, in points (two 32-bit floats each).
struct ViewPoint
{
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const ViewPoint&) const = default;
};

struct ViewSize
{
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ViewSize&) const = default;
};

struct ViewRect
{
    ViewPoint origin;
    ViewSize size;
    bool operator==(const ViewRect&) const = default;
};

inline ViewRect MakeViewRect(float x, float y, float width, float height)
{
    return ViewRect{{x, y}, {width, height}};
}
