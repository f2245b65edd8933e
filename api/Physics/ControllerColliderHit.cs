using System.Runtime.InteropServices;

namespace NexilEngine
{
    // What a character controller hit while it moved; a record the engine
    // fills, with no members declared in this build.
    [StructLayout(LayoutKind.Sequential)]
    public struct ControllerColliderHit
    {
    }
}
