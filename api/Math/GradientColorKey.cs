using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A colour key of a gradient: the colour (its alpha is not used) and a time in [0, 1].
    [StructLayout(LayoutKind.Sequential)]
    public struct GradientColorKey
    {
        public Color color;
        public float time;

        public GradientColorKey(Color col, float time)
        {
            color = col;
            this.time = time;
        }
    }
}
