using System;
using System.Collections.Generic;
using System.IO;
using NexilEngine;

namespace GameTests.Data.Login
{
    // A fresh login record for one test: its credential store in a folder
    // of its own, the remembered preferences removed before and after, and
    // the player attributes, clock, registry and observers emptied.
    internal sealed class LoginWorld : IDisposable
    {
        public readonly string folder;
        public readonly RecordingLoginScreens screens = new RecordingLoginScreens();

        public LoginWorld()
        {
            folder = Path.Combine(Path.GetTempPath(), "nexil-login-" + Guid.NewGuid().ToString("N"));
            ClearPreferences();
            LoginData.CredentialStore = new FileCredentialStore(Path.Combine(folder, FileCredentialStore.FolderName));
            LoginData.Release();
            PlayerAttributeStore.Release();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            NotificationCenter.Instance.RemoveAllObservers();
            LoginScreens.Current = screens;
        }

        public static LoginData Login
        {
            get { return LoginData.Instance; }
        }

        public void Dispose()
        {
            LoginScreens.Current = null;
            ManagerRegistry.Instance.RemoveAll();
            NotificationCenter.Instance.RemoveAllObservers();
            LoginData.Release();
            LoginData.CredentialStore = null;
            NetworkHooks.Game = null;
            PlatformHooks.Game = null;
            ClearPreferences();
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
        }

        public static void ClearPreferences()
        {
            PrefsKeys keys = PrefsKeys.Instance;
            PlayerPrefs.DeleteKey(keys.AccountKey);
            PlayerPrefs.DeleteKey(keys.AccountSecondKey);
            PlayerPrefs.DeleteKey(keys.ThirdAccountKey);
            PlayerPrefs.DeleteKey(keys.LoginKindKey);
            PlayerPrefs.DeleteKey(keys.IdListKeyPrefix);
            PlayerPrefs.DeleteKey(keys.IdListKeyPrefix + "raw42");
            PlayerPrefs.DeleteKey(keys.IdListKeyPrefix + "acc");
            PlayerPrefs.DeleteKey(LocalPushScheduler.DayKey);
        }

        public static Dictionary<string, object> Server(object id, string name, object state, string message)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { LoginKeys.ServerIdKey, id }, { LoginKeys.ServerNameKey, name },
                { LoginKeys.AddressKey, "127.0.0.1:80" }, { LoginKeys.StateKey, state }
            };
            if (message != null)
                entry.Add(LoginKeys.ServerMessageKey, message);
            return entry;
        }

        public static Dictionary<string, object> List(string account, params object[] servers)
        {
            return new Dictionary<string, object>
            {
                { LoginKeys.ServerListKey, new List<object>(servers) }, { LoginKeys.AccountKey, account }
            };
        }
    }

    internal sealed class RecordingLoginScreens : ILoginScreens
    {
        public readonly List<string> calls = new List<string>();

        public void EnterGame(ServerManager manager)
        {
            calls.Add("enter");
        }

        public void OpenServerList()
        {
            calls.Add("list");
        }
    }
}
