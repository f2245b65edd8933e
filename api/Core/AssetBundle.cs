using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // A set of assets delivered in a web archive, opened by the engine (a
    // download's through WWW.assetBundle). Only the engine unloads a bundle;
    // destroying one from a script is refused.
    public sealed class AssetBundle : Object
    {
        // Whether the bundle offers an asset under the name; ASCII letters
        // match in either case.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool Contains(string name);
    }
}
