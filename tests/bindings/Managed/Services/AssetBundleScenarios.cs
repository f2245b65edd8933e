using System.Collections;
using System.Reflection;
using NexilEngine;

namespace ServiceScenarios
{
    // Bundles, creation requests and downloads, kept between the native test's steps.
    public static class AssetBundleScenarios
    {
        private static AssetBundle s_Bundle;
        private static AssetBundleCreateRequest s_Request;
        private static WWW s_Download;

        // "True"/"False" per name, in order.
        public static string Contains(AssetBundle bundle, string[] names)
        {
            string[] answers = new string[names.Length];
            for (int i = 0; i < names.Length; i++)
                answers[i] = bundle.Contains(names[i]).ToString();
            return Probe.Join(answers);
        }

        public static string Keep(AssetBundle bundle)
        {
            s_Bundle = bundle;
            return "kept";
        }

        // Whether the kept wrapper still counts as an object, then its answer.
        public static string KeptContains(string name)
        {
            string answer = null;
            string outcome = Probe.Catch(() => answer = s_Bundle.Contains(name).ToString());
            return Probe.Join(s_Bundle == null ? "null" : "alive", answer ?? outcome);
        }

        // A wrapper the engine never made: it has no bundle behind it.
        public static string ContainsWithoutBundle()
        {
            AssetBundle unmade = new AssetBundle();
            return Probe.Catch(() => unmade.Contains("hero"));
        }

        public static string HoldRequest(AssetBundleCreateRequest request)
        {
            s_Request = request;
            return "held";
        }

        // done | "no bundle", or the bundle's answer for the name and whether it is the kept wrapper.
        public static string RequestState(string name)
        {
            AssetBundle bundle = s_Request.assetBundle;
            if (bundle == null)
                return Probe.Join(s_Request.isDone, "no bundle");
            return Probe.Join(s_Request.isDone, bundle.Contains(name),
                              object.ReferenceEquals(bundle, s_Bundle) ? "kept wrapper" : "other wrapper");
        }

        public static string DisableChecks()
        {
            s_Request.DisableCompatibilityChecks();
            return "disabled";
        }

        // A request made with new has no engine operation behind it.
        public static string RequestWithoutOperation()
        {
            AssetBundleCreateRequest request = new AssetBundleCreateRequest();
            return Probe.Join(Probe.Catch(() => request.assetBundle.ToString()),
                              Probe.Catch(() => request.DisableCompatibilityChecks()),
                              Probe.Catch(() => request.isDone.ToString()));
        }

        // The load request's own fields come after the operation it inherits.
        public static string LoadRequestWithItsFieldsSet()
        {
            AssetBundleRequest request = new AssetBundleRequest();
            object[] values = { new AssetBundle(), "hero", typeof(AssetBundle) };
            string[] names = { "m_AssetBundle", "m_Path", "m_Type" };
            for (int i = 0; i < names.Length; i++)
                typeof(AssetBundleRequest).GetField(names[i], BindingFlags.NonPublic | BindingFlags.Instance).SetValue(request, values[i]);
            return Probe.Catch(() => request.isDone.ToString());
        }

        public static string Download(string url)
        {
            s_Download = new WWW(url);
            return "started";
        }

        public static WWW CurrentDownload()
        {
            return s_Download;
        }

        // The download's bundle: "null", or its answer for the name; then the error.
        public static string DownloadedBundle(string name)
        {
            AssetBundle bundle = s_Download.assetBundle;
            return Probe.Join(bundle == null ? "null" : bundle.Contains(name).ToString(), s_Download.error ?? "no error");
        }

        // Asks twice; keeps the bundle.
        public static string DownloadedBundleTwice()
        {
            s_Bundle = s_Download.assetBundle;
            AssetBundle again = s_Download.assetBundle;
            return s_Bundle != null && object.ReferenceEquals(s_Bundle, again) ? "same bundle" : "different";
        }

        public static string DisposeDownload()
        {
            s_Download.Dispose();
            return Probe.Catch(() => s_Download.assetBundle.ToString());
        }
    }

    // Waits for a creation request from a coroutine.
    public class BundleWaiter : MonoBehaviour
    {
        public static string Begin(BundleWaiter waiter, AssetBundleCreateRequest request)
        {
            waiter.StartCoroutine(waiter.Wait(request));
            return "waiting";
        }

        private IEnumerator Wait(AssetBundleCreateRequest request)
        {
            Journal.Write("waiting " + request.isDone);
            yield return request;
            Journal.Write("created " + request.isDone + " " + request.assetBundle.Contains("hero"));
        }
    }
}
