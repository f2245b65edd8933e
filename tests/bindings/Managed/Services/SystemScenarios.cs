using System.Reflection;
using NexilEngine;

namespace ServiceScenarios
{
    public static class SystemScenarios
    {
        public static string Layer(string name)
        {
            return LayerMask.NameToLayer(name).ToString();
        }

        public static string Device()
        {
            return Probe.Join(SystemInfo.graphicsShaderLevel, SystemInfo.deviceModel, SystemInfo.deviceUniqueIdentifier);
        }

        // The one-argument getters' defaults, then a stored value read back.
        public static string PrefsDefaults()
        {
            string absent = Probe.Join(PlayerPrefs.GetInt("never stored"), "[" + PlayerPrefs.GetString("never stored") + "]");
            PlayerPrefs.SetInt("count", 4);
            PlayerPrefs.SetString("name", "Ada");
            return absent + " || " + Probe.Join(PlayerPrefs.GetInt("count"), PlayerPrefs.GetString("name"));
        }

        public static string NoBackup(string path)
        {
            iPhone.SetNoBackupFlag(path);
            return "marked";
        }

        // The finalizer's release, called twice as an explicit call and the
        // finalizer would, then a query on the emptied operation.
        public static string DestroyOperationTwice()
        {
            AsyncOperation operation = Resources.UnloadUnusedAssets();
            MethodInfo destroy =
                typeof(AsyncOperation).GetMethod("InternalDestroy", BindingFlags.NonPublic | BindingFlags.Instance);
            destroy.Invoke(operation, null);
            destroy.Invoke(operation, null);
            return Probe.Catch(() => operation.isDone.ToString());
        }

        public static string MadeOperationIsDone()
        {
            return Probe.Catch(() => new AsyncOperation().isDone.ToString());
        }
    }
}
