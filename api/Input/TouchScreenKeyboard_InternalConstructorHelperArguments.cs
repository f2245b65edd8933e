using System.Runtime.InteropServices;

namespace NexilEngine
{
    // What the engine reads when a keyboard opens: the type, then the four
    // flags, each 1 for true and 0 for false.
    [StructLayout(LayoutKind.Sequential)]
    internal struct TouchScreenKeyboard_InternalConstructorHelperArguments
    {
        public uint keyboardType;
        public uint autocorrection;
        public uint multiline;
        public uint secure;
        public uint alert;
    }
}
