using System.Runtime.InteropServices;

namespace NexilEngine
{
    // An axis-aligned box stored as its centre and extents (half the size per
    // axis), in this order: the engine reads and writes this layout. Nothing
    // normalises the box, so extents may be negative.
    [StructLayout(LayoutKind.Sequential)]
    public struct Bounds
    {
        private const string kFormat = "Center: {0}, Extents: {1}";

        private Vector3 m_Center;
        private Vector3 m_Extents;

        public Bounds(Vector3 center, Vector3 size)
        {
            m_Center = center;
            m_Extents = size * 0.5f;
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, m_Center, m_Extents);
        }

        public override int GetHashCode()
        {
            return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
        }

        // Exact, through the vectors' Equals.
        public override bool Equals(object other)
        {
            if (!(other is Bounds))
                return false;
            Bounds bounds = (Bounds)other;
            return m_Center.EqualsExactly(bounds.m_Center) && m_Extents.EqualsExactly(bounds.m_Extents);
        }

        public Vector3 center
        {
            get { return m_Center; }
            set { m_Center = value; }
        }

        public Vector3 extents
        {
            get { return m_Extents; }
            set { m_Extents = value; }
        }

        public Vector3 size
        {
            get { return m_Extents * 2f; }
        }

        // Each setter reads the other corner before changing anything.
        public Vector3 min
        {
            get { return m_Center - m_Extents; }
            set { SetMinMax(value, max); }
        }

        public Vector3 max
        {
            get { return m_Center + m_Extents; }
            set { SetMinMax(min, value); }
        }

        // The centre is derived from the new extents: min + (max - min) * 0.5.
        public void SetMinMax(Vector3 min, Vector3 max)
        {
            m_Extents = (max - min) * 0.5f;
            m_Center = min + m_Extents;
        }

        public void Encapsulate(Vector3 point)
        {
            SetMinMax(Vector3.Min(min, point), Vector3.Max(max, point));
        }

        // Grows in two steps: to the other box's minimum corner, then to its maximum.
        public void Encapsulate(Bounds bounds)
        {
            Encapsulate(bounds.m_Center - bounds.m_Extents);
            Encapsulate(bounds.m_Center + bounds.m_Extents);
        }
    }
}
