namespace NexilEngine
{
    // Single-precision constants shared by the vector and rotation types. Their
    // bit patterns are part of the behaviour scripts see, so each is written so
    // that it parses to exactly the bits noted beside it.
    internal static class MathConstants
    {
        // Approximate vector == and != compare the squared distance with this:
        // one unit in the last place below the float nearest to 1e-10 (0x2EDBE6FE).
        internal const float kVectorEqualitySqrDistance = 9.99999944e-11f;

        // Vectors whose magnitude is not above this normalise to zero (0x3727C5AC).
        internal const float kNormalizeMinMagnitude = 9.99999975e-06f;

        // Degrees per radian (0x42652EE1) and radians per degree (0x3C8EFA35).
        internal const float kRad2Deg = 57.29578f;
        internal const float kDeg2Rad = 0.017453292f;

        // Quaternion == is a dot product strictly above this (0x3F7FFFEF).
        internal const float kQuaternionEqualityDot = 0.999999f;
    }
}
