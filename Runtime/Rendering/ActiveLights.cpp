#include "Runtime/Rendering/ActiveLights.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/foundation/geometry/FrustumGeometry.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/geometry/PolygonClipping.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace
{
Vector3f MinOf(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3f MaxOf(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

struct EyePlane
{
    Vector3f normal;
    float distance;
    float Depth(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

float LightImportanceForMain(const Light& light)
{
    const ColorRGBAf& c = light.m_Color;
    float importance = light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.m_Shadows.m_Type != 0)
        importance *= 16.0f;
    if (light.m_RenderMode == Light::kRenderNotImportant)
        importance = 0.0f;
    return importance;
}

int LightmappingForRender(const Light& light)
{
    if (light.m_Type == Light::kArea)
        return Light::kLightmappingBakedOnly;
    return light.m_ActuallyLightmapped ? light.m_Lightmapping : 0;
}

void FillCommon(const Light& light, ActiveLight& out)
{
    out.lightmappingForRender = LightmappingForRender(light);
    out.cullingMask = light.m_CullingMask.m_Bits;
    out.hasCookie = light.HasCookie();
    out.lightRenderMode = light.m_RenderMode;
    out.lightType = light.m_Type;
}

// What each local light's record of a pass is measured against, taken from
// the inputs once: the record's stores might, for all the compiler knows,
// change the inputs, so that each record would load and scale them again.
struct LocalRecordLimits
{
    EyePlane eye;
    // Within the near clip (times 1.001) a volume intersects the near plane;
    // beyond the far clip (times 0.999), the far plane.
    float nearLimit;
    float farLimit;
    float farClip;
    float shadowDistance;
    bool shadowsPossible;
    // Shadows possible and the shadow cull sphere in use.
    bool shadowSphere;

    explicit LocalRecordLimits(const LightCullInputs& inputs)
        : eye{inputs.viewDirection, -Dot(inputs.viewDirection, inputs.eyePosition)},
          nearLimit(inputs.nearClip * 1.001f), farLimit(inputs.farClip * 0.999f), farClip(inputs.farClip),
          shadowDistance(inputs.shadowDistance), shadowsPossible(inputs.shadowDistance > inputs.nearClip),
          shadowSphere(shadowsPossible && inputs.useShadowCullSphere)
    {
    }
};

// Appends the light's record, filled in place in a slot left unset: every
// field is written here once, where a fresh record's defaults would be
// stored first and then overwritten. Inlined into both of culling's record
// loops: as a call, its register saves and restores and the reloads of what
// it reads were a fifth of its instructions. kPointLight says the light is a
// point light: a pass with no spot lights leaves out the spot light's path,
// whose registers would otherwise push the record's values to the stack.
template <bool kPointLight>
[[gnu::always_inline]] inline void AddActiveLocalLight(const LightCullInputs& inputs, const LocalRecordLimits& limits,
                                                       Light& light, const Vector4f& sphere, const Rectf& rect,
                                                       bool hasRect, float fade, std::vector<ActiveLight>& records)
{
    const EyePlane& eye = limits.eye;
    ActiveLight& out = records.emplace_back(ActiveLight::EveryFieldSetByMaker{});
    out.light = &light;
    out.shadowedLight = nullptr;
    out.hasScreenRect = hasRect;
    out.screenRect = rect;
    out.visibilityFade = fade;
    out.isOffscreen = !hasRect;
    FillCommon(light, out);

    const Vector3f centre(sphere.x, sphere.y, sphere.z);
    const float c = eye.Depth(centre);
    const float r = sphere.w;
    float nearest;
    if (!kPointLight && light.m_Type == Light::kSpot)
    {
        Vector3f points[5];
        CalculateSpotPyramidPoints(light.m_Range, light.GetSpotCotangent(), light.GetLightToWorldMatrix(), points);
        float nearestPoint = eye.Depth(points[0]);
        float farthest = nearestPoint;
        MinMaxAABB box;
        for (const Vector3f& p : points)
        {
            const float depth = eye.Depth(p);
            nearestPoint = std::min(nearestPoint, depth);
            farthest = std::max(farthest, depth);
            box.m_Min = MinOf(box.m_Min, p);
            box.m_Max = MaxOf(box.m_Max, p);
        }
        nearest = std::max(nearestPoint, c - r);
        out.intersectsNear = nearestPoint <= limits.nearLimit;
        out.intersectsFar = limits.farLimit <= farthest;
        if (nearest > limits.farClip)
        {
            out.hasScreenRect = false;
            out.screenRect = Rectf(0, 0, 0, 0);
        }
        out.bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    else
    {
        nearest = c - r;
        out.intersectsNear = c - 1.27f * r <= limits.nearLimit;
        out.intersectsFar = limits.farLimit <= c + 1.27f * r;
        out.bounds = AABB(centre, Vector3f(r, r, r));
    }

    if (nearest >= limits.shadowDistance)
        out.shadowsVisible = false;
    else
    {
        out.shadowsVisible = limits.shadowsPossible;
        if (limits.shadowSphere)
        {
            const float reach = r + inputs.shadowCullRadius;
            if (SqrMagnitude(centre - inputs.shadowCullCenter) > reach * reach)
                out.shadowsVisible = false;
            else if (inputs.isObjectWithinShadowRange != nullptr &&
                     !inputs.isObjectWithinShadowRange(out.bounds, inputs.shadowContext))
                out.shadowsVisible = false;
        }
    }
    if (out.lightmappingForRender == Light::kLightmappingAuto && !out.shadowsVisible)
    {
        out.hasScreenRect = false;
        out.screenRect = Rectf(0, 0, 0, 0);
    }
}
} // namespace

void AddActiveDirectionalLight(Light& light, ActiveLight& out)
{
    out = ActiveLight();
    out.light = &light;
    out.shadowsVisible = true;
    out.hasScreenRect = true;
    out.screenRect = Rectf(0, 0, 1, 1);
    const float inf = std::numeric_limits<float>::infinity();
    out.bounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
    FillCommon(light, out);
    out.isOffscreen = false;
    out.visibilityFade = 1.0f;
}

namespace
{
// The clipped, projected x and y bounds of a box, grown point by point as
// CalculateClippedProjectedBounds grows its bounds (|w| within kMinDivideW
// gives the zero point), and kept within [-1, 1] the same way.
struct ScreenBounds
{
    float minX = std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();

    void Add(float x, float y, float w)
    {
        float sx = 0.0f, sy = 0.0f;
        if (std::fabs(w) > kMinDivideW)
        {
            const float invW = 1.0f / w;
            sx = x * invW;
            sy = y * invW;
        }
        AddScreenPoint(sx, sy);
    }

    void AddScreenPoint(float sx, float sy)
    {
        minX = sx < minX ? sx : minX;
        minY = sy < minY ? sy : minY;
        maxX = sx > maxX ? sx : maxX;
        maxY = sy > maxY ? sy : maxY;
    }

    void ClampToView()
    {
        minX = minX < -1.0f ? -1.0f : minX;
        minY = minY < -1.0f ? -1.0f : minY;
        maxX = maxX > 1.0f ? 1.0f : maxX;
        maxY = maxY > 1.0f ? 1.0f : maxY;
    }
};

// The box's corners, numbered as its faces name them: which of lo (0) and
// hi (1) each takes on each axis.
constexpr float kCornerIsHighX[8] = {0, 1, 1, 0, 0, 1, 1, 0};
constexpr float kCornerIsHighY[8] = {0, 0, 1, 1, 0, 0, 1, 1};
constexpr float kCornerIsHighZ[8] = {0, 0, 0, 0, 1, 1, 1, 1};
// The box's faces, each wound outward.
constexpr int kBoxFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};

// One edge of a face, from corner to corner, and the axis it runs along.
struct BoxEdge
{
    int from, to, axis;
};

constexpr int EdgeAxis(int from, int to)
{
    return kCornerIsHighX[from] != kCornerIsHighX[to] ? 0 : kCornerIsHighY[from] != kCornerIsHighY[to] ? 1 : 2;
}

// Each face's edges in its winding, worked out once for the face walk.
constexpr std::array<std::array<BoxEdge, 4>, 6> kFaceEdges = []
{
    std::array<std::array<BoxEdge, 4>, 6> edges{};
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k)
        {
            const int from = kBoxFaces[f][k], to = kBoxFaces[f][(k + 1) % 4];
            edges[size_t(f)][size_t(k)] = BoxEdge{from, to, EdgeAxis(from, to)};
        }
    return edges;
}();

// The four edges along each axis, each from its low corner to its high one.
constexpr BoxEdge kAxisEdges[3][4] = {
    {{0, 1, 0}, {3, 2, 0}, {4, 5, 0}, {7, 6, 0}},
    {{0, 3, 1}, {1, 2, 1}, {4, 7, 1}, {5, 6, 1}},
    {{0, 4, 2}, {1, 5, 2}, {2, 6, 2}, {3, 7, 2}},
};

constexpr bool AxisEdgesRunAlongTheirAxes()
{
    const float* const isHigh[3] = {kCornerIsHighX, kCornerIsHighY, kCornerIsHighZ};
    int froms = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (const BoxEdge& edge : kAxisEdges[axis])
        {
            if (edge.axis != axis || EdgeAxis(edge.from, edge.to) != axis || isHigh[axis][edge.from] != 0 ||
                isHigh[axis][edge.to] == 0 || isHigh[(axis + 1) % 3][edge.from] != isHigh[(axis + 1) % 3][edge.to] ||
                isHigh[(axis + 2) % 3][edge.from] != isHigh[(axis + 2) % 3][edge.to])
                return false;
            froms |= 1 << (8 * axis + edge.from);
        }
    // Each axis's edges start at four corners, all different.
    return std::popcount(unsigned(froms)) == 12;
}
static_assert(AxisEdgesRunAlongTheirAxes());

// For each set of corners behind the plane (a bit per corner), the axes (a
// bit per axis) along which an edge has its corners on either side.
constexpr std::array<std::uint8_t, 256> kAxesCrossed = []
{
    std::array<std::uint8_t, 256> crossed{};
    for (int outside = 0; outside < 256; ++outside)
        for (int axis = 0; axis < 3; ++axis)
            for (const BoxEdge& edge : kAxisEdges[axis])
                if (((outside >> edge.from) & 1) != ((outside >> edge.to) & 1))
                    crossed[size_t(outside)] = std::uint8_t(crossed[size_t(outside)] | 1 << axis);
    return crossed;
}();

// Every edge of the box is walked once each way by the faces, so the face
// walk's crossings are those of the twelve edges, each taken from either end.
constexpr bool EveryEdgeWalkedOnceEachWay()
{
    int walks[8][8] = {};
    for (const auto& face : kFaceEdges)
        for (const BoxEdge& edge : face)
            ++walks[edge.from][edge.to];
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
        {
            const int axesApart = int(kCornerIsHighX[i] != kCornerIsHighX[j]) +
                                  int(kCornerIsHighY[i] != kCornerIsHighY[j]) +
                                  int(kCornerIsHighZ[i] != kCornerIsHighZ[j]);
            if (walks[i][j] != (axesApart == 1 ? 1 : 0))
                return false;
        }
    return true;
}
static_assert(EveryEdgeWalkedOnceEachWay());

// Screen bounds four points at a time, each lane grown as AddScreenPoint
// grows a bound: a NaN leaves it as it was (the minimum and maximum keep
// their second operand then), so a lane set to all bits adds nothing.
struct LaneBounds
{
    __m128 minX = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 minY = minX;
    __m128 maxX = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    __m128 maxY = maxX;

    void Add(__m128 x, __m128 y)
    {
        AddX(x);
        AddY(y);
    }

    void AddX(__m128 x)
    {
        minX = _mm_min_ps(x, minX);
        maxX = _mm_max_ps(x, maxX);
    }

    void AddY(__m128 y)
    {
        minY = _mm_min_ps(y, minY);
        maxY = _mm_max_ps(y, maxY);
    }

    ScreenBounds Folded() const
    {
        ScreenBounds b;
        b.minX = LowestLane(minX);
        b.minY = LowestLane(minY);
        b.maxX = HighestLane(maxX);
        b.maxY = HighestLane(maxY);
        return b;
    }

    static float LowestLane(__m128 v)
    {
        v = _mm_min_ps(v, _mm_movehl_ps(v, v));
        return _mm_cvtss_f32(_mm_min_ss(v, _mm_shuffle_ps(v, v, 1)));
    }

    static float HighestLane(__m128 v)
    {
        v = _mm_max_ps(v, _mm_movehl_ps(v, v));
        return _mm_cvtss_f32(_mm_max_ss(v, _mm_shuffle_ps(v, v, 1)));
    }
};

// A bound taken in another order than the face walk's has the same bits
// unless it is a zero (+0 and -0 tie).
bool HasZeroBound(const ScreenBounds& b)
{
    return b.minX == 0.0f || b.minY == 0.0f || b.maxX == 0.0f || b.maxY == 0.0f;
}

// The corners in the order the faces first visit them when none is clipped
// (faces {0,1,2,3} then {4,7,6,5}, each from its second vertex).
constexpr int kFirstVisits[8] = {1, 2, 3, 0, 7, 6, 5, 4};

// What every point light's box in a pass is projected and clipped by, each
// value in all four lanes: the matrix's rows 0, 1 and 3 (x, y and w), and the
// clip plane; with the matrix and the plane themselves. Made once a pass, so
// that no box broadcasts them again.
struct BoxProjectionLanes
{
    const Matrix4x4f& matrix;
    const Plane& clip;
    __m128 rows[3][4];
    __m128 normal[3];
    __m128 distance;
    // The constants of the divides and tests, read from here as well: made
    // where they are used, each was loaded and broadcast again at every use
    // once the registers ran short.
    __m128 one = _mm_set1_ps(1.0f);
    __m128 signBit = _mm_set1_ps(-0.0f);
    __m128 minDivideW = _mm_set1_ps(kMinDivideW);
    __m128 parallelEpsilon = _mm_set1_ps(kParallelSegmentEpsilon);
    // Whether the plane's normal is finite, which each box's clipping asks.
    bool clipNormalFinite;

    BoxProjectionLanes(const Matrix4x4f& worldToClip, const Plane& clipPlane)
        : matrix(worldToClip), clip(clipPlane), normal{_mm_set1_ps(clipPlane.normal.x), _mm_set1_ps(clipPlane.normal.y),
                                                       _mm_set1_ps(clipPlane.normal.z)},
          distance(_mm_set1_ps(clipPlane.distance)),
          clipNormalFinite(std::isfinite(clipPlane.normal.x) && std::isfinite(clipPlane.normal.y) &&
                           std::isfinite(clipPlane.normal.z))
    {
        const int matrixRows[3] = {0, 1, 3};
        for (int r = 0; r < 3; ++r)
            for (int column = 0; column < 4; ++column)
                rows[r][column] = _mm_set1_ps(worldToClip.Get(matrixRows[r], column));
    }
};

// The screen bounds of a point light's box clipped by the plane, the same to
// the bit as CalculateClippedProjectedBounds over the box's six faces: the
// points reach the bounds in the order the face walk emits them (each face's
// crossings and kept corners, from its second vertex), and each point is
// projected with the same products and sums in the same order. What the walk
// does per point is shared here instead: a corner's side of the plane, its
// projection and its divide are computed once, over all eight corners at a
// time, where the walk recomputes them for each of its three faces. A point
// that reaches the bounds again cannot move them (each bound only takes a
// value strictly beyond it), so a corner is added on its first visit only.
// And a bound takes the same bits in any order unless it is a zero, so the
// points are taken four at a time, and in the walk's order only then (or
// for a box or plane that is not finite). Only x and y are taken: the
// rectangle needs no depth.
class ClippedBoxProjection
{
public:
    ClippedBoxProjection(const Vector3f& lo, const Vector3f& hi, const BoxProjectionLanes& lanes)
        : m_Clip(lanes.clip), m_Matrix(lanes.matrix), m_Lanes(lanes)
    {
        for (int c = 0; c < 8; ++c)
        {
            m_X[c] = kCornerIsHighX[c] != 0.0f ? hi.x : lo.x;
            m_Y[c] = kCornerIsHighY[c] != 0.0f ? hi.y : lo.y;
            m_Z[c] = kCornerIsHighZ[c] != 0.0f ? hi.z : lo.z;
        }
        float clipX[8], clipY[8], clipW[8];
        ProjectCorners(lanes.rows[0], clipX);
        ProjectCorners(lanes.rows[1], clipY);
        ProjectCorners(lanes.rows[2], clipW);
        for (int c = 0; c < 8; ++c)
        {
            // As ScreenBounds::Add divides: |w| within kMinDivideW gives the
            // zero point (+0, all bits clear). Both quotients are taken whatever
            // w is and masked to zero, the form the vectorizer takes.
            const float invW = 1.0f / clipW[c];
            const std::uint32_t keep = std::fabs(clipW[c]) > kMinDivideW ? ~0u : 0u;
            m_ScreenX[c] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(clipX[c] * invW) & keep);
            m_ScreenY[c] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(clipY[c] * invW) & keep);
        }
        for (int first : {0, 4})
        {
            __m128 corners[3];
            CornerLanes(first, corners);
            const __m128 dots = NormalDots(corners);
            _mm_storeu_ps(m_NormalDot + first, dots);
            // As m_NormalDot[c] + m_Clip.distance < 0 for each corner.
            const __m128 outside = _mm_cmplt_ps(_mm_add_ps(dots, lanes.distance), _mm_setzero_ps());
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m_Outside + first),
                             _mm_and_si128(_mm_castps_si128(outside), _mm_set1_epi32(1)));
            m_OutsideMask |= _mm_movemask_ps(outside) << first;
        }
        for (int c = 0; c < 8; ++c)
            m_OutsideCount += m_Outside[c];
    }

    ScreenBounds Bounds() const
    {
        ScreenBounds bounds;
        if (m_OutsideCount == 0)
            AddAllCorners(bounds);
        else if (m_OutsideCount < 8)
        {
            const bool finite = m_Lanes.clipNormalFinite && std::isfinite(m_X[0]) && std::isfinite(m_X[1]) &&
                                std::isfinite(m_Y[0]) && std::isfinite(m_Y[2]) && std::isfinite(m_Z[0]) &&
                                std::isfinite(m_Z[4]);
            if (!finite || !AddClippedInAnyOrder(bounds))
            {
                bool added[8] = {};
                for (const auto& face : kFaceEdges)
                    AddClippedFace(face, finite, added, bounds);
            }
        }
        bounds.ClampToView();
        return bounds;
    }

private:
    // One row of the matrix over the eight corners, four at a time, summed
    // as a matrix multiplying a point sums it.
    void ProjectCorners(const __m128 (&row)[4], float (&out)[8]) const
    {
        for (int first : {0, 4})
        {
            __m128 corners[3];
            CornerLanes(first, corners);
            _mm_storeu_ps(out + first, ProjectRow(row, corners));
        }
    }

    // Corners first to first + 3, one to a lane.
    void CornerLanes(int first, __m128 (&out)[3]) const
    {
        out[0] = _mm_loadu_ps(m_X + first);
        out[1] = _mm_loadu_ps(m_Y + first);
        out[2] = _mm_loadu_ps(m_Z + first);
    }

    void AddCorner(int c, ScreenBounds& bounds) const { bounds.AddScreenPoint(m_ScreenX[c], m_ScreenY[c]); }

    // The corners in the order of their first visits: the bounds are taken
    // over all eight corners at a time, and in that order only when one comes
    // out zero.
    void AddAllCorners(ScreenBounds& bounds) const
    {
        const ScreenBounds unordered = CornerBoundsInAnyOrder();
        if (HasZeroBound(unordered))
        {
            for (int c : kFirstVisits)
                AddCorner(c, bounds);
        }
        else
            bounds = unordered;
    }

    ScreenBounds CornerBoundsInAnyOrder() const
    {
        LaneBounds lanes;
        lanes.Add(_mm_loadu_ps(m_ScreenX), _mm_loadu_ps(m_ScreenY));
        lanes.Add(_mm_loadu_ps(m_ScreenX + 4), _mm_loadu_ps(m_ScreenY + 4));
        return lanes.Folded();
    }

    // The face walk's points, the kept corners and the crossings, in any
    // order, four at a time; false, leaving the bounds as they were, when a
    // bound comes out zero. For finite corners and normal: each crossing is
    // EdgeCrossing's, to the bit, and projected and divided as AddPoint does.
    // Kept out of line: inlined into the corners' set-up, it shares their
    // registers and takes about 60 more instructions a box.
    [[gnu::noinline]] bool AddClippedInAnyOrder(ScreenBounds& bounds) const
    {
        LaneBounds lanes;
        for (int first : {0, 4})
        {
            const __m128 outside = _mm_castsi128_ps(_mm_cmpgt_epi32(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_Outside + first)), _mm_setzero_si128()));
            lanes.Add(_mm_or_ps(_mm_loadu_ps(m_ScreenX + first), outside),
                      _mm_or_ps(_mm_loadu_ps(m_ScreenY + first), outside));
        }
        AddAxisCrossings<0>(lanes);
        AddAxisCrossings<1>(lanes);
        AddAxisCrossings<2>(lanes);
        const ScreenBounds unordered = lanes.Folded();
        if (HasZeroBound(unordered))
            return false;
        bounds = unordered;
        return true;
    }

    // The four edges along the axis, one to a lane, each crossed from its low
    // end and from its high end. The lanes take the other two axes' low and
    // high coordinates in their four pairs; an axis none of whose edges has
    // its ends on either side of the plane adds nothing, which the corners'
    // sides tell before any lane is made (the lanes' ends are those corners,
    // their dot products summed alike). The axis is a constant, so that the
    // lanes' coordinates stay in registers.
    template <int axis> void AddAxisCrossings(LaneBounds& lanes) const
    {
        if (!HasEdgeAcrossAlong(axis))
            return;
        constexpr int a = (axis + 1) % 3, b = (axis + 2) % 3;
        __m128 low[3], high[3];
        low[a] = high[a] = _mm_setr_ps(Low(a), High(a), Low(a), High(a));
        low[b] = high[b] = _mm_setr_ps(Low(b), Low(b), High(b), High(b));
        low[axis] = _mm_set1_ps(Low(axis));
        high[axis] = _mm_set1_ps(High(axis));
        const __m128 lowDot = NormalDots(low), highDot = NormalDots(high);
        const __m128 zero = _mm_setzero_ps();
        const __m128 distance = m_Lanes.distance;
        const __m128 sidesDiffer = _mm_xor_ps(_mm_cmplt_ps(_mm_add_ps(lowDot, distance), zero),
                                              _mm_cmplt_ps(_mm_add_ps(highDot, distance), zero));
        AddCrossings(low, high, lowDot, sidesDiffer, axis, lanes);
        AddCrossings(high, low, highDot, sidesDiffer, axis, lanes);
    }

    // Whether one of the four edges along the axis has its corners on either
    // side of the plane.
    bool HasEdgeAcrossAlong(int axis) const { return ((kAxesCrossed[m_OutsideMask] >> axis) & 1) != 0; }

    // Each lane's dot product with the clip plane's normal, summed as the
    // corners' are.
    __m128 NormalDots(const __m128 (&p)[3]) const
    {
        const __m128(&n)[3] = m_Lanes.normal;
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(n[0], p[0]), _mm_mul_ps(n[1], p[1])), _mm_mul_ps(n[2], p[2]));
    }

    // EdgeCrossing for four edges along the axis, from the lanes of from to
    // those of to, each crossing added where the ends lie on either side.
    void AddCrossings(const __m128 (&from)[3], const __m128 (&to)[3], __m128 fromDot, __m128 sidesDiffer, int axis,
                      LaneBounds& lanes) const
    {
        const __m128 zero = _mm_setzero_ps();
        const __m128 distance = m_Lanes.distance;
        __m128 s[3], point[3];
        for (int k = 0; k < 3; ++k)
            s[k] = _mm_sub_ps(to[k], from[k]);
        const __m128 den = _mm_mul_ps(m_Lanes.normal[axis], s[axis]);
        const __m128 t = _mm_div_ps(_mm_sub_ps(_mm_xor_ps(fromDot, m_Lanes.signBit), distance), den);
        const __m128 absDen = _mm_andnot_ps(m_Lanes.signBit, den);
        const __m128 rejected = _mm_or_ps(_mm_cmplt_ps(absDen, m_Lanes.parallelEpsilon),
                                          _mm_or_ps(_mm_cmplt_ps(t, zero), _mm_cmpgt_ps(t, m_Lanes.one)));
        const __m128 missed = _mm_or_ps(rejected, _mm_cmpeq_ps(sidesDiffer, zero));
        for (int k = 0; k < 3; ++k)
            point[k] = _mm_add_ps(from[k], _mm_mul_ps(s[k], t));
        const __m128 x = ProjectRow(m_Lanes.rows[0], point), y = ProjectRow(m_Lanes.rows[1], point);
        const __m128 w = ProjectRow(m_Lanes.rows[2], point);
        const __m128 invW = _mm_div_ps(m_Lanes.one, w);
        const __m128 keep = _mm_cmpgt_ps(_mm_andnot_ps(m_Lanes.signBit, w), m_Lanes.minDivideW);
        lanes.Add(_mm_or_ps(_mm_and_ps(_mm_mul_ps(x, invW), keep), missed),
                  _mm_or_ps(_mm_and_ps(_mm_mul_ps(y, invW), keep), missed));
    }

    // One row of the matrix times each lane's point, summed as AddPoint sums it.
    static __m128 ProjectRow(const __m128 (&row)[4], const __m128 (&p)[3])
    {
        const __m128 byX = _mm_mul_ps(row[0], p[0]);
        const __m128 byY = _mm_mul_ps(row[1], p[1]);
        const __m128 byZ = _mm_mul_ps(row[2], p[2]);
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(byX, byY), byZ), row[3]);
    }

    Vector3f Corner(int c) const { return Vector3f(m_X[c], m_Y[c], m_Z[c]); }

    // The box's low and high coordinate on the axis: its corners 0 and 6.
    float Low(int axis) const { return Corner(0)[axis]; }
    float High(int axis) const { return Corner(6)[axis]; }

    // The points ClipPolygonAgainstPlane emits for the face, in its order,
    // less the corners an earlier face already added.
    void AddClippedFace(const std::array<BoxEdge, 4>& face, bool finite, bool (&added)[8], ScreenBounds& bounds) const
    {
        for (const BoxEdge& edge : face)
        {
            const int i = edge.from, j = edge.to;
            if (m_Outside[i] && m_Outside[j])
                continue;
            Vector3f crossing;
            if (m_Outside[i] != m_Outside[j] &&
                (finite ? EdgeCrossing(edge, crossing) : IntersectSegmentPlane(Corner(i), Corner(j), m_Clip, crossing)))
                AddPoint(crossing, bounds);
            if (!m_Outside[j] && !added[j])
            {
                AddCorner(j, bounds);
                added[j] = true;
            }
        }
    }

    // IntersectSegmentPlane along the edge from its first corner, to the bit, for finite
    // corners and normal. A box edge runs along one axis, so the segment's
    // other two components are +0: the normal's dot product with it is the
    // one product plus signed zeros, which leave it as it is (a zero sum
    // stays under the parallel limit either way). And the corner's dot
    // product with the normal is the one its distance was taken from.
    bool EdgeCrossing(const BoxEdge& edge, Vector3f& point) const
    {
        const Vector3f p0 = Corner(edge.from);
        const Vector3f s = Corner(edge.to) - p0;
        const float den = m_Clip.normal[edge.axis] * s[edge.axis];
        if (std::fabs(den) < kParallelSegmentEpsilon)
            return false;
        const float t = (-m_NormalDot[edge.from] - m_Clip.distance) / den;
        if (t < 0.0f || t > 1.0f)
            return false;
        point = p0 + s * t;
        return true;
    }

    // The point projected as the matrix multiplies it, all four rows at a
    // time: the matrix's columns are scaled by the coordinates and summed in
    // the order each row sums its products.
    void AddPoint(const Vector3f& v, ScreenBounds& bounds) const
    {
        const float* column = &m_Matrix.Get(0, 0);
        const __m128 byX = _mm_mul_ps(_mm_loadu_ps(column), _mm_set1_ps(v.x));
        const __m128 byY = _mm_mul_ps(_mm_loadu_ps(column + 4), _mm_set1_ps(v.y));
        const __m128 byZ = _mm_mul_ps(_mm_loadu_ps(column + 8), _mm_set1_ps(v.z));
        float rows[4];
        _mm_storeu_ps(rows, _mm_add_ps(_mm_add_ps(_mm_add_ps(byX, byY), byZ), _mm_loadu_ps(column + 12)));
        bounds.Add(rows[0], rows[1], rows[3]);
    }

    const Plane& m_Clip;
    const Matrix4x4f& m_Matrix;
    const BoxProjectionLanes& m_Lanes;
    // The corners, one coordinate per list, and each one's screen x and y.
    float m_X[8], m_Y[8], m_Z[8];
    float m_ScreenX[8], m_ScreenY[8];
    // Each corner's dot product with the clip plane's normal.
    float m_NormalDot[8];
    // Each corner behind the plane (1) or not (0), kept as ints for the vectorizer.
    int m_Outside[8];
    int m_OutsideCount = 0;
    // The same, a bit per corner.
    int m_OutsideMask = 0;
};

// The viewport rectangle of clip-space bounds; false when they cover no area
// on either axis.
bool ViewportRectOfBounds(float minX, float minY, float maxX, float maxY, Rectf& out)
{
    out = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
    return maxX > minX || maxY > minY;
}

// The plane a light's volume is clipped by before it is projected: the near
// clip plane, moved a little towards the camera.
Plane ScreenRectClipPlane(const LightCullInputs& inputs)
{
    const Vector3f& d = inputs.viewDirection;
    const float u = Dot(d, inputs.eyePosition) + inputs.clipNear * SqrMagnitude(d);
    return Plane(d.x, d.y, d.z, -u - 0.0001f * std::fabs(u));
}

// ComputeLightScreenRect of a point light, with the pass's projection given.
bool PointLightScreenRect(const BoxProjectionLanes& lanes, const Light& light, Rectf& out)
{
    const Vector3f& position = light.GetWorldPosition();
    const Vector3f lo = position - Vector3f(light.m_Range, light.m_Range, light.m_Range);
    const Vector3f hi = position + Vector3f(light.m_Range, light.m_Range, light.m_Range);
    const ScreenBounds b = ClippedBoxProjection(lo, hi, lanes).Bounds();
    return ViewportRectOfBounds(b.minX, b.minY, b.maxX, b.maxY, out);
}

// ComputeLightScreenRect with the clip plane given: culling takes it once
// for all the lights of a pass.
bool LightScreenRectClippedBy(const LightCullInputs& inputs, const Plane& clip, const Light& light,
                              const Matrix4x4f& lightMatrix, Rectf& out)
{
    if (light.m_Type == Light::kPoint)
        return PointLightScreenRect(BoxProjectionLanes(inputs.worldToClip, clip), light, out);
    if (light.m_Type != Light::kSpot)
        return false;

    Vector3f p[5];
    CalculateSpotPyramidPoints(light.m_Range, light.GetSpotCotangent(), lightMatrix, p);
    Vector3f vertices[16];
    std::uint8_t counts[5];
    int n = 0, faceCount = 0;
    for (int k = 1; k <= 4; ++k)
        vertices[n++] = p[k];
    counts[faceCount++] = 4;
    for (int k = 1; k <= 4; ++k)
    {
        vertices[n++] = p[0];
        vertices[n++] = p[k];
        vertices[n++] = p[k % 4 + 1];
        counts[faceCount++] = 3;
    }
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(vertices, counts, faceCount, clip, inputs.worldToClip, bounds);
    return ViewportRectOfBounds(bounds.m_Min.x, bounds.m_Min.y, bounds.m_Max.x, bounds.m_Max.y, out);
}

// fx * x + fy * y + fz * z over the eight corners of the lanes' boxes,
// summed as ClippedBoxProjection sums each corner; corner c takes the high
// coordinate on the axes of its bits 0, 1 and 2. Any numbering serves: the
// bounds are taken over the corners in any order.
void CornerSums(__m128 fx, __m128 fy, __m128 fz, const __m128 (&lo)[3], const __m128 (&hi)[3], __m128 (&out)[8])
{
    const __m128 byX[2] = {_mm_mul_ps(fx, lo[0]), _mm_mul_ps(fx, hi[0])};
    const __m128 byY[2] = {_mm_mul_ps(fy, lo[1]), _mm_mul_ps(fy, hi[1])};
    const __m128 byZ[2] = {_mm_mul_ps(fz, lo[2]), _mm_mul_ps(fz, hi[2])};
    for (int c = 0; c < 8; ++c)
        out[c] = _mm_add_ps(_mm_add_ps(byX[c & 1], byY[(c >> 1) & 1]), byZ[c >> 2]);
}

// The projected row over the eight corners, its constant column added last,
// as a matrix multiplying a point adds it.
void ProjectCornerRow(const __m128 (&row)[4], const __m128 (&lo)[3], const __m128 (&hi)[3], __m128 (&out)[8])
{
    CornerSums(row[0], row[1], row[2], lo, hi, out);
    for (__m128& v : out)
        v = _mm_add_ps(v, row[3]);
}

// The lanes of four boxes that need no one-box path, as masks of lane bits:
// those settled by their bounds, and those whose box lies wholly behind the
// plane, which has no rectangle.
struct SettledLanes
{
    int byBounds;
    int behind;
};

// The screen bounds of four point lights' boxes, one to a lane, each the
// bounds ClippedBoxProjection takes over all eight corners in any order, with
// the same products, sums and divides per corner. The bounds settle the lanes
// whose box has no corner behind the plane and no bound at zero (a zero's sign
// depends on the order). Lanes settled neither so nor as behind the plane take
// the one-box path.
SettledLanes UnclippedBoxBounds4(const BoxProjectionLanes& k, const Light* const (&lights)[4], LaneBounds& bounds)
{
    const auto lanesOf = [&lights](auto value)
    { return _mm_setr_ps(value(*lights[0]), value(*lights[1]), value(*lights[2]), value(*lights[3])); };
    const __m128 range = lanesOf([](const Light& l) { return l.m_Range; });
    const __m128 centre[3] = {lanesOf([](const Light& l) { return l.GetWorldPosition().x; }),
                              lanesOf([](const Light& l) { return l.GetWorldPosition().y; }),
                              lanesOf([](const Light& l) { return l.GetWorldPosition().z; })};
    __m128 lo[3], hi[3];
    for (int a = 0; a < 3; ++a)
    {
        lo[a] = _mm_sub_ps(centre[a], range);
        hi[a] = _mm_add_ps(centre[a], range);
    }
    // Each row is taken over the corners as soon as it is made, so that few
    // lanes are held at a time.
    const __m128 zero = _mm_setzero_ps();
    __m128 normalDot[8];
    CornerSums(k.normal[0], k.normal[1], k.normal[2], lo, hi, normalDot);
    __m128 outside = zero;
    __m128 allOutside = _mm_castsi128_ps(_mm_set1_epi32(-1));
    for (const __m128 dot : normalDot)
    {
        const __m128 cornerOutside = _mm_cmplt_ps(_mm_add_ps(dot, k.distance), zero);
        outside = _mm_or_ps(outside, cornerOutside);
        allOutside = _mm_and_ps(allOutside, cornerOutside);
    }
    __m128 clipW[8], invW[8], keep[8];
    ProjectCornerRow(k.rows[2], lo, hi, clipW);
    for (int c = 0; c < 8; ++c)
    {
        invW[c] = _mm_div_ps(k.one, clipW[c]);
        keep[c] = _mm_cmpgt_ps(_mm_andnot_ps(k.signBit, clipW[c]), k.minDivideW);
    }
    __m128 clip[8];
    ProjectCornerRow(k.rows[0], lo, hi, clip);
    for (int c = 0; c < 8; ++c)
        bounds.AddX(_mm_and_ps(_mm_mul_ps(clip[c], invW[c]), keep[c]));
    ProjectCornerRow(k.rows[1], lo, hi, clip);
    for (int c = 0; c < 8; ++c)
        bounds.AddY(_mm_and_ps(_mm_mul_ps(clip[c], invW[c]), keep[c]));
    const __m128 zeroBound = _mm_or_ps(_mm_or_ps(_mm_cmpeq_ps(bounds.minX, zero), _mm_cmpeq_ps(bounds.minY, zero)),
                                       _mm_or_ps(_mm_cmpeq_ps(bounds.maxX, zero), _mm_cmpeq_ps(bounds.maxY, zero)));
    return SettledLanes{~_mm_movemask_ps(_mm_or_ps(outside, zeroBound)) & 0xF, _mm_movemask_ps(allOutside)};
}

// ScreenBounds::ClampToView and ViewportRectOfBounds for four lanes' bounds,
// with the same operations: each clamp keeps the bound unless it lies beyond
// the limit (a tie is the limit either way). Returns the lanes that cover an
// area on either axis.
int ViewportRectsOfLanes(const LaneBounds& bounds, Rectf (&out)[4])
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 minX = _mm_max_ps(bounds.minX, _mm_set1_ps(-1.0f));
    const __m128 minY = _mm_max_ps(bounds.minY, _mm_set1_ps(-1.0f));
    const __m128 maxX = _mm_min_ps(bounds.maxX, one);
    const __m128 maxY = _mm_min_ps(bounds.maxY, one);
    __m128 x = _mm_mul_ps(_mm_add_ps(minX, one), half);
    __m128 y = _mm_mul_ps(_mm_add_ps(minY, one), half);
    __m128 width = _mm_mul_ps(_mm_sub_ps(maxX, minX), half);
    __m128 height = _mm_mul_ps(_mm_sub_ps(maxY, minY), half);
    _MM_TRANSPOSE4_PS(x, y, width, height);
    const __m128 rects[4] = {x, y, width, height};
    for (int j = 0; j < 4; ++j)
    {
        float r[4];
        _mm_storeu_ps(r, rects[j]);
        out[j] = Rectf(r[0], r[1], r[2], r[3]);
    }
    return _mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(maxX, minX), _mm_cmpgt_ps(maxY, minY)));
}
} // namespace

bool ComputeLightScreenRect(const LightCullInputs& inputs, const Light& light, const Matrix4x4f& lightMatrix,
                            Rectf& out)
{
    return LightScreenRectClippedBy(inputs, ScreenRectClipPlane(inputs), light, lightMatrix, out);
}

namespace
{
// One plane's normal and distance, each in all four lanes.
struct PlaneLanes
{
    __m128 x, y, z, distance;
};

// A visible light's screen rectangle, worked out before its record; not on
// screen when its volume lies wholly behind the near clip.
struct VisibleLightRect
{
    int index;
    bool onScreen;
    Rectf rect;
};

// An allocator whose lists' resize leaves the new elements of a type that
// needs no construction unwritten: culling sizes its lists to hold every
// light and writes each entry at its index after, where a plain resize would
// first clear the room it makes.
template <class T> struct UnclearedAllocator : std::allocator<T>
{
    template <class U> struct rebind
    {
        using other = UnclearedAllocator<U>;
    };

    UnclearedAllocator() = default;
    template <class U> UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}

    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Arguments> void construct(U* p, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Arguments>(arguments)...);
    }
};

template <class T> using UnclearedList = std::vector<T, UnclearedAllocator<T>>;

// The lists of one culling pass.
struct CullScratch
{
    // The local lights' bounding spheres, one value per list: the plane tests
    // read the centres so, and the gather writes each value once.
    UnclearedList<float> centreX, centreY, centreZ, radii;
    // The same spheres as x, y, z, radius, built only for the occlusion
    // query's cullSpheres, which takes them so.
    std::vector<float> spheres;
    UnclearedList<Light*> localLights;
    // The directional lights are the first directionalCount: the gather writes
    // each at its index, in room kept from pass to pass.
    std::vector<Light*> directionalLights;
    size_t directionalCount = 0;
    UnclearedList<int> visible, fadeIndices;
    UnclearedList<float> fades;
    std::vector<PlaneLanes> planeLanes;
    // The visible lights' rectangles: the spot lights', then the point lights'.
    UnclearedList<VisibleLightRect> visibleRects;

    // How many of the local lights are spot lights: with none, the passes
    // that sort the lights by type take them all as point lights.
    size_t spotCount = 0;

    std::span<Light* const> Directionals() const { return {directionalLights.data(), directionalCount}; }

    Vector3f Centre(int i) const { return Vector3f(centreX[size_t(i)], centreY[size_t(i)], centreZ[size_t(i)]); }

    void InterleaveSpheres()
    {
        spheres.resize(radii.size() * 4);
        for (size_t i = 0; i < radii.size(); ++i)
        {
            spheres[i * 4] = centreX[i];
            spheres[i * 4 + 1] = centreY[i];
            spheres[i * 4 + 2] = centreZ[i];
            spheres[i * 4 + 3] = radii[i];
        }
    }

    // Sizes the local lights' lists to hold count, keeping what they hold.
    void ResizeLocals(size_t count)
    {
        centreX.resize(count);
        centreY.resize(count);
        centreZ.resize(count);
        radii.resize(count);
        localLights.resize(count);
    }

    // The local lights' lists are sized by the gather instead, the visible
    // and fading ones by the sort.
    void Clear()
    {
        spheres.clear();
        directionalCount = 0;
        spotCount = 0;
        visibleRects.clear();
    }
};

// One plane's depths of the four centres, folded into the nearest depth
// behind and the flag of lying behind none.
[[gnu::always_inline]] inline void FoldPlaneDepths(const PlaneLanes& plane, __m128 x, __m128 y, __m128 z,
                                                   __m128& closestBehind, __m128& behindNone)
{
    const __m128 e = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(plane.x, x), _mm_mul_ps(plane.y, y)), _mm_mul_ps(plane.z, z)), plane.distance);
    const __m128 notBehind = _mm_cmpnlt_ps(e, _mm_setzero_ps());
    // Never a tie between a zero's two signs: a depth behind is below 0.
    closestBehind = _mm_max_ps(_mm_or_ps(e, notBehind), closestBehind);
    behindNone = _mm_and_ps(behindNone, notBehind);
}

// How far four centres lie behind the planes, as CalculatePlanePenetration
// answers it for each: the distance behind the plane it lies least far
// behind, or 0 when it lies behind none. Each lane sums its depth in the
// scalar test's order. A plane the centre is not behind (or a NaN depth)
// turns its depth into all bits set, a NaN, which the maximum passes over:
// it keeps its second operand then. A depth of exactly -inf still counts as
// behind, so the flag is kept apart from the nearest depth.
// The planes are taken in turn: kPlaneCount of them, all unrolled, or, for
// kPlaneCount 0, planeCount of them, two a step (the loop's own count and
// branch were a fifth of each plane's instructions).
template <int kPlaneCount>
__m128 PlanePenetrations4(const PlaneLanes* planes, int planeCount, __m128 x, __m128 y, __m128 z)
{
    __m128 closestBehind = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    __m128 behindNone = _mm_castsi128_ps(_mm_set1_epi32(-1));
    if constexpr (kPlaneCount > 0)
    {
#pragma GCC unroll 8
        for (int p = 0; p < kPlaneCount; ++p)
            FoldPlaneDepths(planes[p], x, y, z, closestBehind, behindNone);
    }
    else
    {
#pragma GCC unroll 2
        for (int p = 0; p < planeCount; ++p)
            FoldPlaneDepths(planes[p], x, y, z, closestBehind, behindNone);
    }
    return _mm_andnot_ps(behindNone, _mm_xor_ps(closestBehind, _mm_set1_ps(-0.0f)));
}

// The visible and fading lists as a sort writes them, at an index.
struct PenetrationLists
{
    int* visibleIndex;
    int* fadeIndex;
    float* fade;
    size_t visibleCount = 0;
    size_t fadeCount = 0;
};

// Lists four lights from index i, by their penetrations e and radii r, as
// visible (e under r), fading (e under 2r: fade 1 - (e - r) / r) or neither,
// in list order: the same compares and fade as one light at a time, a NaN
// failing both tests. A lane past the lights has r = 0 and e >= 0, so it
// fails both as well.
[[gnu::always_inline]] inline void SortFourByPenetration(size_t i, __m128 e, __m128 r, PenetrationLists& lists)
{
    const __m128 visible = _mm_cmpgt_ps(r, e);
    const __m128 fading = _mm_andnot_ps(visible, _mm_cmplt_ps(e, _mm_mul_ps(_mm_set1_ps(2.0f), r)));
    for (int lanes = _mm_movemask_ps(visible); lanes != 0; lanes &= lanes - 1)
        lists.visibleIndex[lists.visibleCount++] = int(i) + std::countr_zero(unsigned(lanes));
    const int fadingLanes = _mm_movemask_ps(fading);
    if (fadingLanes == 0)
        return;
    float fades[4];
    _mm_storeu_ps(fades, _mm_sub_ps(_mm_set1_ps(1.0f), _mm_div_ps(_mm_sub_ps(e, r), r)));
    for (int lanes = fadingLanes; lanes != 0; lanes &= lanes - 1)
    {
        const int lane = std::countr_zero(unsigned(lanes));
        lists.fadeIndex[lists.fadeCount] = int(i) + lane;
        lists.fade[lists.fadeCount++] = fades[lane];
    }
}

// Sorts each four centres by their penetration as soon as it is worked out,
// reading the lists through pointers held for the loop. The last few
// centres go through the same path, padded with zeros.
template <int kPlaneCount>
void SortCentresByPenetration(const PlaneLanes* planes, int planeCount, const float* xs, const float* ys,
                              const float* zs, const float* radii, size_t count, PenetrationLists& lists)
{
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        SortFourByPenetration(i,
                              PlanePenetrations4<kPlaneCount>(planes, planeCount, _mm_loadu_ps(xs + i),
                                                              _mm_loadu_ps(ys + i), _mm_loadu_ps(zs + i)),
                              _mm_loadu_ps(radii + i), lists);
    if (i < count)
    {
        float x[4] = {}, y[4] = {}, z[4] = {}, r[4] = {};
        std::copy(xs + i, xs + count, x);
        std::copy(ys + i, ys + count, y);
        std::copy(zs + i, zs + count, z);
        std::copy(radii + i, radii + count, r);
        SortFourByPenetration(
            i, PlanePenetrations4<kPlaneCount>(planes, planeCount, _mm_loadu_ps(x), _mm_loadu_ps(y), _mm_loadu_ps(z)),
            _mm_loadu_ps(r), lists);
    }
}

// Lists each local light as visible, fading or neither by its sphere's
// penetration of the planes, the planes taken in turn over each four
// centres, which stay in registers throughout (a frustum's six planes with
// no loop at all), and each four sorted while their penetrations are in
// registers. The lists are given room for every light first and cut to the
// lights found after, so that each index and fade is written at its place,
// where a push would store the list's end after each one.
void SortByPlanePenetration(const Plane* planes, int planeCount, CullScratch& scratch)
{
    std::vector<PlaneLanes>& lanes = scratch.planeLanes;
    lanes.resize(size_t(planeCount));
    for (int p = 0; p < planeCount; ++p)
        lanes[size_t(p)] = PlaneLanes{_mm_set1_ps(planes[p].normal.x), _mm_set1_ps(planes[p].normal.y),
                                      _mm_set1_ps(planes[p].normal.z), _mm_set1_ps(planes[p].distance)};
    const size_t count = scratch.radii.size();
    scratch.visible.resize(count);
    scratch.fadeIndices.resize(count);
    scratch.fades.resize(count);
    PenetrationLists lists{scratch.visible.data(), scratch.fadeIndices.data(), scratch.fades.data()};
    const float* xs = scratch.centreX.data();
    const float* ys = scratch.centreY.data();
    const float* zs = scratch.centreZ.data();
    const float* radii = scratch.radii.data();
    if (planeCount == 6)
        SortCentresByPenetration<6>(lanes.data(), planeCount, xs, ys, zs, radii, count, lists);
    else
        SortCentresByPenetration<0>(lanes.data(), planeCount, xs, ys, zs, radii, count, lists);
    scratch.visible.resize(lists.visibleCount);
    scratch.fadeIndices.resize(lists.fadeCount);
    scratch.fades.resize(lists.fadeCount);
}

// The visible spot lights' rectangles, then the point lights', each type in
// list order. The point lights' boxes go four at a time where no corner, or
// every corner, lies behind the plane, one at a time otherwise. Returns the
// spot lights' count.
size_t ListVisibleLightRects(const LightCullInputs& inputs, const Plane& clip, CullScratch& scratch)
{
    UnclearedList<VisibleLightRect>& rects = scratch.visibleRects;
    size_t spotCount = 0;
    if (scratch.spotCount == 0)
    {
        // Each written at its place, where a push would test the capacity
        // and store the list's end for each one.
        const size_t visibleCount = scratch.visible.size();
        rects.resize(visibleCount);
        VisibleLightRect* const slots = rects.data();
        const int* const visible = scratch.visible.data();
        for (size_t k = 0; k < visibleCount; ++k)
            slots[k] = VisibleLightRect{visible[k], false, Rectf(0, 0, 0, 0)};
    }
    else
    {
        for (int i : scratch.visible)
        {
            const Light& light = *scratch.localLights[size_t(i)];
            if (light.m_Type != Light::kSpot)
                continue;
            VisibleLightRect& r = rects.emplace_back(VisibleLightRect{i, false, Rectf(0, 0, 0, 0)});
            r.onScreen = LightScreenRectClippedBy(inputs, clip, light, light.GetLightToWorldMatrix(), r.rect);
        }
        spotCount = rects.size();
        for (int i : scratch.visible)
            if (scratch.localLights[size_t(i)]->m_Type == Light::kPoint)
                rects.push_back(VisibleLightRect{i, false, Rectf(0, 0, 0, 0)});
    }
    const BoxProjectionLanes lanes(inputs.worldToClip, clip);
    // Read through pointers held for the loop, which the rectangles' stores
    // would otherwise have reloaded.
    VisibleLightRect* const all = rects.data();
    const size_t rectCount = rects.size();
    Light* const* const localLights = scratch.localLights.data();
    for (size_t first = spotCount; first < rectCount; first += 4)
    {
        const size_t count = std::min<size_t>(4, rectCount - first);
        // A short group repeats its last light in the lanes left over.
        const Light* four[4];
        for (size_t j = 0; j < 4; ++j)
            four[j] = localLights[size_t(all[first + std::min(j, count - 1)].index)];
        LaneBounds bounds;
        const SettledLanes settled = UnclippedBoxBounds4(lanes, four, bounds);
        Rectf laneRects[4];
        const int onScreen = ViewportRectsOfLanes(bounds, laneRects);
        for (size_t j = 0; j < count; ++j)
        {
            VisibleLightRect& r = all[first + j];
            if ((settled.byBounds >> j) & 1)
            {
                r.onScreen = ((onScreen >> j) & 1) != 0;
                r.rect = laneRects[j];
            }
            else if (((settled.behind >> j) & 1) == 0)
                r.onScreen = PointLightScreenRect(lanes, *four[j], r.rect);
        }
    }
    return spotCount;
}

// What culling does with a listed light.
enum class LightRole
{
    Skipped,
    Directional,
    Spot,
    Point,
    Unsupported
};

LightRole RoleInCulling(const Light& light, std::uint32_t cullingMask)
{
    if (light.m_Type == Light::kArea ||
        (light.m_ActuallyLightmapped && light.m_Lightmapping == Light::kLightmappingBakedOnly) ||
        (light.m_CullingMask.m_Bits & cullingMask) == 0 || light.m_Intensity < 0.01f || !light.IsValidToRender())
        return LightRole::Skipped;
    if (light.m_Type == Light::kDirectional)
        return LightRole::Directional;
    if (light.m_Type == Light::kSpot)
        return LightRole::Spot;
    if (light.m_Type == Light::kPoint)
        return LightRole::Point;
    return LightRole::Unsupported;
}

// The local lights' lists, written or read at an index: a local copy of
// their pointers stays in registers through a walk or a loop of records, where
// the lists themselves would be reloaded after every store of a light or of a
// record's flags.
struct LocalLists
{
    Light** lights;
    float *centreX, *centreY, *centreZ, *radii;

    explicit LocalLists(CullScratch& scratch)
        : lights(scratch.localLights.data()), centreX(scratch.centreX.data()), centreY(scratch.centreY.data()),
          centreZ(scratch.centreZ.data()), radii(scratch.radii.data())
    {
    }

    // The role says the light's type, and with it the radius: a point
    // light's range, a spot light's cone's bounding sphere.
    void Write(size_t i, Light& light, LightRole role) const
    {
        const Vector3f& p = light.GetWorldPosition();
        lights[i] = &light;
        centreX[i] = p.x;
        centreY[i] = p.y;
        centreZ[i] = p.z;
        radii[i] = role == LightRole::Point ? light.m_Range : light.m_Range * light.GetSpotInverseCosine();
    }

    Vector4f Sphere(size_t i) const { return Vector4f(centreX[i], centreY[i], centreZ[i], radii[i]); }
};

void ReportUnsupportedType(const Light& light)
{
    ErrorStringObject("Unsupported light type", light.GetInstanceID());
}

// The walk on through the list's links from a light reported as
// unsupported, as they stand after whatever the log handlers did: they may
// have listed lights meanwhile, so the local lists grow when full. The
// directional list holds just the lights found before the report, and grows
// by push.
void GatherAfterReport(const LightManager& manager, const Light& reported, std::uint32_t cullingMask, size_t count,
                       size_t capacity, CullScratch& scratch)
{
    for (Light* light = manager.Next(&reported); light != nullptr; light = manager.Next(light))
        switch (const LightRole role = RoleInCulling(*light, cullingMask))
        {
        case LightRole::Skipped:
            break;
        case LightRole::Directional:
            scratch.directionalLights.push_back(light);
            break;
        case LightRole::Spot:
        case LightRole::Point:
            if (count == capacity)
                scratch.ResizeLocals(capacity = capacity * 2 + 1);
            LocalLists(scratch).Write(count++, *light, role);
            scratch.spotCount += role == LightRole::Spot ? 1 : 0;
            break;
        case LightRole::Unsupported:
            ReportUnsupportedType(*light);
            break;
        }
    scratch.ResizeLocals(count);
    scratch.directionalCount = scratch.directionalLights.size();
}

// Lists the lights culling takes: the directional ones apart, the local ones
// with their bounding spheres. The walk goes over the manager's array, whose
// lights load independently of one another. The lists have room for the
// whole array first (the local ones are cut to the lights found after), so
// that each value is written at its index without a push's capacity test;
// and the walk stops at an unsupported light to report it, so that it makes
// no call and keeps the lists in registers. Kept out of line: inlined into
// CullLights, the walk shares its registers with the rest of the pass and
// takes more instructions.
[[gnu::noinline]] void GatherLights(const LightManager& manager, std::uint32_t cullingMask, CullScratch& scratch)
{
    const std::vector<Light*>& listed = manager.GetLights();
    const size_t capacity = listed.size();
    scratch.ResizeLocals(capacity);
    if (scratch.directionalLights.size() < capacity)
        scratch.directionalLights.resize(capacity);
    const LocalLists locals(scratch);
    Light** const directional = scratch.directionalLights.data();
    size_t count = 0, directionalCount = 0;
    size_t spotCount = 0;
    Light* const* it = listed.data();
    Light* const* const end = it + capacity;
    for (; it != end; ++it)
    {
        const LightRole role = RoleInCulling(**it, cullingMask);
        if (role == LightRole::Point)
            locals.Write(count++, **it, LightRole::Point);
        else if (role == LightRole::Spot)
        {
            locals.Write(count++, **it, LightRole::Spot);
            ++spotCount;
        }
        else if (role == LightRole::Directional)
            directional[directionalCount++] = *it;
        else if (role == LightRole::Unsupported)
            break;
    }
    scratch.directionalCount = directionalCount;
    scratch.spotCount = spotCount;
    if (it == end)
    {
        scratch.ResizeLocals(count);
        return;
    }
    scratch.directionalLights.resize(directionalCount);
    ReportUnsupportedType(**it);
    GatherAfterReport(manager, **it, cullingMask, count, capacity, scratch);
}

// The records of the visible lights with a rectangle (the first spotRects
// rectangles are the spot lights'). A visible light without a rectangle is
// listed off screen, unfaded; one whose rectangle covers next to nothing is
// not listed. kPointLights says every light is a point light. Each of the
// record loops is kept out of line: inlined into CullLights, it shares the
// pass's registers and reloads its lists and limits from the stack for each
// record.
template <bool kPointLights>
[[gnu::always_inline]] inline void ListOnScreenRecordsOf(const LightCullInputs& inputs,
                                                         const LocalRecordLimits& limits, size_t spotRects,
                                                         CullScratch& scratch, ActiveLights& out)
{
    const LocalLists locals(scratch);
    int onScreen[2] = {0, 0};
    // Read through a pointer held for the loop: the pushes of the off-screen
    // lights would otherwise reload the list and its size.
    const VisibleLightRect* const rects = scratch.visibleRects.data();
    const size_t rectCount = scratch.visibleRects.size();
    for (size_t k = 0; k < rectCount; ++k)
    {
        const VisibleLightRect& r = rects[k];
        if (!r.onScreen)
        {
            scratch.fadeIndices.push_back(r.index);
            scratch.fades.push_back(1.0f);
        }
        else if (r.rect.width > 1e-5f && r.rect.height > 1e-5f)
        {
            const size_t i = size_t(r.index);
            AddActiveLocalLight<kPointLights>(inputs, limits, *locals.lights[i], locals.Sphere(i), r.rect, true, 1.0f,
                                              out.lights);
            ++onScreen[!kPointLights && k < spotRects ? 0 : 1];
        }
    }
    out.numSpotLights = onScreen[0];
    out.numPointLights = onScreen[1];
}

// With no spot lights, every rectangle is a point light's, and the loop
// leaves out the spot light's path: sharing one loop, the two paths pushed
// each record's centre and radius to the stack and back.
[[gnu::noinline]] void ListOnScreenRecords(const LightCullInputs& inputs, const LocalRecordLimits& limits,
                                           size_t spotRects, CullScratch& scratch, ActiveLights& out)
{
    if (scratch.spotCount == 0)
        ListOnScreenRecordsOf<true>(inputs, limits, spotRects, scratch, out);
    else
        ListOnScreenRecordsOf<false>(inputs, limits, spotRects, scratch, out);
}

// The records of the fading and the off-screen lights, spot lights first,
// each type in the fading list's order. With no spot lights among them, the
// lights are all point lights, listed in one pass that asks no light its type.
[[gnu::noinline]] void ListOffScreenRecords(const LightCullInputs& inputs, const LocalRecordLimits& limits,
                                            CullScratch& scratch, ActiveLights& out)
{
    const LocalLists locals(scratch);
    const int* const fadeIndex = scratch.fadeIndices.data();
    const float* const fade = scratch.fades.data();
    const size_t fadeCount = scratch.fadeIndices.size();
    if (scratch.spotCount == 0)
    {
        for (size_t k = 0; k < fadeCount; ++k)
        {
            const size_t i = size_t(fadeIndex[k]);
            AddActiveLocalLight<true>(inputs, limits, *locals.lights[i], locals.Sphere(i), Rectf(0, 0, 0, 0), false,
                                      fade[k], out.lights);
        }
        out.numOffScreenSpotLights = 0;
        out.numOffScreenPointLights = int(fadeCount);
        return;
    }
    const int types[2] = {Light::kSpot, Light::kPoint};
    int offScreen[2] = {0, 0};
    for (int t = 0; t < 2; ++t)
        for (size_t k = 0; k < fadeCount; ++k)
        {
            const size_t i = size_t(fadeIndex[k]);
            Light& light = *locals.lights[i];
            if (light.m_Type != types[t])
                continue;
            AddActiveLocalLight<false>(inputs, limits, light, locals.Sphere(i), Rectf(0, 0, 0, 0), false, fade[k],
                                       out.lights);
            ++offScreen[t];
        }
    out.numOffScreenSpotLights = offScreen[0];
    out.numOffScreenPointLights = offScreen[1];
}
} // namespace

void CullLights(const LightCullInputs& inputs, ActiveLights& out)
{
    out.lights.clear();
    out.hasMainLight = false;
    out.numDirLights = out.numSpotLights = out.numPointLights = 0;
    out.numOffScreenSpotLights = out.numOffScreenPointLights = 0;

    const LocalRecordLimits limits(inputs);

    LightManager* manager = GetLightManagerPtr();
    const int listed = manager != nullptr ? manager->GetLightCount() : 0;
    // Kept on the thread from pass to pass: a frame culls once per camera.
    thread_local CullScratch scratch;
    scratch.Clear();
    UnclearedList<float>& radii = scratch.radii;
    UnclearedList<int>& visible = scratch.visible;
    UnclearedList<int>& fadeIndices = scratch.fadeIndices;
    UnclearedList<float>& fades = scratch.fades;
    visible.reserve(size_t(listed));
    scratch.visibleRects.reserve(size_t(listed));
    fadeIndices.reserve(size_t(listed));
    fades.reserve(size_t(listed));

    if (manager != nullptr)
        GatherLights(*manager, inputs.cullingMask, scratch);
    else
        scratch.ResizeLocals(0);

    SortByPlanePenetration(inputs.cullingPlanes, inputs.cullingPlaneCount, scratch);

    if (inputs.useOcclusionCulling && inputs.occlusion.isBoxVisible != nullptr)
    {
        // The lights the query keeps, in order, in place.
        size_t kept = 0;
        for (size_t k = 0; k < visible.size(); ++k)
        {
            const int i = visible[k];
            const float r = radii[size_t(i)];
            const AABB box(scratch.Centre(i), Vector3f(r, r, r));
            if (inputs.occlusion.isBoxVisible(box, inputs.occlusion.context))
                visible[kept++] = i;
        }
        visible.resize(kept);
        if (inputs.occlusion.cullSpheres != nullptr)
        {
            scratch.InterleaveSpheres();
            std::vector<int> indices(visible.begin(), visible.end());
            inputs.occlusion.cullSpheres(indices, scratch.spheres, inputs.occlusion.context);
            visible.assign(indices.begin(), indices.end());
        }
    }

    const std::span<Light* const> directionalLights = scratch.Directionals();
    out.lights.reserve(visible.size() + fadeIndices.size() + directionalLights.size());

    Light* mainLight = nullptr;
    float best = 0.0f;
    for (Light* light : directionalLights)
    {
        const float importance = LightImportanceForMain(*light);
        if (importance > best)
        {
            best = importance;
            mainLight = light;
        }
    }
    if (mainLight != nullptr)
    {
        out.lights.emplace_back();
        AddActiveDirectionalLight(*mainLight, out.lights.back());
        out.hasMainLight = true;
    }
    for (Light* light : directionalLights)
        if (light != mainLight)
        {
            out.lights.emplace_back();
            AddActiveDirectionalLight(*light, out.lights.back());
        }
    out.numDirLights = int(out.lights.size());

    const size_t spotRects = ListVisibleLightRects(inputs, ScreenRectClipPlane(inputs), scratch);
    ListOnScreenRecords(inputs, limits, spotRects, scratch, out);
    ListOffScreenRecords(inputs, limits, scratch, out);
}
