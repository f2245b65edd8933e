/*
 * Evaluates curves and gradients that may blend randomly between a lower and an upper form, and
 * integrates the curves once or twice over time. Curves are turned into cubic pieces:
 * TwoSegmentPolynomial holds at most three keys, SegmentedPolynomial a longer but still limited
 * list. Integrating rewrites a form's coefficients in place, so a form is built, integrated once
 * and then read only through the matching evaluator. MinMaxCurve keeps unintegrated forms for
 * plain values, while the range methods and MinMaxCurveIntegral integrate copies or newly built
 * forms.
 */
#include "Runtime/Particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Cubic coefficients of the key pair (lhs, lhs + 1) in the pair's local time.
void PairCoefficients(const AnimationCurve& curve, int lhs, float out[4])
{
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, lhs, lhs + 1, 0.0f);
    for (int i = 0; i < 4; ++i)
        out[i] = cache.coeff[i];
}

// Horner's scheme with the highest power first: c[0] belongs to x³ and c[3] is the constant.
float Cubic(const float c[4], float x)
{
    return ((c[0] * x + c[1]) * x + c[2]) * x + c[3];
}

// Roots of a·x² + b·x + c with the solver's thresholds.
int SolveQuadratic(double a, double b, double c, double roots[2])
{
    // A negligible a leaves a straight line, and a negligible b as well leaves no root, even if c
    // is 0. A double root is returned twice.
    if (std::fabs(a) < 1e-5)
    {
        if (std::fabs(b) > 1e-5)
        {
            roots[0] = -c / b;
            return 1;
        }
        return 0;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return 0;
    const double root = std::sqrt(discriminant);
    roots[0] = (-b + root) / (2.0 * a);
    roots[1] = (-b - root) / (2.0 * a);
    return 2;
}

void IncludeInRange(std::pair<float, float>& range, float value)
{
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}


// Takes in the integral at the roots of the piece's own cubic (the integrand),
// recovered from the integrated coefficients, that lie in [0, length].
template <class Value>
void IncludeIntegralExtremes(std::pair<float, float>& range, const float integrated[4], float length, Value value)
{
    // The integral turns where its integrand is zero. The factors 4, 3 and 2 undo the divisions
    // made by Integrate, so the form must have been integrated exactly once.
    const CubicRoots roots = SolveCubic(4.0 * integrated[0], 3.0 * integrated[1], 2.0 * integrated[2], integrated[3]);
    for (int i = 0; i < roots.count; ++i)
        if (roots.roots[i] >= 0.0 && roots.roots[i] <= length)
            IncludeInRange(range, value(float(roots.roots[i])));
}
} // namespace

// Finds one real root directly, divides it out and leaves the rest to the quadratic solver. A
// negligible leading coefficient drops to the quadratic or linear case. The roots come in no
// sorted order.
CubicRoots SolveCubic(double a, double b, double c, double d)
{
    CubicRoots result;
    if (std::fabs(a) >= 1e-4)
    {
        const double e = c / a;
        const double f = b / (3.0 * a);
        // Substituting x = y - f removes the square term and leaves y³ + 3g·y + 2q = 0; the sign
        // of g³ + q² then picks the branch.
        const double g = e / 3.0 - f * f;
        const double h = g * g * g;
        const double q = d / (2.0 * a) + f * f * f - e * f / 2.0;
        double x1;
        if (h + q * q >= 0.0)
        {
            const double u = std::cbrt(std::sqrt(h + q * q) - q);
            x1 = u != 0.0 ? u - f - g / u : -f;
        }
        else
        {
            const double m = std::sqrt(-h);
            const double root = std::cbrt(m);
            // With three real roots, this takes the largest by the cosine form; the clamp keeps
            // rounding from pushing acos out of its domain. For x³ - x, g is -1/3 and q is 0,
            // giving 1.1547 · cos(30°) = 1.
            x1 = (root - g / root) * std::cos(std::acos(std::clamp(-q / m, -1.0, 1.0)) / 3.0) - f;
        }
        result.roots[result.count++] = x1;
        double rest[2];
        // These are the coefficients left after dividing by (x - x1). For x³ - x and x1 = 1 they
        // are 1, 1 and 0, whose roots are 0 and -1.
        const int found = SolveQuadratic(a, a * x1 + b, x1 * b + c + x1 * x1 * a, rest);
        for (int i = 0; i < found; ++i)
            result.roots[result.count++] = rest[i];
        return result;
    }
    double roots[2];
    if (std::fabs(b) < 1e-5)
    {
        if (std::fabs(c) > 1e-5)
            result.roots[result.count++] = -d / c;
        return result;
    }
    const int found = SolveQuadratic(b, c, d, roots);
    for (int i = 0; i < found; ++i)
        result.roots[result.count++] = roots[i];
    return result;
}

// Succeeds for at most three keys, and with two or three only if they span 0 to 1. The refusals
// come before anything is written, so on false the previous polynomial stays in place.
bool TwoSegmentPolynomial::Build(const AnimationCurve& curve, float scale)
{
    const int keys = curve.GetKeyCount();
    if (keys > 3)
        return false;
    if (keys >= 2 && (std::fabs(curve.GetKey(0).time) > 1e-4f || std::fabs(curve.GetKey(keys - 1).time - 1.0f) > 1e-4f))
        return false;
    std::fill(&segments[0][0], &segments[0][0] + 8, 0.0f);
    // A split of 1 lets the first segment cover the whole range; only a third key moves it.
    split = 1.0f;
    integralAtSplit = 0.0f;
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        segments[0][3] = segments[1][3] = scale * curve.GetKey(0).value;
        return true;
    }
    PairCoefficients(curve, 0, segments[0]);
    if (keys == 3)
    {
        PairCoefficients(curve, 1, segments[1]);
        // The second segment's cubic runs in time counted from this key, which is why the
        // evaluators subtract split.
        split = curve.GetKey(1).time;
    }
    else
        std::copy(segments[0], segments[0] + 4, segments[1]);
    for (float& c : segments[0])
        c *= scale;
    for (float& c : segments[1])
        c *= scale;
    return true;
}

float TwoSegmentPolynomial::Evaluate(float t) const
{
    return t <= split ? Cubic(segments[0], t) : Cubic(segments[1], t - split);
}

// Changes the coefficients for good: afterwards Evaluate no longer gives the curve, and a second
// call would divide again. The missing factor of x is supplied by EvaluateIntegral.
void TwoSegmentPolynomial::Integrate()
{
    for (auto& s : segments)
    {
        s[0] /= 4.0f;
        s[1] /= 3.0f;
        s[2] /= 2.0f;
    }
}

float TwoSegmentPolynomial::EvaluateIntegral(float t) const
{
    // Time is shared out between the segments. With split 0.4 and t = 0.7, x0 is 0.4 and x1 is
    // 0.3; up to the split x1 is 0 and the second term vanishes.
    const float x0 = std::min(t, split);
    const float x1 = std::max(0.0f, t - split);
    return Cubic(segments[0], x0) * x0 + Cubic(segments[1], x1) * x1;
}

void TwoSegmentPolynomial::DoubleIntegrate()
{
    const float* s0 = segments[0];
    // Needs the raw coefficients, so it has to come before the divisions below.
    integralAtSplit = split * (s0[3] + split * (s0[2] / 2.0f + split * (s0[1] / 3.0f + split * s0[0] / 4.0f)));
    for (auto& s : segments)
    {
        s[0] /= 20.0f;
        s[1] /= 12.0f;
        s[2] /= 6.0f;
        s[3] /= 2.0f;
    }
}

float TwoSegmentPolynomial::EvaluateDoubleIntegral(float t) const
{
    const float x0 = std::min(t, split);
    const float x1 = std::max(0.0f, t - split);
    // The last term carries the first integral at the split through the rest of the time. For a
    // constant 2 with split 0.5, t = 1 gives 0.25 + 0.25 + 1 · 0.5 = 1, which is 2 · 1² / 2.
    return x0 * x0 * Cubic(segments[0], x0) + x1 * x1 * Cubic(segments[1], x1) + integralAtSplit * x1;
}

int SegmentedPolynomial::SegmentCount(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return 1;
    // One piece per key pair, plus a flat one before a first key that is not at 0 and after a last
    // key that is not at 1. Keys at 0.2, 0.5 and 0.8 need 3 + 1 - 0 = 4.
    return keys + (curve.GetKey(keys - 1).time != 1.0f ? 1 : 0) - (curve.GetKey(0).time == 0.0f ? 1 : 0);
}

// Accepts any number of keys but stops at kMaxSegments pieces and drops the rest;
// IsPolynomialCompatible tells beforehand whether a curve fits.
void SegmentedPolynomial::Build(const AnimationCurve& curve, float scale)
{
    std::fill(&coeff[0][0], &coeff[0][0] + kMaxSegments * 4, 0.0f);
    std::fill(integralConstant, integralConstant + kMaxSegments, 0.0f);
    std::fill(doubleIntegralConstant, doubleIntegralConstant + kMaxSegments, 0.0f);
    std::fill(segmentEnd, segmentEnd + kMaxSegments, 0.0f);
    segmentCount = 1;
    // The end lies a little past 1, so a time that rounding pushed just above 1 still finds a
    // segment.
    segmentEnd[0] = 1.01f;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    if (keys == 1)
    {
        // Scaled here because this path returns before the loop that scales the other pieces.
        coeff[0][3] = scale * curve.GetKey(0).value;
        return;
    }
    int count = 0;
    if (curve.GetKey(0).time != 0.0f)
    {
        // Holds the first key's value from 0 up to that key.
        coeff[count][3] = curve.GetKey(0).value;
        segmentEnd[count++] = curve.GetKey(0).time;
    }
    for (int k = 0; k + 1 < keys && count < kMaxSegments; ++k)
    {
        PairCoefficients(curve, k, coeff[count]);
        segmentEnd[count++] = curve.GetKey(k + 1).time;
    }
    if (curve.GetKey(keys - 1).time != 1.0f && count < kMaxSegments)
    {
        coeff[count][3] = curve.GetKey(keys - 1).value;
        segmentEnd[count++] = 1.0f;
    }
    segmentCount = count;
    // Replaces the last piece's true end, whether that was a key or the flat tail.
    segmentEnd[count - 1] = 1.01f;
    for (int i = 0; i < count; ++i)
        for (float& c : coeff[i])
            c *= scale;
}

int SegmentedPolynomial::FindSegment(float t) const
{
    // Ends are inclusive, so a time exactly on a key belongs to the earlier piece. A time past the
    // last end, or NaN, gives -1.
    for (int i = 0; i < segmentCount; ++i)
        if (segmentEnd[i] >= t)
            return i;
    return -1;
}

float SegmentedPolynomial::Evaluate(float t) const
{
    const int i = FindSegment(t);
    // Past the end, the curve holds its value at the last segment's end.
    return i < 0 ? Cubic(coeff[segmentCount - 1], segmentEnd[segmentCount - 1] - SegmentStart(segmentCount - 1))
                 : Cubic(coeff[i], t - SegmentStart(i));
}

void SegmentedPolynomial::Integrate()
{
    integralConstant[0] = 0.0f;
    for (int i = 1; i < segmentCount; ++i)
    {
        const float* c = coeff[i - 1];
        const float length = segmentEnd[i - 1] - SegmentStart(i - 1);
        // Adds the area under the previous piece, so each constant is the integral from 0 to its
        // piece's start. This reads raw coefficients and therefore precedes the divisions below.
        integralConstant[i] = integralConstant[i - 1] +
                              length * (c[3] + length * (c[2] / 2.0f + length * (c[1] / 3.0f + length * c[0] / 4.0f)));
    }
    for (int i = 0; i < segmentCount; ++i)
    {
        coeff[i][0] /= 4.0f;
        coeff[i][1] /= 3.0f;
        coeff[i][2] /= 2.0f;
    }
}

float SegmentedPolynomial::EvaluateIntegral(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float x = t - SegmentStart(i);
    return integralConstant[i] + x * Cubic(coeff[i], x);
}

void SegmentedPolynomial::DoubleIntegrate()
{
    Integrate();
    // Integrate left a/4, b/3, c/2; the double integral needs a/20, b/12, c/6, d/2.
    for (int i = 0; i < segmentCount; ++i)
    {
        coeff[i][0] /= 5.0f;
        coeff[i][1] /= 4.0f;
        coeff[i][2] /= 3.0f;
        coeff[i][3] /= 2.0f;
    }
    doubleIntegralConstant[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float length = std::max(0.0f, segmentEnd[i] - SegmentStart(i));
        // Continues the double integral across a piece: the value so far, the first integral at
        // its start times its length, and the piece's own share. It uses the coefficients already
        // divided above.
        doubleIntegralConstant[i + 1] =
            doubleIntegralConstant[i] + integralConstant[i] * length + length * length * Cubic(coeff[i], length);
    }
}

float SegmentedPolynomial::EvaluateDoubleIntegral(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float x = t - SegmentStart(i);
    return doubleIntegralConstant[i] + integralConstant[i] * x + x * x * Cubic(coeff[i], x);
}

// Gives scale and offset so that x · scale + offset runs from 0 at min to 1 at max. For 2 and 6
// they are 0.25 and -0.5, so 4 maps to 0.5. The two bounds must differ.
std::pair<float, float> InverseLerpParams(float min, float max)
{
    const float scale = 1.0f / (max - min);
    return {scale, -min * scale};
}

namespace
{
void SetFlatCurve(AnimationCurve& curve, float value)
{
    curve.GetKeys().clear();
    curve.GetKeys().push_back(Keyframe(0.0f, value));
    curve.GetKeys().push_back(Keyframe(1.0f, value));
    curve.SetPreInfinity(kCurveWrapClamp);
    curve.SetPostInfinity(kCurveWrapClamp);
    // The keys were written directly into the curve, so anything cached from the old ones has to
    // go.
    curve.InvalidateCache();
}

void IncludeCurveRange(std::pair<float, float>& range, const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    IncludeInRange(range, curve.GetKey(0).value);
    for (int k = 0; k + 1 < keys; ++k)
    {
        float c[4];
        PairCoefficients(curve, k, c);
        const float gap = curve.GetKey(k + 1).time - curve.GetKey(k).time;
        // The value at each pair's end covers the next key; the first key was taken in before the
        // loop.
        IncludeInRange(range, Cubic(c, gap));
        double roots[2];
        // Between keys the extremes lie where the slope 3a·x² + 2b·x + c is zero, so overshoot
        // beyond the key values is caught too.
        const int found = SolveQuadratic(3.0 * c[0], 2.0 * c[1], c[2], roots);
        for (int i = 0; i < found; ++i)
            if (roots[i] >= 0.0 && roots[i] < gap)
                IncludeInRange(range, Cubic(c, float(roots[i])));
    }
}

constexpr float kCurveRangeInfinity = std::numeric_limits<float>::infinity();
} // namespace

MinMaxCurve::MinMaxCurve() : scalar(1.0f), minMaxState(kConstant), polynomialsValid(false)
{
    SetFlatCurve(maxCurve, 1.0f);
    SetFlatCurve(minCurve, 0.0f);
    maxPolynomial.Build(maxCurve, 1.0f);
    minPolynomial.Build(maxCurve, 1.0f);
}

float MinMaxCurve::Evaluate(float t, float r)
{
    switch (minMaxState)
    {
    case kConstant:
        return scalar;
    case kRandomBetweenConstants:
    {
        // The constants are the first keys' values times the scalar. With scalar 10, keys 0.2 and
        // 0.5 and r = 0.25, the result is 0.75 · 2 + 0.25 · 5 = 2.75.
        const float lo = minCurve.GetKeyCount() > 0 ? scalar * minCurve.GetKey(0).value : 0.0f;
        const float hi = maxCurve.GetKeyCount() > 0 ? scalar * maxCurve.GetKey(0).value : 0.0f;
        return (1.0f - r) * lo + r * hi;
    }
    default:
        break;
    }
    if (polynomialsValid)
    {
        // The polynomials already contain the scalar, so it is not applied again here.
        const float hi = maxPolynomial.Evaluate(t);
        const float lo = minPolynomial.Evaluate(t);
        return (1.0f - r) * lo + r * hi;
    }
    const float hi = scalar * maxCurve.Evaluate(t);
    if (minMaxState == kCurve)
        return hi;
    const float lo = scalar * minCurve.Evaluate(t);
    return r * hi + (1.0f - r) * lo;
}

bool MinMaxCurve::BuildPolynomials()
{
    const bool maxBuilt = maxPolynomial.Build(maxCurve, scalar);
    // Without a lower curve both forms come from the upper one, so blending them gives the same
    // value for any r. Both are built even if the first fails.
    const bool minBuilt = minPolynomial.Build(UsesMinCurve() ? minCurve : maxCurve, scalar);
    return maxBuilt && minBuilt;
}

void MinMaxCurve::SetScalar(float value)
{
    scalar = value;
    // The scalar is baked into the coefficients. The result can be ignored because success depends
    // only on the keys' count and times, which have not changed.
    BuildPolynomials();
}

bool MinMaxCurve::IsPolynomialCompatible() const
{
    if (SegmentedPolynomial::SegmentCount(maxCurve) > SegmentedPolynomial::kMaxSegments)
        return false;
    return !UsesMinCurve() || SegmentedPolynomial::SegmentCount(minCurve) <= SegmentedPolynomial::kMaxSegments;
}

void MinMaxCurve::BuildSegmentedPair(SegmentedPolynomial& maxForm, SegmentedPolynomial& minForm) const
{
    maxForm.Build(maxCurve, scalar);
    minForm.Build(UsesMinCurve() ? minCurve : maxCurve, scalar);
}

std::pair<float, float> MinMaxCurve::GetRange() const
{
    // A constant is its scalar, whatever curves the data carry beside it.
    if (minMaxState == kConstant)
        return {scalar, scalar};
    std::pair<float, float> range(kCurveRangeInfinity, -kCurveRangeInfinity);
    IncludeCurveRange(range, maxCurve);
    if (UsesMinCurve())
        IncludeCurveRange(range, minCurve);
    // A negative scalar swaps the ends: 0.2 to 1 with scalar -3 gives -0.6 and -3, put back in
    // order below.
    const float a = range.first * scalar;
    const float b = range.second * scalar;
    return {std::min(a, b), std::max(a, b)};
}

std::pair<float, float> MinMaxCurve::GetIntegralRange() const
{
    // Starts at 0, the integral's value at time 0, so the range includes 0 whatever the curve.
    std::pair<float, float> result(0.0f, 0.0f);
    if (polynomialsValid)
    {
        // Iterates over copies, since integrating in place would spoil the stored polynomials for
        // Evaluate.
        for (TwoSegmentPolynomial form : {maxPolynomial, minPolynomial})
        {
            const float* s0 = form.segments[0];
            const float* s1 = form.segments[1];
            const float split = form.split;
            form.Integrate();
            IncludeInRange(result, form.EvaluateIntegral(split));
            IncludeInRange(result, form.EvaluateIntegral(1.0f));
            IncludeIntegralExtremes(result, s0, split, [&](float x) { return form.EvaluateIntegral(x); });
            // The second segment's roots count from the split, so the split is added back before
            // evaluating.
            IncludeIntegralExtremes(result, s1, 1.0f - split,
                                    [&](float x) { return form.EvaluateIntegral(split + x); });
        }
        return result;
    }
    SegmentedPolynomial forms[2];
    BuildSegmentedPair(forms[0], forms[1]);
    for (SegmentedPolynomial& form : forms)
    {
        form.Integrate();
        for (int i = 0; i < form.segmentCount; ++i)
        {
            const float start = i == 0 ? 0.0f : form.segmentEnd[i - 1];
            IncludeInRange(result, form.EvaluateIntegral(form.segmentEnd[i]));
            IncludeIntegralExtremes(result, form.coeff[i], form.segmentEnd[i] - start,
                                    [&](float x) { return form.EvaluateIntegral(start + x); });
        }
    }
    return result;
}

std::pair<float, float> MinMaxCurve::GetDoubleIntegralRange() const
{
    std::pair<float, float> result(0.0f, 0.0f);
    // Takes twenty samples from 0.05 to 1 instead of solving for the turning points, so the range
    // is approximate between samples. Time 0 is covered by the starting value.
    auto sample = [&](auto evaluate) {
        float t = 0.0f;
        for (int i = 0; i < 20; ++i)
        {
            t += 0.05f;
            IncludeInRange(result, evaluate(t));
        }
    };
    if (polynomialsValid)
    {
        for (TwoSegmentPolynomial form : {maxPolynomial, minPolynomial})
        {
            form.DoubleIntegrate();
            sample([&](float t) { return form.EvaluateDoubleIntegral(t); });
        }
        return result;
    }
    SegmentedPolynomial forms[2];
    BuildSegmentedPair(forms[0], forms[1]);
    for (SegmentedPolynomial& form : forms)
    {
        form.DoubleIntegrate();
        sample([&](float t) { return form.EvaluateDoubleIntegral(t); });
    }
    return result;
}

// Blends two channels per word, leaving eight spare bits above each for the product. From 0 to
// 200, b = 128 gives 100 and b = 255 gives 199, so a rising channel stops short of q.
ColorRGBA32 Lerp8(ColorRGBA32 p, ColorRGBA32 q, std::uint8_t b)
{
    const std::uint32_t pw = p.GetWord();
    const std::uint32_t qw = q.GetWord();
    const std::uint32_t pRB = pw & 0x00FF00FFu;
    const std::uint32_t pGA = (pw >> 8) & 0x00FF00FFu;
    const std::uint32_t qRB = qw & 0x00FF00FFu;
    const std::uint32_t qGA = (qw >> 8) & 0x00FF00FFu;
    const std::uint32_t rb = (pRB + (((qRB - pRB) * b) >> 8)) & 0x00FF00FFu;
    const std::uint32_t ga = (pGA + (((qGA - pGA) * b) >> 8)) & 0x00FF00FFu;
    return ColorRGBA32::FromWord(rb | (ga << 8));
}

ColorRGBA32 EvaluateKeyTable(const OptimizedGradient& table, float t)
{
    const int count = int(table.keyCount);
    if (count < 2)
        return ColorRGBA32(255, 255, 255, 255);
    // NaN fails the comparison and is treated as 0.
    const float u = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    std::uint32_t time = std::uint32_t(u * 65535.0f + 0.5f);
    // Before the first key and after the last, the nearest key's colour holds; this also keeps the
    // subtraction below from going negative.
    time = std::clamp(time, table.times[0], table.times[count - 1]);
    // Finds the first key at or after the time, starting at 1 so that a key i - 1 exists.
    int i = 1;
    while (i < count - 1 && table.times[i] < time)
        ++i;
    // 0..256: the blend towards key i, 256 being key i itself.
    const std::uint64_t fraction = (std::uint64_t(time - table.times[i - 1]) * table.rcp[i]) >> 16;
    // 256 would wrap to 0 in the eight-bit blend and return the previous key's colour instead.
    if (fraction >= 256)
        return table.colors[i];
    return Lerp8(table.colors[i - 1], table.colors[i], std::uint8_t(fraction));
}

MinMaxGradient::MinMaxGradient()
    : minColor(255, 255, 255, 255), maxColor(255, 255, 255, 255), minMaxState(kColor)
{
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, std::uint8_t b) const
{
    switch (minMaxState)
    {
    case kGradient:
        return maxGradient.Evaluate(t);
    case kRandomBetweenColors:
        return Lerp8(minColor, maxColor, b);
    case kRandomBetweenGradients:
        return Lerp8(minGradient.Evaluate(t), maxGradient.Evaluate(t), b);
    default:
        return maxColor;
    }
}

void MinMaxGradient::BuildKeyTables(OptimizedGradient& maxTable, OptimizedGradient& minTable) const
{
    maxTable.Generate(maxGradient);
    // In the other modes minTable is left untouched, so its contents mean nothing there.
    if (minMaxState == kRandomBetweenGradients)
        minTable.Generate(minGradient);
}

// Takes a snapshot for repeated evaluation: later changes to the curve are not seen. An order of 1
// gives the single integral, any other value the double one.
MinMaxCurveIntegral::MinMaxCurveIntegral(const MinMaxCurve& curve, int order)
    : m_State(curve.GetState()), m_Order(order), m_Lower(curve.GetScalar()), m_Upper(curve.GetScalar()),
      m_TwoSegment(curve.ArePolynomialsValid())
{
    if (m_State == MinMaxCurve::kConstant)
        return;
    if (m_State == MinMaxCurve::kRandomBetweenConstants)
    {
        // As the evaluation reads them: the first key of each curve.
        const AnimationCurve& lo = curve.GetMinCurve();
        const AnimationCurve& hi = curve.GetMaxCurve();
        m_Lower = lo.GetKeyCount() > 0 ? curve.GetScalar() * lo.GetKey(0).value : 0.0f;
        m_Upper = hi.GetKeyCount() > 0 ? curve.GetScalar() * hi.GetKey(0).value : 0.0f;
        return;
    }
    if (m_TwoSegment)
    {
        // Copies are integrated, so the curve's own polynomials still give plain values.
        m_MaxTwo = curve.GetMaxPolynomial();
        m_MinTwo = curve.GetMinPolynomial();
        for (TwoSegmentPolynomial* form : {&m_MaxTwo, &m_MinTwo})
            order == 1 ? form->Integrate() : form->DoubleIntegrate();
        return;
    }
    curve.BuildSegmentedPair(m_MaxPieces, m_MinPieces);
    for (SegmentedPolynomial* form : {&m_MaxPieces, &m_MinPieces})
        order == 1 ? form->Integrate() : form->DoubleIntegrate();
}

float MinMaxCurveIntegral::Form(bool upper, float t) const
{
    if (m_TwoSegment)
    {
        const TwoSegmentPolynomial& form = upper ? m_MaxTwo : m_MinTwo;
        return m_Order == 1 ? form.EvaluateIntegral(t) : form.EvaluateDoubleIntegral(t);
    }
    const SegmentedPolynomial& form = upper ? m_MaxPieces : m_MinPieces;
    return m_Order == 1 ? form.EvaluateIntegral(t) : form.EvaluateDoubleIntegral(t);
}

float MinMaxCurveIntegral::Evaluate(float t, float r) const
{
    switch (m_State)
    {
    case MinMaxCurve::kConstant:
    case MinMaxCurve::kRandomBetweenConstants:
    {
        const float value = m_State == MinMaxCurve::kConstant ? m_Upper : (1.0f - r) * m_Lower + r * m_Upper;
        // A constant integrates to v·t, and twice to v·t²/2: for v = 4 and t = 0.5 that is 2 and
        // 0.5.
        return m_Order == 1 ? value * t : value * t * t * 0.5f;
    }
    case MinMaxCurve::kCurve:
        return Form(true, t);
    default:
        // Since r does not change with time, blending the two integrals equals integrating the
        // blended curve.
        return (1.0f - r) * Form(false, t) + r * Form(true, t);
    }
}
