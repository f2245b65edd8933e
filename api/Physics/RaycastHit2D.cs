using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One 2D collider crossed by a ray. The 2D physics writes these fields by
    // the offsets the runtime gives them; the collider reference comes last.
    [StructLayout(LayoutKind.Sequential)]
    public struct RaycastHit2D
    {
        // The hit point, twice.
        internal Vector2 m_Point;
        internal Vector2 m_PointCopy;
        internal Vector2 m_Normal;
        internal float m_Distance;
        internal float m_Fraction;
        internal Collider2D m_Collider;

        public Collider2D collider
        {
            get { return m_Collider; }
        }

        // Null when nothing was hit or the collider has since been destroyed.
        public Rigidbody2D rigidbody
        {
            get { return m_Collider != null ? m_Collider.attachedRigidbody : null; }
        }
    }
}
