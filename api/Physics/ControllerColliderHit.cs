namespace NexilEngine
{
    // What a character controller hit while it moved, as "OnControllerColliderHit"
    // tells its scripts; the engine fills the fields when it sends the message.
    public class ControllerColliderHit
    {
        internal CharacterController m_Controller;
        internal Collider m_Collider;
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal Vector3 m_MoveDirection;
        internal float m_MoveLength;
        internal int m_Push;

        public CharacterController controller
        {
            get { return m_Controller; }
        }

        public Collider collider
        {
            get { return m_Collider; }
        }

        // The hit collider's body; null when it has none.
        public Rigidbody rigidbody
        {
            get { return m_Collider != null ? m_Collider.attachedRigidbody : null; }
        }

        public GameObject gameObject
        {
            get { return m_Collider != null ? m_Collider.gameObject : null; }
        }

        public Transform transform
        {
            get { return m_Collider != null ? m_Collider.transform : null; }
        }

        // Where the hit was, in world space, and the surface's normal there.
        public Vector3 point
        {
            get { return m_Point; }
        }

        public Vector3 normal
        {
            get { return m_Normal; }
        }

        // The motion the controller was making when it hit.
        public Vector3 moveDirection
        {
            get { return m_MoveDirection; }
        }

        public float moveLength
        {
            get { return m_MoveLength; }
        }
    }
}
