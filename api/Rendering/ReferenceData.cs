using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A record the engine fills; this build declares no members.
    [StructLayout(LayoutKind.Sequential)]
    public struct ReferenceData
    {
    }
}
