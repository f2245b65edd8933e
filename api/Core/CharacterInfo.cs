using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A record the engine marshals; this build declares no members.
    [StructLayout(LayoutKind.Sequential)]
    public struct CharacterInfo
    {
    }
}
