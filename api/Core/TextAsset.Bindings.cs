using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public partial class TextAsset
    {
        // "" when the bytes are not well-formed UTF-8; bytes always holds them.
        public extern string text { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
