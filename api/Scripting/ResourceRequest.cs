using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A load from the player's resources that a coroutine may yield; the
    // engine makes it together with its native operation (m_Ptr, inherited)
    // and finds the class by its name when it starts.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class ResourceRequest : AsyncOperation
    {
        public ResourceRequest()
        {
        }
    }
}
