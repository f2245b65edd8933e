using System.Runtime.InteropServices;

namespace NexilEngine
{
    // An alpha key of a gradient: the alpha and a time in [0, 1].
    [StructLayout(LayoutKind.Sequential)]
    public struct GradientAlphaKey
    {
        public float alpha;
        public float time;

        public GradientAlphaKey(float alpha, float time)
        {
            this.alpha = alpha;
            this.time = time;
        }
    }
}
