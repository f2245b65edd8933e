using System.Collections;
using System.Reflection;
using System.Threading;
using NexilEngine;

namespace ServiceScenarios
{
    public static class ApplicationScenarios
    {
        // The engine's own members, which scripts do not see.
        private static object Internal(string method, params object[] arguments)
        {
            return typeof(Application).GetMethod(method, BindingFlags.NonPublic | BindingFlags.Static)
                .Invoke(null, arguments);
        }

        public static string Platform()
        {
            return Probe.Join(Application.isPlaying, Application.isEditor, Application.isPlayer,
                              Application.isWebPlayer, Application.platform, (int)Application.platform);
        }

        public static string Levels()
        {
            return Probe.Join(Application.loadedLevel, "[" + Application.loadedLevelName + "]",
                              Application.levelCount, Application.isLoadingLevel, Application.streamedBytes);
        }

        public static string StreamProgress(int index)
        {
            return Probe.Join(Application.GetStreamProgressForLevel(index), Application.CanStreamedLevelBeLoaded(index));
        }

        public static string StreamProgressByName(string name)
        {
            return Probe.Join(Application.GetStreamProgressForLevel(name), Application.CanStreamedLevelBeLoaded(name));
        }

        public static string Folders()
        {
            return Probe.Join(Application.dataPath, Application.streamingAssetsPath, Application.persistentDataPath,
                              Application.temporaryCachePath);
        }

        public static string PageAndVersion()
        {
            return Probe.Join("[" + Application.srcValue + "]", "[" + Application.absoluteURL + "]",
                              "[" + Application.absoluteURLAlias + "]", Application.webSecurityEnabled,
                              "[" + Application.webSecurityHostUrl + "]", Application.nexilVersion,
                              Internal("GetBuildNexilVersion"), Internal("GetNumericNexilVersion", "2.7.4f3"));
        }

        public static string Screenshot(string fileName, int superSize)
        {
            if (superSize == 0)
                Application.CaptureScreenshot(fileName);
            else
                Application.CaptureScreenshot(fileName, superSize);
            return "queued";
        }

        public static string Settings(int frameRate, bool runInBackground)
        {
            Application.targetFrameRate = frameRate;
            Application.runInBackground = runInBackground;
            return Probe.Join(Application.targetFrameRate, Application.runInBackground);
        }

        public static string DeviceState()
        {
            return Probe.Join((int)Application.systemLanguage, (int)Application.internetReachability,
                              (int)Application.backgroundLoadingPriority, QualitySettings.GetQualityLevel());
        }

        public static string SetLoadingPriority(int priority)
        {
            Application.backgroundLoadingPriority = (NexilEngine.ThreadPriority)priority;
            return ((int)Application.backgroundLoadingPriority).ToString();
        }

        public static string Quit(bool cancel)
        {
            Application.Quit();
            if (cancel)
                Application.CancelQuit();
            return "asked";
        }

        public static string OpenURL(string url)
        {
            Application.OpenURL(url);
            return "opened";
        }

        public static string Suicide(int mode)
        {
            Internal("CommitSuicide", mode);
            return "returned";
        }

        public static string ExternalCallWithEveryKind()
        {
            Application.ExternalCall("f", 7, (short)-2, (uint)3, (ushort)4, (byte)5, 7L, true, 1.5f, 0.25,
                                     "a\"b\\c\nd\re\0f\u2028g\u2029h", '"', 'x', new int[] { 1, 2 },
                                     new ArrayList { "s", null }, null);
            Application.ExternalCall("g");
            return Probe.Catch(() => Application.ExternalCall("h", null));
        }

        public static string ExternalEval(string script)
        {
            Application.ExternalEval(script);
            return "sent";
        }

        public static string RegisterLogHandler(bool threaded)
        {
            Application.LogCallback handler = (message, trace, type) => Journal.Write(type + " " + message);
            if (threaded)
                Application.RegisterLogCallbackThreaded(handler);
            else
                Application.RegisterLogCallback(handler);
            return "registered";
        }

        public static string UnregisterLogHandler()
        {
            Application.RegisterLogCallback(null);
            return "unregistered";
        }

        public static string LogHere(string message)
        {
            Debug.Log(message);
            Debug.LogWarning(message);
            return "logged";
        }

        public static string LogFromWorkerThread(string message)
        {
            Thread worker = new Thread(() => Debug.Log(message));
            worker.Start();
            worker.Join();
            return "logged";
        }

        public static string ThrowingLogHandler()
        {
            Application.RegisterLogCallback((message, trace, type) => { throw new System.InvalidOperationException("handler"); });
            Debug.Log("first");
            Application.RegisterLogCallback(null);
            Debug.Log("second");
            return "survived";
        }
    }
}
