using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace NexilEngine
{
    // One web request the engine runs in the background; scripts poll it or
    // yield it from a coroutine. It owns its engine request (m_Ptr) until
    // Dispose, which cancels a running transfer, or the finalizer.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        // A GET request.
        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        // A POST request with the form's body and content type.
        public WWW(string url, WebForm form)
        {
            string[] flattenedHeaders = FlattenedHeadersFrom(form.headers);
            byte[] postData = form.data;
            InitWWW(url, postData, flattenedHeaders);
        }

        // An asset-bundle download through the download cache; the engine
        // starts it at once. Its data is readable only as assetBundle.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern WWW(string url, int version, uint crc);

        // The asset bundle at url, opened from the download cache when it
        // holds this version, else downloaded (and cached when the cache can
        // take it). The request's data is readable only as assetBundle.
        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return LoadFromCacheOrDownload(url, version, 0);
        }

        // As above; a crc other than 0 is the checksum the bundle's files must have.
        public static WWW LoadFromCacheOrDownload(string url, int version, uint crc)
        {
            return new WWW(url, version, crc);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        // Name 0, value 0, name 1, value 1, ... in the table's order; null for null.
        internal static string[] FlattenedHeadersFrom(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] flattened = new string[headers.Count * 2];
            int i = 0;
            foreach (DictionaryEntry entry in headers)
            {
                flattened[i++] = entry.Key.ToString();
                flattened[i++] = entry.Value.ToString();
            }
            return flattened;
        }

        public static Encoding DefaultEncoding
        {
            get { return Encoding.ASCII; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        // Clears m_Ptr and lets go of the request; a second call does nothing.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        // The downloaded bytes; empty while the transfer runs. Null, with an
        // error logged, for a download through the cache.
        public extern byte[] bytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // A new texture of the downloaded image (PNG or JPEG) each time it is
        // asked, the 8 x 8 question-mark picture for other data; null while the
        // transfer runs. Null, with an error logged, for a download through
        // the cache.
        public extern Texture2D texture
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Null without an error.
        public extern string error
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool isDone
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // 0 while the length is unknown, then received over expected bytes, 1 when done.
        public extern float progress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The downloaded web archive opened as an asset bundle, checked
        // against the running player; null until the download is done and
        // for a response that is not a usable bundle. Asking again gives the
        // same bundle.
        public extern AssetBundle assetBundle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
