namespace NexilEngine
{
    // One collider hit by a ray; the engine copies its hit records into these
    // field for field, so their order is part of the contract.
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
    }
}
