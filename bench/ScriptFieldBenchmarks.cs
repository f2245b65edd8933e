using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // A script component with twenty fields of the usual kinds.
    public class TypicalFieldsScript : MonoBehaviour
    {
        public int i0, i1, i2, i3, i4;
        public float f0, f1, f2, f3, f4;
        public bool b0, b1;
        public Vector3 p0, p1, p2;
        public string s0, s1;
        public double d0, d1;
        public Color c0;
    }
}

namespace NexilEngine.Benchmarks
{
    // A script component with a curve of four keys, a gradient and an offset.
    public class CompositeFieldsScript : MonoBehaviour
    {
        public AnimationCurve curve = new AnimationCurve(new Keyframe(0f, 0f, 0f, 1f), new Keyframe(1f, 1f, 1f, 0f),
                                                         new Keyframe(2f, 0f, 0f, 0f), new Keyframe(3f, 2f, 0f, 0f));
        public Gradient gradient = new Gradient();
        public RectOffset padding = new RectOffset();
    }
}
