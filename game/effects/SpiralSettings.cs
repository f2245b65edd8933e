// The shape of a particle spiral: its arms, how each arm turns, grows and
// rises per particle, the spin of the whole, and how lifetime and size are
// graded along an arm.
public struct SpiralSettings
{
    public int numArms;
    public int particlesPerArm;
    public float angleStep;
    public float radiusGrowth;
    public float heightStep;
    public float startRadius;
    public float rotationSpeed;
    public float lifetimeGrade;
    public float sizeGrade;
}
