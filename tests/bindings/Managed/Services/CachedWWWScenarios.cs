using System.Collections;
using System.Globalization;
using NexilEngine;

namespace ServiceScenarios
{
    // Asset-bundle downloads through the download cache, as scripts make
    // them; one request and the bundle taken from it, kept between the
    // native test's steps.
    public static class CachedWWWScenarios
    {
        private static WWW s_Request;
        private static AssetBundle s_Bundle;

        public static string Load(string url, int version)
        {
            s_Request = WWW.LoadFromCacheOrDownload(url, version);
            return "started";
        }

        public static string LoadWithCRC(string url, int version, uint crc)
        {
            s_Request = WWW.LoadFromCacheOrDownload(url, version, crc);
            return "started";
        }

        public static WWW Current()
        {
            return s_Request;
        }

        // isDone | progress | error.
        public static string State()
        {
            return Probe.Join(s_Request.isDone, s_Request.progress.ToString(CultureInfo.InvariantCulture),
                              s_Request.error ?? "no error");
        }

        // The request's bundle (kept): "null", or its answer for the name; then the error.
        public static string Bundle(string name)
        {
            s_Bundle = s_Request.assetBundle;
            return Probe.Join(s_Bundle == null ? "null" : s_Bundle.Contains(name).ToString(),
                              s_Request.error ?? "no error");
        }

        // "null", or the byte count.
        public static string Bytes()
        {
            byte[] bytes = s_Request.bytes;
            return bytes == null ? "null" : bytes.Length.ToString(CultureInfo.InvariantCulture);
        }

        // Disposes the request, then what its bundle property raises; a second
        // dispose does nothing.
        public static string Dispose()
        {
            s_Request.Dispose();
            s_Request.Dispose();
            return Probe.Catch(() => s_Request.assetBundle.ToString());
        }

        // Whether the kept bundle still counts as an object, then its answer.
        public static string KeptBundle(string name)
        {
            string answer = null;
            string outcome = Probe.Catch(() => answer = s_Bundle.Contains(name).ToString());
            return Probe.Join(s_Bundle == null ? "null" : "alive", answer ?? outcome);
        }

        // Lets go of what the scenarios hold, between tests.
        public static string Forget()
        {
            if (s_Request != null)
                s_Request.Dispose();
            s_Request = null;
            s_Bundle = null;
            return "forgotten";
        }
    }

    // Waits for a cached download from a coroutine, as a game does.
    public class CachedBundleWaiter : MonoBehaviour
    {
        public static string Begin(CachedBundleWaiter waiter, string url, int version)
        {
            waiter.StartCoroutine(waiter.Wait(url, version));
            return "waiting";
        }

        private IEnumerator Wait(string url, int version)
        {
            WWW request = WWW.LoadFromCacheOrDownload(url, version);
            Journal.Write("waiting " + request.isDone);
            yield return request;
            AssetBundle bundle = request.assetBundle;
            Journal.Write("loaded " + request.isDone + " " + (bundle != null && bundle.Contains("hero")));
            request.Dispose();
        }
    }
}
