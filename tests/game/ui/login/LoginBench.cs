using System;
using System.Collections.Generic;
using System.IO;
using NexilEngine;

namespace GameTests.UI.Login
{
    // The window bench set up for the log-in road: the login record with its
    // credential store in a folder of its own, a started server manager
    // whose requests are caught, the road's windows registered from their
    // descriptions, the platform of the player (platform code 1) and a fresh
    // loading check.
    internal sealed class LoginBench : IDisposable
    {
        public static readonly string[] RequestNames =
        {
            LoginKeys.AccountLoginRequest, LoginKeys.RegisterRequest, LoginKeys.GuestLoginRequest,
            LoginKeys.ServerListRequest, LoginKeys.DeviceServerListRequest, LoginKeys.EnterServerRequest,
            LoginKeys.ChannelSdkLoginRequest, LoginKeys.AccountUpdateRequest, LoginKeys.PlayerDataRequest
        };

        public readonly WindowBench bench;
        public readonly ServerManager manager;
        private readonly string m_Folder;

        public LoginBench()
        {
            bench = new WindowBench();
            m_Folder = Path.Combine(Path.GetTempPath(), "nexil-login-ui-" + Guid.NewGuid().ToString("N"));
            ClearPreferences();
            LoginData.CredentialStore = new FileCredentialStore(Path.Combine(m_Folder, FileCredentialStore.FolderName));
            LoginData.Release();
            LoginWindow.ResetLoading();
            InstallInputRules(bench);
            bench.Main.platformCode = 1;
            manager = bench.Manager<ServerManager>();
            bench.Requests.Catch(RequestNames);
            bench.Texts(30110, 30121, 30138, 30146, 30147, 30201, 30202, 30204, 25022, 1000750, 1000764);
        }

        public LoginData Login
        {
            get { return LoginData.Instance; }
        }

        public void Windows(params EnumUIType[] types)
        {
            foreach (EnumUIType type in types)
                bench.RegisterWindow(type);
        }

        // The server list window with its cell.
        public void ServerListWindow()
        {
            bench.RegisterWindow(global::ServerListWindow.WindowType);
            bench.RegisterPart(global::ServerListWindow.CellPath);
        }

        public LoginWindow OpenLogin()
        {
            LoginWindow window = bench.Open<LoginWindow>(LoginWindow.WindowType, new object[0]);
            bench.Frame();
            return window;
        }

        public List<Notification> Sent(string name)
        {
            return bench.Requests.Sent.FindAll(request => request.Name == name);
        }

        // Answers the last request of the name and runs the frame that
        // delivers the answer.
        public void Answer(string name, Dictionary<string, object> data)
        {
            bench.Requests.Answer(bench.Requests.Last(name), data);
            bench.Frame();
        }

        public static Dictionary<string, object> Server(int id, string name, int state, string message)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { LoginKeys.ServerIdKey, id.ToString() }, { LoginKeys.ServerNameKey, name },
                { LoginKeys.AddressKey, "127.0.0.1:80" }, { LoginKeys.StateKey, state.ToString() }
            };
            if (message != null)
                entry.Add(LoginKeys.ServerMessageKey, message);
            return entry;
        }

        public static Dictionary<string, object> List(params object[] servers)
        {
            return new Dictionary<string, object>
            {
                { LoginKeys.ServerListKey, new List<object>(servers) }, { LoginKeys.AccountKey, "acc" }
            };
        }

        public const int AccountPrefixText = 40001;
        public const int PasswordPrefixText = 40002;

        // The account and password rules: 1 to 12 letters or digits, their
        // refusals put after "A:" and "P:".
        public static void InstallInputRules(WindowBench bench)
        {
            InputRule(bench, AccountLoginWindow.AccountRule, AccountPrefixText);
            InputRule(bench, AccountLoginWindow.PasswordRule, PasswordPrefixText);
            bench.Text(AccountPrefixText, "A:");
            bench.Text(PasswordPrefixText, "P:");
            bench.Texts(TextValidator.AccountTooShortText, TextValidator.AccountTooLongText,
                        TextValidator.AccountCharactersText);
        }

        private static void InputRule(WindowBench bench, int id, int prefix)
        {
            InputRulePrototype rule = bench.Record<InputRulePrototype>(id);
            rule.Minimum = 1;
            rule.Maximum = 12;
            rule.PrefixTextId = prefix;
            rule.Kind = TextValidator.AccountKind;
        }

        public void Dispose()
        {
            TestPlatform.Set(-1);
            LoginWindow.ResetLoading();
            manager.Release();
            bench.Dispose();
            LoginData.Release();
            LoginData.CredentialStore = null;
            NetworkHooks.Game = null;
            PlatformHooks.Game = null;
            ClearPreferences();
            if (Directory.Exists(m_Folder))
                Directory.Delete(m_Folder, true);
        }

        public static void ClearPreferences()
        {
            PrefsKeys keys = PrefsKeys.Instance;
            PlayerPrefs.DeleteKey(keys.AccountKey);
            PlayerPrefs.DeleteKey(keys.AccountSecondKey);
            PlayerPrefs.DeleteKey(keys.ThirdAccountKey);
            PlayerPrefs.DeleteKey(keys.LoginKindKey);
            PlayerPrefs.DeleteKey(keys.IdListKeyPrefix + "acc");
        }
    }
}
