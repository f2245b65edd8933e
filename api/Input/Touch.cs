using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One finger on the screen in this frame, filled by the engine in the
    // layout of its touch record.
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        private int m_FingerId;
        // Screen pixels, origin bottom-left.
        private Vector2 m_Position;
        // The point in the view's own coordinates, before conversion.
        private Vector2 m_RawPosition;
        // Movement since the touch's last report.
        private Vector2 m_PositionDelta;
        // Seconds since the touch's last report.
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;

        public int fingerId
        {
            get { return m_FingerId; }
        }

        public Vector2 position
        {
            get { return m_Position; }
        }

        public int tapCount
        {
            get { return m_TapCount; }
        }

        public TouchPhase phase
        {
            get { return m_Phase; }
        }
    }
}
