using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The managed half of the cached-download benchmarks: a script's request
    // for a bundle the download cache holds, and the bundle taken from it.
    public static class CachedDownloadBenchmarks
    {
        private static string s_URL;
        private static WWW s_Request;

        public static float SetURL(string url)
        {
            s_URL = url;
            return 0f;
        }

        public static WWW Request()
        {
            return s_Request;
        }

        // Steps must be 1: the native side turns the preload thread between
        // starting the request and taking its bundle.
        public static float Start(int version)
        {
            s_Request = WWW.LoadFromCacheOrDownload(s_URL, version);
            return 0f;
        }

        // Takes the bundle (so it outlives the request) and disposes of the request.
        public static float Take(int unused)
        {
            AssetBundle bundle = s_Request.assetBundle;
            s_Request.Dispose();
            s_Request = null;
            return bundle != null && bundle.Contains("hero") ? 1f : 0f;
        }
    }
}
