using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A half-line for picking: an origin and a direction of unit length (or
    // zero, when the direction given was too short to normalise). Origin then
    // direction, the 24 bytes the engine reads and writes.
    [StructLayout(LayoutKind.Sequential)]
    public struct Ray
    {
        private const string kFormat = "Origin: {0}, Dir: {1}";

        private Vector3 m_Origin;
        private Vector3 m_Direction;

        public Ray(Vector3 origin, Vector3 direction)
        {
            m_Origin = origin;
            m_Direction = direction.normalized;
        }

        public Vector3 origin
        {
            get { return m_Origin; }
        }

        public Vector3 direction
        {
            get { return m_Direction; }
        }

        public Vector3 GetPoint(float distance)
        {
            return m_Origin + m_Direction * distance;
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, m_Origin, m_Direction);
        }
    }
}
