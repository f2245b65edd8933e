using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A load from an asset bundle that a coroutine may yield; the engine
    // makes it together with its native operation (m_Ptr, inherited).
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AssetBundleRequest : AsyncOperation
    {
        // What the load was asked for; kept for the engine, read by no member.
#pragma warning disable 0169, 0649
        internal AssetBundle m_AssetBundle;
        internal string m_Path;
        internal Type m_Type;
#pragma warning restore 0169, 0649

        public AssetBundleRequest()
        {
        }
    }
}
