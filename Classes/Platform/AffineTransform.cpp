/*
 * Builds, combines and inverts 2D affine transforms, with points taken as row vectors.
 */
#include "Classes/Platform/AffineTransform.h"

#include <cmath>

AffineTransform AffineTransform::Rotation(double angle)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // A quarter turn has b = 1 and c = -1, with a and d nearly 0, so the point (1, 0) lands on (0,
    // 1).
    return AffineTransform{cosine, sine, -sine, cosine, 0.0, 0.0};
}

bool AffineTransform::IsIdentity() const
{
    // The comparison is exact: a full turn from Rotation can keep a tiny sine and then does not
    // count as identity.
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && tx == 0.0 && ty == 0.0;
}

AffineTransform ConcatTransforms(const AffineTransform& first, const AffineTransform& second)
{
    AffineTransform result;
    result.a = first.a * second.a + first.b * second.c;
    result.b = first.a * second.b + first.b * second.d;
    result.c = first.c * second.a + first.d * second.c;
    result.d = first.c * second.b + first.d * second.d;
    // The first translation passes through the second transform: a shift by 10 followed by a
    // doubling gives tx = 20.
    result.tx = first.tx * second.a + first.ty * second.c + second.tx;
    result.ty = first.tx * second.b + first.ty * second.d + second.ty;
    return result;
}

AffineTransform InvertTransform(const AffineTransform& transform)
{
    const double determinant = transform.a * transform.d - transform.b * transform.c;
    if (determinant == 0.0)
        return transform;
    AffineTransform result;
    result.a = transform.d / determinant;
    result.b = -transform.b / determinant;
    result.c = -transform.c / determinant;
    result.d = transform.a / determinant;
    // Undoes the shift in the inverse's scale: doubling with tx = 10 has determinant 4 and gives
    // -20 / 4 = -5.
    result.tx = (transform.c * transform.ty - transform.d * transform.tx) / determinant;
    result.ty = (transform.b * transform.tx - transform.a * transform.ty) / determinant;
    return result;
}
