using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One collider hit by a ray. The engine writes these fields by the
    // offsets the runtime gives them, so their names and order are part of
    // the contract; the collider reference comes last.
    [StructLayout(LayoutKind.Sequential)]
    public struct RaycastHit
    {
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal int m_FaceID;
        internal float m_Distance;
        internal Vector2 m_UV;
        internal Collider m_Collider;

        public Vector3 point
        {
            get { return m_Point; }
        }

        public Vector3 normal
        {
            get { return m_Normal; }
        }

        public float distance
        {
            get { return m_Distance; }
        }

        public Collider collider
        {
            get { return m_Collider; }
        }

        // Null when nothing was hit or the collider has since been destroyed.
        public Rigidbody rigidbody
        {
            get { return m_Collider != null ? m_Collider.attachedRigidbody : null; }
        }
    }
}
