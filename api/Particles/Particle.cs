using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One particle of the older particle components as scripts copy it:
    // angles in degrees, the colour's channels in 0 to 1.
    [StructLayout(LayoutKind.Sequential)]
    public struct Particle
    {
        private Vector3 m_Position;
        private Vector3 m_Velocity;
        private float m_Size;
        private float m_Rotation;
        private float m_AngularVelocity;
        private float m_Energy;
        private float m_StartEnergy;
        private Color m_Color;

        public Vector3 position
        {
            get { return m_Position; }
            set { m_Position = value; }
        }

        public Vector3 velocity
        {
            get { return m_Velocity; }
            set { m_Velocity = value; }
        }

        public float size
        {
            get { return m_Size; }
            set { m_Size = value; }
        }

        // Degrees per second.
        public float angularVelocity
        {
            get { return m_AngularVelocity; }
            set { m_AngularVelocity = value; }
        }

        // Seconds of life left.
        public float energy
        {
            get { return m_Energy; }
            set { m_Energy = value; }
        }
    }
}
