#pragma once

#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/curves/OptimizedGradient.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/serialize/CurveTransfers.h"
#include "Runtime/serialize/MathTransfers.h"

#include <cstdint>
#include <utility>

// Up to three real roots of a·x³ + b·x² + c·x + d, computed in double
// precision; coefficients below 1e-4 (cubic) or 1e-5 (square, linear) in size
// count as absent.
struct CubicRoots
{
    double roots[3];
    int count = 0;
};
CubicRoots SolveCubic(double a, double b, double c, double d);

// A curve of at most three keys over [0, 1] as two cubic pieces split at s;
// the tenth float is segment 0's integral up to s once double-integrated.
struct TwoSegmentPolynomial
{
    float segments[2][4]; // a, b, c, d of each piece, piece 1 in x = t - s
    float split;
    float integralAtSplit;

    // False (and unchanged) when the curve has more than three keys, or when
    // two or three keys do not start within 1e-4 of 0 and end within 1e-4 of 1.
    bool Build(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const;
    // Turns the pieces into their integrals; EvaluateIntegral reads them.
    void Integrate();
    float EvaluateIntegral(float t) const;
    // Turns the pieces into their double integrals.
    void DoubleIntegrate();
    float EvaluateDoubleIntegral(float t) const;
};

// A curve of up to eight cubic pieces over [0, 1]: a constant lead-in before
// the first key and a constant tail after the last are pieces of their own.
struct SegmentedPolynomial
{
    static constexpr int kMaxSegments = 8;

    float coeff[kMaxSegments][4];
    float integralConstant[kMaxSegments];
    float doubleIntegralConstant[kMaxSegments];
    float segmentEnd[kMaxSegments];
    std::int32_t segmentCount;

    // The pieces the curve needs; it fits when this is at most 8.
    static int SegmentCount(const AnimationCurve& curve);
    // A curve that needs more than 8 pieces keeps only its first 8.
    void Build(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const;
    void Integrate();
    float EvaluateIntegral(float t) const;
    void DoubleIntegrate();
    float EvaluateDoubleIntegral(float t) const;

private:
    int FindSegment(float t) const;
    float SegmentStart(int i) const { return i == 0 ? 0.0f : segmentEnd[i - 1]; }
};

// (scale, offset) mapping [min, max] onto [0, 1] by value · scale + offset.
std::pair<float, float> InverseLerpParams(float min, float max);

// A number of the particle modules: a constant, a curve over [0, 1], a random
// value between two curves, or one between two constants.
class MinMaxCurve
{
public:
    enum State : std::int16_t
    {
        kConstant = 0,
        kCurve = 1,
        kRandomBetweenCurves = 2,
        kRandomBetweenConstants = 3,
    };

    MinMaxCurve();

    // The value at t for the random value r in [0, 1]. Evaluation may write
    // the curves' caches: one curve is never evaluated on two threads.
    float Evaluate(float t, float r);

    // Rebuilds both polynomial forms from the curves and the scalar; every
    // writer of either calls it.
    bool BuildPolynomials();
    bool IsPolynomialCompatible() const;
    void BuildSegmentedPair(SegmentedPolynomial& maxPolynomial, SegmentedPolynomial& minPolynomial) const;

    std::pair<float, float> GetRange() const;
    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;

    float GetScalar() const { return scalar; }
    // The scalar with the polynomial forms rebuilt, their validity kept.
    void SetScalar(float value);
    int GetState() const { return minMaxState; }
    void SetState(int state) { minMaxState = std::int16_t(state); }
    AnimationCurve& GetMaxCurve() { return maxCurve; }
    AnimationCurve& GetMinCurve() { return minCurve; }
    const AnimationCurve& GetMaxCurve() const { return maxCurve; }
    const AnimationCurve& GetMinCurve() const { return minCurve; }
    bool ArePolynomialsValid() const { return polynomialsValid; }
    const TwoSegmentPolynomial& GetMaxPolynomial() const { return maxPolynomial; }
    const TwoSegmentPolynomial& GetMinPolynomial() const { return minPolynomial; }

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
            return;
        else
        {
            transfer.Transfer(scalar, "scalar");
            transfer.Transfer(maxCurve, "maxCurve");
            transfer.Transfer(minCurve, "minCurve");
            transfer.Transfer(minMaxState, "minMaxState");
            transfer.Align();
            if constexpr (TransferFunction::IsReading())
                polynomialsValid = BuildPolynomials();
        }
    }

private:
    bool UsesMinCurve() const { return minMaxState == kRandomBetweenCurves || minMaxState == kRandomBetweenConstants; }

    TwoSegmentPolynomial maxPolynomial;
    TwoSegmentPolynomial minPolynomial;
    float scalar;
    std::int16_t minMaxState;
    bool polynomialsValid;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;
};

// The integral (order 1) or double integral (order 2) from 0 to t of a
// MinMaxCurve, over its curves' own cubic pieces: the two-piece forms when
// they are valid, else the piecewise forms. Built once, then read for every
// particle with its random value, which mixes the two curves or constants as
// MinMaxCurve::Evaluate does.
class MinMaxCurveIntegral
{
public:
    MinMaxCurveIntegral(const MinMaxCurve& curve, int order);
    float Evaluate(float t, float r) const;

private:
    float Form(bool upper, float t) const;

    int m_State;
    int m_Order;
    // The constant values of states 0 and 3.
    float m_Lower;
    float m_Upper;
    bool m_TwoSegment;
    TwoSegmentPolynomial m_MaxTwo;
    TwoSegmentPolynomial m_MinTwo;
    SegmentedPolynomial m_MaxPieces;
    SegmentedPolynomial m_MinPieces;
};

// p + floor((q - p) · b / 256) per channel, two channels at a time in the
// lanes of one 32-bit word.
ColorRGBA32 Lerp8(ColorRGBA32 p, ColorRGBA32 q, std::uint8_t b);

// A gradient's colour at t from its key table: t clamped to [0, 1] on the
// 0..65535 scale, blended between the two keys around it in 8-bit fixed
// point; white when the table has fewer than two keys.
ColorRGBA32 EvaluateKeyTable(const OptimizedGradient& table, float t);

// ((value + 1) · colour) >> 8 per channel: white leaves the colour, black clears it.
inline ColorRGBA32 MultiplyColors(ColorRGBA32 value, ColorRGBA32 color)
{
    const auto mul = [](unsigned v, unsigned c) { return std::uint8_t(((v + 1u) * c) >> 8); };
    return ColorRGBA32(mul(value.r, color.r), mul(value.g, color.g), mul(value.b, color.b), mul(value.a, color.a));
}

// A colour of the particle modules: a colour, a gradient, a random colour
// between two, or one between two gradients.
class MinMaxGradient
{
public:
    enum State : std::int16_t
    {
        kColor = 0,
        kGradient = 1,
        kRandomBetweenColors = 2,
        kRandomBetweenGradients = 3,
    };

    MinMaxGradient();

    ColorRGBA32 Evaluate(float t, std::uint8_t b) const;
    // The key tables of the maximum gradient, and of the minimum one in state 3.
    void BuildKeyTables(OptimizedGradient& maxTable, OptimizedGradient& minTable) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
            return;
        else
        {
            transfer.TransferWithTypeString(maxGradient, "maxGradient", "GradientNEW");
            transfer.TransferWithTypeString(minGradient, "minGradient", "GradientNEW");
            transfer.Transfer(minColor, "minColor");
            transfer.Transfer(maxColor, "maxColor");
            transfer.Transfer(minMaxState, "minMaxState");
            transfer.Align();
        }
    }

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor;
    ColorRGBA32 maxColor;
    std::int16_t minMaxState;
};

