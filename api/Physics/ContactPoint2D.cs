namespace NexilEngine
{
    // One point of a 2D collision, as the receiver sees it: its normal points
    // toward the receiver, collider is the other side's and otherCollider the
    // receiver's own.
    public struct ContactPoint2D
    {
        internal Vector2 m_Point;
        internal Vector2 m_Normal;
        internal Collider2D m_Collider;
        internal Collider2D m_OtherCollider;

        public Vector2 point
        {
            get { return m_Point; }
        }

        public Vector2 normal
        {
            get { return m_Normal; }
        }

        public Collider2D collider
        {
            get { return m_Collider; }
        }

        public Collider2D otherCollider
        {
            get { return m_OtherCollider; }
        }
    }
}
