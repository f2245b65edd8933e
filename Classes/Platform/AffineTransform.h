#pragma once

// A 2D affine transform in the row-vector convention: a point (x, y) maps to
// (x*a + y*c + tx, x*b + y*d + ty). Entries are doubles so that quarter turns
// applied to sizes of a few thousand points come back as whole numbers.
struct AffineTransform
{
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static AffineTransform Identity() { return AffineTransform{}; }
    // Counter-clockwise rotation by angle radians (in a y-down view space: clockwise on screen).
    static AffineTransform Rotation(double angle);

    bool IsIdentity() const;
};

// first, then second.
AffineTransform ConcatTransforms(const AffineTransform& first, const AffineTransform& second);
// A singular transform is returned unchanged.
AffineTransform InvertTransform(const AffineTransform& transform);
