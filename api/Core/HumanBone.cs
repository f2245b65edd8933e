using System.Runtime.InteropServices;

namespace NexilEngine
{
    // The limits of a humanoid bone's rotation.
    [StructLayout(LayoutKind.Sequential)]
    public struct HumanLimit
    {
        public Vector3 min;
        public Vector3 max;
        public Vector3 center;
        public float axisLength;
        public bool useDefaultValues;
    }

    // Which bone of a model's skeleton stands for which bone of the humanoid
    // body, with its limits; the engine looks the type up by name.
    [StructLayout(LayoutKind.Sequential)]
    public struct HumanBone
    {
        private string m_BoneName;
        private string m_HumanName;
        public HumanLimit limit;

        // The skeleton's bone.
        public string boneName
        {
            get { return m_BoneName; }
            set { m_BoneName = value; }
        }

        // The humanoid body's bone.
        public string humanName
        {
            get { return m_HumanName; }
            set { m_HumanName = value; }
        }
    }
}
