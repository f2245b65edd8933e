namespace NexilEngine
{
    // What a 2D collision message tells a script: the other side of the
    // touch and where it touched. The engine fills the fields when it sends
    // the message.
    public class Collision2D
    {
        internal Rigidbody2D m_Rigidbody;
        internal Collider2D m_Collider;
        internal ContactPoint2D[] m_Contacts;
        internal Vector2 m_RelativeVelocity;

        // The other side's body; null when it has none.
        public Rigidbody2D rigidbody
        {
            get { return m_Rigidbody; }
        }

        public Collider2D collider
        {
            get { return m_Collider; }
        }

        public Transform transform
        {
            get { return m_Rigidbody != null ? m_Rigidbody.transform : m_Collider.transform; }
        }

        public GameObject gameObject
        {
            get { return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject; }
        }

        public ContactPoint2D[] contacts
        {
            get { return m_Contacts; }
        }

        // The receiver's velocity relative to the other side's.
        public Vector2 relativeVelocity
        {
            get { return m_RelativeVelocity; }
        }
    }
}
