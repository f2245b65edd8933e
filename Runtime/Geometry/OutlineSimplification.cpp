/*
 * Reduces closed outlines to fewer points. SimplifyOutlinePath starts from the unsimplified
 * points, turns the tolerance into a target count, then either removes vertices one by one by the
 * area they cost or keeps the points found by repeated splitting. The removal loop and
 * RemoveCheapestVertex share path.reevaluate: a removal leaves there the indexes whose costs went
 * stale, and the next round recomputes their normals and kinds, then their costs. A negative cost
 * marks a vertex that can't be removed.
 */
#include "Runtime/Geometry/OutlineSimplification.h"

#include "Runtime/Geometry/OutlineReduction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
constexpr float kSolveEpsilon = 1e-5f;
constexpr double kParallelEpsilon = 1e-5;
constexpr int kConservativeMinimumTarget = 5;
constexpr int kSplitMinimumTarget = 4;
constexpr float kAutomaticToleranceScale = std::bit_cast<float>(0x39D55555u);

// Twice the signed area of the triangle the two vectors span, so the costs built from it are
// doubled areas too: (2, 0) and (0, 3) give 6.
float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// The float's bits as an integer that grows with the value, so that the
// distance of two values in units in the last place is a subtraction.
std::int64_t OrderedBits(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    // The bits of negative floats grow with their magnitude, so they are mirrored below zero.
    // Minus zero lands on 0 like plus zero, and the negative value nearest to zero on -1. The
    // 64-bit result keeps the later subtraction from overflowing.
    return bits < 0 ? static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()) - bits : bits;
}

// The tolerance scales with the values compared: ten steps are under a millionth just below 1, but
// next to nothing around 0, where only the tiniest denormals pass.
bool WithinUlps(float a, float b, int ulps)
{
    const std::int64_t difference = OrderedBits(a) - OrderedBits(b);
    return (difference < 0 ? -difference : difference) <= ulps;
}

OutlinePoint& At(dynamic_array<OutlinePoint>& points, int k)
{
    return points[WrapOutlineIndex(k, static_cast<int>(points.size()))];
}

Vector2f Position(const OutlinePoint& point)
{
    return Vector2f(point.x, point.y);
}

Vector2f PushedOut(const OutlinePoint& point, float t)
{
    return Vector2f(point.x + t * point.normalX, point.y + t * point.normalY);
}

// Whether index i is k or one of its two neighbours.
bool IsNear(int i, int k, int count)
{
    return i == k || i == WrapOutlineIndex(k - 1, count) || i == WrapOutlineIndex(k + 1, count);
}

// Stores the wrapped index as numbered now; a later erase has to renumber the entries above the
// erased point.
void Queue(OutlinePath& path, int k)
{
    path.reevaluate.push_back(WrapOutlineIndex(k, static_cast<int>(path.points.size())));
}

// Ranks by the vertex's own cost plus what earlier removals charged to it, so one place isn't worn
// down repeatedly: cost 1 with 4 accumulated loses to cost 3 with none. The lowest index wins a
// tie, and -1 means that no vertex is removable.
int FindCheapestVertex(const dynamic_array<OutlinePoint>& points)
{
    int cheapest = -1;
    float lowest = 0.0f;
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
    {
        const OutlinePoint& point = points[i];
        if (point.cost < 0.0f)
            continue;
        const float total = point.cost + point.accumulatedCost;
        if (cheapest < 0 || total < lowest)
        {
            cheapest = i;
            lowest = total;
        }
    }
    return cheapest;
}

// A range of points from s up to but not including e, walking forwards.
struct SplitRange
{
    int start;
    int end;
    // The point between them farthest from the chord s-e.
    int farthest;
    // Steps from start to end, one more than the number of points between them.
    int size;
};

bool MakeSplitRange(const dynamic_array<OutlinePoint>& points, int start, int end, SplitRange& range)
{
    const int count = static_cast<int>(points.size());
    range.start = start;
    range.end = end;
    // The difference is wrapped because a range may run past the end of the array: with 10 points,
    // 7 to 2 gives 5 steps, and the loop visits 8, 9, 0 and 1.
    range.size = WrapOutlineIndex(end - start, count);
    if (range.size == 0)
        range.size = count;
    range.farthest = -1;
    const Vector2f a = Position(points[start]);
    const Vector2f b = Position(points[end]);
    // Starting below zero lets a point lying on the chord be chosen as well, so this fails only
    // for a range with no point between its ends.
    float largest = -1.0f;
    for (int step = 1; step < range.size; ++step)
    {
        const int i = (start + step) % count;
        const float distance = PointToSegmentDistance(Position(points[i]), a, b);
        if (distance >= largest)
        {
            largest = distance;
            range.farthest = i;
        }
    }
    return range.farthest >= 0;
}

int FarthestPointFrom(const dynamic_array<OutlinePoint>& points, int from)
{
    int farthest = from;
    float largest = -1.0f;
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
    {
        const float dx = points[i].x - points[from].x;
        const float dy = points[i].y - points[from].y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= largest)
        {
            largest = distance;
            farthest = i;
        }
    }
    return farthest;
}

// Keeps two far apart points, then one more per split, and ends with max(target, 4) points: a
// target of 6 takes 4 splits. Points are only marked while splitting, so indexes stay valid and
// the kept ones are copied in their original order.
void SimplifyBySplitting(OutlinePath& path, int target)
{
    dynamic_array<OutlinePoint>& points = path.points;
    const int count = static_cast<int>(points.size());
    dynamic_array<std::uint8_t> keep(kMemTempAlloc);
    keep.resize_initialized(static_cast<size_t>(count), 0);
    const int a = FarthestPointFrom(points, 0);
    const int b = FarthestPointFrom(points, a);
    keep[a] = 1;
    keep[b] = 1;

    // Puts the range with the most points on top of the heap. The distance from the chord decides
    // where a range is split, not which range comes next.
    const auto smaller = [](const SplitRange& x, const SplitRange& y) { return x.size < y.size; };
    dynamic_array<SplitRange> heap(kMemTempAlloc);
    const auto push = [&](int start, int end)
    {
        SplitRange range;
        // Ranges without a point between their ends are left out, so every range popped has a
        // valid farthest index to mark.
        if (!MakeSplitRange(points, start, end, range))
            return;
        heap.push_back(range);
        std::push_heap(heap.begin(), heap.end(), smaller);
    };
    // When all points share one position, both searches return the last index. There is nothing to
    // split then, and a single point is kept.
    if (a != b)
    {
        push(a, b);
        push(b, a);
    }
    const int splits = std::max(target, kSplitMinimumTarget) - 2;
    int done = 0;
    while (!heap.empty())
    {
        std::pop_heap(heap.begin(), heap.end(), smaller);
        const SplitRange range = heap.back();
        heap.pop_back();
        keep[range.farthest] = 1;
        if (++done >= splits)
            break;
        push(range.start, range.farthest);
        push(range.farthest, range.end);
    }

    dynamic_array<OutlinePoint> kept(kMemDynamicArray);
    for (int i = 0; i < count; ++i)
        if (keep[i])
            kept.push_back(points[i]);
    points = kept;
}

// Where the edge cur-next meets the vertical line x = bound, or the
// horizontal line y = bound.
OutlinePoint CrossingX(const OutlinePoint& cur, const OutlinePoint& next, float bound)
{
    // ClipPass asks for a crossing only when one end is inside and the other outside, so the two x
    // values differ and the division is defined. From (0, 0) to (4, 8) with bound 1, m is 2 and y
    // becomes 2.
    const double m = (static_cast<double>(next.y) - cur.y) / (static_cast<double>(next.x) - cur.x);
    // Everything but the position, such as the normal and the costs, is taken over from the edge's
    // first point.
    OutlinePoint point = cur;
    point.x = bound;
    point.y = static_cast<float>(cur.y - cur.x * m + m * bound);
    return point;
}

OutlinePoint CrossingY(const OutlinePoint& cur, const OutlinePoint& next, float bound)
{
    // Here the edge can be vertical, which makes m infinite. The crossing then has the x of the
    // edge itself.
    const double m = (static_cast<double>(next.y) - cur.y) / (static_cast<double>(next.x) - cur.x);
    OutlinePoint point = cur;
    point.y = bound;
    if (std::isinf(m) || std::isnan(m))
        point.x = cur.x;
    else
        point.x = static_cast<float>((bound - (cur.y - cur.x * m)) / m);
    return point;
}

// One Sutherland-Hodgman pass, keeping the side of a single line where inside holds. It starts
// with the closing edge from last to first point. An edge coming in adds its crossing and its end,
// one going out just the crossing. The result goes to a second array because each point is read
// twice, as the end of one edge and the start of the next.
template <typename Inside, typename Crossing>
void ClipPass(dynamic_array<OutlinePoint>& points, Inside inside, Crossing crossing)
{
    const size_t count = points.size();
    if (count == 0)
        return;
    dynamic_array<OutlinePoint> clipped(kMemDynamicArray);
    for (size_t i = 0; i < count; ++i)
    {
        const OutlinePoint& cur = points[(i + count - 1) % count];
        const OutlinePoint& next = points[i];
        if (inside(next))
        {
            if (!inside(cur))
                clipped.push_back(crossing(cur, next));
            clipped.push_back(next);
        }
        else if (inside(cur))
            clipped.push_back(crossing(cur, next));
    }
    points = clipped;
}
} // namespace

void RemoveVerticesConservatively(OutlinePath& path, int target)
{
    target = std::max(target, kConservativeMinimumTarget);
    path.reevaluate.resize_uninitialized(0);
    // No vertex has a current cost yet, so the first round evaluates all of them.
    for (int i = 0; i < static_cast<int>(path.points.size()); ++i)
        path.reevaluate.push_back(i);
    for (;;)
    {
        // All queued normals must be ready before any cost is computed, because the push-out cost
        // of a vertex reads the normals of both neighbours, which may come later in the queue.
        for (int k : path.reevaluate)
        {
            ComputeVertexNormal(path.points, k);
            ComputeVertexKind(path.points, k);
        }
        for (int k : path.reevaluate)
        {
            if (path.points[k].kind == -1)
                ComputePushOutCost(path.points, k);
            else
                ComputeCutCost(path.points, k);
        }
        // Emptied before the removal, which appends the vertices for the next round.
        path.reevaluate.resize_uninitialized(0);
        const int before = static_cast<int>(path.points.size());
        if (!RemoveCheapestVertex(path) || before <= target)
            break;
    }
}

// The cost is twice the area of triangle P, N, V, and its sign tells the side of P-N on which V
// lies. With P (0, 0) and N (4, 0), V (2, 1) costs 4, while V (2, -1) gives -4 and is refused. A
// point on the line costs 0.
void ComputeCutCost(dynamic_array<OutlinePoint>& points, int k)
{
    const OutlinePoint& p = At(points, k - 1);
    OutlinePoint& v = At(points, k);
    const OutlinePoint& n = At(points, k + 1);
    const float c = Cross(n.x - p.x, n.y - p.y, v.x - p.x, v.y - p.y);
    if (c >= 0.0f)
    {
        v.cost = c;
        v.t = 0.0f;
    }
    else
        v.cost = -1.0f;
}

void ComputePushOutCost(dynamic_array<OutlinePoint>& points, int k)
{
    const OutlinePoint& q = At(points, k - 2);
    const OutlinePoint& p = At(points, k - 1);
    OutlinePoint& v = At(points, k);
    const OutlinePoint& n = At(points, k + 1);
    const OutlinePoint& r = At(points, k + 2);

    const float dot = p.normalX * n.normalX + p.normalY * n.normalY;
    // Refuses neighbours whose normals are at right angles or wider apart, and unit normals that
    // are practically the same.
    if (dot < 0.0f || WithinUlps(dot, 0.0f, 10) || WithinUlps(dot, 1.0f, 10))
    {
        v.cost = -1.0f;
        v.t = 0.0f;
        return;
    }

    // P + t nP and N + t nN lie on one line with V where a t^2 - b t + c = 0.
    const float a = p.normalY * n.normalX - n.normalY * p.normalX;
    const float b = p.normalY * (p.x - n.x) - p.normalX * (p.y - n.y) + (n.normalX - p.normalX) * (v.y - p.y) -
                    (n.normalY - p.normalY) * (v.x - p.x);
    const float c = (p.x - n.x) * (v.y - p.y) - (p.y - n.y) * (v.x - p.x);
    float t;
    // Example: P (0, 0), V (2, -1), N (4, 0) with normals (-0.6, -0.8) and (0.6, -0.8) give a =
    // -0.96, b = 2, c = 4. The roots are about -3.33 and 1.25, and t = 1.25 moves P to (-0.75, -1)
    // and N to (4.75, -1), in line with V.
    if (std::fabs(a) >= kSolveEpsilon)
    {
        const float discriminant = b * b - 4.0f * a * c;
        if (discriminant < 0.0f)
        {
            v.cost = -1.0f;
            return;
        }
        const float root = std::sqrt(discriminant);
        const float r1 = (b + root) * 0.5f / a;
        const float r2 = (b - root) * 0.5f / a;
        // Of two outward solutions the smaller moves the neighbours least. Otherwise the larger is
        // the only one that can still be non-negative, and the check on t below drops it if it
        // isn't.
        if (r1 > 0.0f && r2 > 0.0f)
            t = std::min(r1, r2);
        else
            t = std::max(r1, r2);
    }
    else
    {
        // Without the square term the equation is b t = c, which has no usable solution when b
        // vanishes as well.
        if (std::fabs(b) <= kSolveEpsilon)
        {
            v.cost = -1.0f;
            return;
        }
        t = c / b;
    }
    if (t < 0.0f)
    {
        v.cost = -1.0f;
        v.t = 0.0f;
        return;
    }

    const Vector2f pp = PushedOut(p, t);
    const Vector2f np = PushedOut(n, t);
    // Sums the doubled areas of the four triangles between the old edges and the new ones, Q to
    // the moved P, on through V to the moved N, and on to R. The terms are signed, and a negative
    // sum also makes the vertex unremovable.
    v.cost = Cross(pp.x - q.x, pp.y - q.y, p.x - q.x, p.y - q.y) + Cross(v.x - pp.x, v.y - pp.y, p.x - pp.x, p.y - pp.y) +
             Cross(np.x - v.x, np.y - v.y, n.x - v.x, n.y - v.y) + Cross(r.x - np.x, r.y - np.y, n.x - np.x, n.y - np.y);
    // Kept for RemoveCheapestVertex, which moves the neighbours by this same distance.
    v.t = t;
}

bool SegmentIntersectsPath(const dynamic_array<OutlinePoint>& points, const Vector2f& a, const Vector2f& b,
                           int replacedAround)
{
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i)
    {
        const int start = (i + count - 1) % count;
        if (replacedAround >= 0 && (IsNear(start, replacedAround, count) || IsNear(i, replacedAround, count)))
            continue;
        const Vector2f e0 = Position(points[start]);
        const Vector2f e1 = Position(points[i]);
        // Edges meeting the segment at a common end would otherwise count as crossings, since the
        // range test below includes the ends.
        if (e0 == a || e0 == b || e1 == a || e1 == b)
            continue;
        const double rx = static_cast<double>(b.x) - a.x;
        const double ry = static_cast<double>(b.y) - a.y;
        const double sx = static_cast<double>(e1.x) - e0.x;
        const double sy = static_cast<double>(e1.y) - e0.y;
        const double denominator = rx * sy - ry * sx;
        if (std::fabs(denominator) < kParallelEpsilon)
            continue;
        const double qx = static_cast<double>(e0.x) - a.x;
        const double qy = static_cast<double>(e0.y) - a.y;
        // Both values are fractions of the way along their segment. For (0, 0)-(4, 0) and an edge
        // (1, -1)-(1, 3) the denominator is 16 and both come out as 0.25, so they cross at (1, 0).
        const double alongSegment = (qx * sy - qy * sx) / denominator;
        const double alongEdge = (qx * ry - qy * rx) / denominator;
        if (alongSegment >= 0.0 && alongSegment <= 1.0 && alongEdge >= 0.0 && alongEdge <= 1.0)
            return true;
    }
    return false;
}

bool RemoveCheapestVertex(OutlinePath& path)
{
    dynamic_array<OutlinePoint>& points = path.points;
    const int count = static_cast<int>(points.size());
    // With five points or more, the vertex and its two neighbours on either side are all different
    // points.
    if (count < 5)
        return false;
    // Each rejected vertex gets cost -1 and drops out of the search, so count attempts are enough.
    // It stays out until a removal nearby queues it for a new cost.
    for (int attempt = 0; attempt < count; ++attempt)
    {
        const int k = FindCheapestVertex(points);
        if (k < 0)
            return false;
        OutlinePoint& v = points[k];
        OutlinePoint& p = At(points, k - 1);
        OutlinePoint& n = At(points, k + 1);
        const Vector2f q = Position(At(points, k - 2));
        const Vector2f r = Position(At(points, k + 2));
        if (v.kind == -1)
        {
            const Vector2f pp = PushedOut(p, v.t);
            const Vector2f np = PushedOut(n, v.t);
            // The four edges around V are the ones the removal replaces; the
            // new line through V is not tested against them.
            if (SegmentIntersectsPath(points, q, pp, k) || SegmentIntersectsPath(points, pp, np, k) ||
                SegmentIntersectsPath(points, np, r, k))
            {
                v.cost = -1.0f;
                continue;
            }
            p.x = pp.x;
            p.y = pp.y;
            n.x = np.x;
            n.y = np.y;
            p.accumulatedCost += v.cost;
            n.accumulatedCost += v.cost;
            // Pushing out moves P and N, which changes the edges of Q and R too, so four vertices
            // need new costs. A cut moves nothing and affects only the direct neighbours.
            Queue(path, k - 2);
            Queue(path, k - 1);
            Queue(path, k + 1);
            Queue(path, k + 2);
        }
        else
        {
            if (SegmentIntersectsPath(points, Position(p), Position(n), k))
            {
                v.cost = -1.0f;
                continue;
            }
            p.accumulatedCost += v.cost;
            n.accumulatedCost += v.cost;
            Queue(path, k - 1);
            Queue(path, k + 1);
        }
        // The references v, p and n are not valid beyond this erase, so costs and positions are
        // passed on before it.
        points.erase(points.begin() + k);
        // Points after k move down by one: for k = 3, the queued 1, 2, 4, 5 become 1, 2, 3, 4.
        for (int& queued : path.reevaluate)
            if (queued > k)
                --queued;
        return true;
    }
    return false;
}

// Each pass works on the result of the one before. Points exactly on a bound count as inside, and
// a path entirely outside ends up empty.
void ClipOutlinePathToBounds(OutlinePath& path)
{
    const float minX = path.minX, maxX = path.maxX, minY = path.minY, maxY = path.maxY;
    ClipPass(path.points, [minX](const OutlinePoint& p) { return p.x >= minX; },
             [minX](const OutlinePoint& c, const OutlinePoint& n) { return CrossingX(c, n, minX); });
    ClipPass(path.points, [maxX](const OutlinePoint& p) { return p.x <= maxX; },
             [maxX](const OutlinePoint& c, const OutlinePoint& n) { return CrossingX(c, n, maxX); });
    ClipPass(path.points, [minY](const OutlinePoint& p) { return p.y >= minY; },
             [minY](const OutlinePoint& c, const OutlinePoint& n) { return CrossingY(c, n, minY); });
    ClipPass(path.points, [maxY](const OutlinePoint& p) { return p.y <= maxY; },
             [maxY](const OutlinePoint& c, const OutlinePoint& n) { return CrossingY(c, n, maxY); });
}

void SimplifyOutlinePath(OutlinePath& path, float tolerance, int mode)
{
    // Starting from the unsimplified points keeps repeated calls with different tolerances from
    // building on each other.
    path.points = path.unsimplifiedPoints;
    const int count = static_cast<int>(path.points.size());
    // Written so that a tolerance that is not a number keeps every point.
    const float clamped = tolerance > 0.0f ? (tolerance < 1.0f ? tolerance : 1.0f) : 0.0f;
    const float kept = 1.0f - clamped;
    // Rounds down: 20 points at tolerance 0.25 give 15, and 10 points at 0.75 give 2, which both
    // modes then raise to their own minimum.
    const int target = static_cast<int>(static_cast<float>(count) * kept);
    if (mode == kOutlineModeConservative)
    {
        if (count >= 5)
            RemoveVerticesConservatively(path, target);
        if (path.sign == kOuterOutline)
            ClipOutlinePathToBounds(path);
    }
    else if (count >= 5)
        SimplifyBySplitting(path, target);
}

float AutomaticOutlineTolerance(const std::vector<OutlinePath>& paths, float areaSum)
{
    int pointsPerOutline = 0;
    // A hole adds 2 whatever its size: an outer path of 12 points with one hole counts 10 + 2 =
    // 12.
    for (const OutlinePath& path : paths)
        pointsPerOutline += path.sign == kOuterOutline ? static_cast<int>(path.unsimplifiedPoints.size()) - 2 : 2;
    // Without outline points there is nothing to weigh the area against:
    // keep everything.
    if (pointsPerOutline <= 0)
        return 0.0f;
    const float tolerance = 1.0f - areaSum * kAutomaticToleranceScale / static_cast<float>(pointsPerOutline);
    // Written as a negation so that a result that is not a number also gives 0. The upper limit
    // matters when areaSum is negative.
    if (!(tolerance >= 0.0f))
        return 0.0f;
    return std::min(tolerance, 1.0f);
}
