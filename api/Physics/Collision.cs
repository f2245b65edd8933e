namespace NexilEngine
{
    // What a collision message tells a script: the other side of the touch
    // and where it touched. The engine fills the fields when it sends the message.
    public class Collision
    {
        internal Vector3 m_RelativeVelocity;
        internal Rigidbody m_Rigidbody;
        internal Collider m_Collider;
        internal ContactPoint[] m_Contacts;

        // The other side's velocity relative to the receiver's.
        public Vector3 relativeVelocity
        {
            get { return m_RelativeVelocity; }
        }

        // The other side's body; null when it has none.
        public Rigidbody rigidbody
        {
            get { return m_Rigidbody; }
        }

        public Collider collider
        {
            get { return m_Collider; }
        }

        public Transform transform
        {
            get { return rigidbody != null ? rigidbody.transform : collider.transform; }
        }

        public GameObject gameObject
        {
            get { return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject; }
        }

        public ContactPoint[] contacts
        {
            get { return m_Contacts; }
        }
    }
}
