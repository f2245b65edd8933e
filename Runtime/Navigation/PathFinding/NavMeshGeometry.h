#pragma once

#include <cmath>
#include <cstdint>

// Geometry shared by the navigation mesh and its queries. Points are float[3]
// with y up; the 2D routines read only x and z of polygons given in the
// winding of the tile data. Every tolerance that decides inside, on an edge or
// parallel lives here.

inline void copyPoint(float* to, const float* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// std::fmin and std::fmax (a NaN gives way to the other value) without the
// call into the maths library they compile to.
inline float minNumber(float a, float b)
{
    return (a < b || b != b) ? a : b;
}

inline float maxNumber(float a, float b)
{
    return (a > b || b != b) ? a : b;
}

inline float length2D(float x, float z)
{
    return std::sqrt(x * x + z * z);
}

inline float length3(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

inline float distanceSquared(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

inline float distanceSquared2D(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

// The point of triangle abc nearest p, by its Voronoi regions.
void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c);
// The height of triangle abc under p (xz). False, with height untouched, when
// p lies outside by more than the barycentric tolerance of 0.0001.
bool heightInTriangle(const float* p, const float* a, const float* b, const float* c, float& height);
// Clips segment p0→p1 against a convex polygon. The four outputs are written
// in every case with the values reached so far.
bool clipSegmentByPolygon2D(const float* p0, const float* p1, const float* vertices, int count, float& tEnter,
                            float& tLeave, int& enterEdge, int& leaveEdge);
// Squared xz distance from p to segment s→e; t is the clamped parameter of the
// nearest point (0 for a segment of no length).
float pointSegmentDistanceSq2D(const float* p, const float* s, const float* e, float& t);
bool pointInConvexPolygon2D(const float* p, const float* vertices, int count);
// Per edge j→i (j starting at the last vertex): its squared distance to p in
// distances[j] and the parameter in t[j]. Answers whether p lies inside.
bool polygonEdgeDistances2D(const float* p, const float* vertices, int count, float* distances, float* t);
// Separating axes with a 0.0001 margin: polygons that only touch do not overlap.
bool convexPolygonsOverlap2D(const float* a, int countA, const float* b, int countB);
void projectPolygon2D(const float* axis, const float* vertices, int count, float& min, float& max);
// The side (0 to 7) of the tile box on which p lies, or 0xFF inside (or for an
// impossible code).
uint8_t sideOfPoint(const float* p, const float* boxMin, const float* boxMax);
