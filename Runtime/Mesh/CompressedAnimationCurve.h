#pragma once

#include "Runtime/Mesh/PackedBitVector.h"
#include "Runtime/foundation/curves/AnimationCurve.h"

#include <string>

// One quaternion curve of an animation clip in packed form: key times in
// hundredths of a second as deltas, key values as 32-bit quaternions and the
// slopes quantised to 6 bits, with the curve's path and wrap modes.
class CompressedAnimationCurve
{
public:
    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVectorQuat m_Values;
    PackedBitVectorFloat m_Slopes;
    SInt32 m_PreInfinity = 0;
    SInt32 m_PostInfinity = 0;

    // Times are stored from the earliest key time, or from 0 when no key is earlier.
    void CompressQuatCurve(const std::string& path, const AnimationCurveQuat& curve);
    // A record with fewer values than times, fewer slopes than four per key
    // or a vector whose bits do not fit its data is refused (false, the curve
    // left as it was).
    bool DecompressQuatCurve(AnimationCurveQuat& curve) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
