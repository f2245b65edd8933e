using System;
using System.Collections.Generic;
using GameTests.Data.Campaign;
using NUnit.Framework;

namespace GameTests.Data.EventState
{
    // Records the windows and tips ("open:<type>:<closeOthers>:<first
    // argument>", "tip:<text>", "closeWaiting") and answers which are open.
    internal sealed class RecordingGameWindows : IGameWindows
    {
        public readonly List<string> calls = new List<string>();
        public readonly List<object[]> arguments = new List<object[]>();
        public readonly HashSet<int> open = new HashSet<int>();

        public void OpenWindow(int windowType, bool closeOthers, object[] args)
        {
            calls.Add("open:" + windowType + ":" + closeOthers);
            arguments.Add(args);
        }

        public bool IsWindowOpen(int windowType)
        {
            return open.Contains(windowType);
        }

        public void ShowTip(string text)
        {
            calls.Add("tip:" + text);
        }

        public void CloseWaitingWindow()
        {
            calls.Add("closeWaiting");
        }
    }

    // Records what the event managers hand the hero-draw manager.
    internal sealed class RecordingHeroDraws : IHeroDrawReceiver
    {
        public readonly List<int> buyHeroTypes = new List<int>();
        public readonly List<List<BasePrototype>> results = new List<List<BasePrototype>>();
        public readonly List<Dictionary<string, object>> packCounters = new List<Dictionary<string, object>>();

        public void SetBuyHeroType(int buyHeroType)
        {
            buyHeroTypes.Add(buyHeroType);
        }

        public void OnDrawResult(List<BasePrototype> obtained)
        {
            results.Add(new List<BasePrototype>(obtained));
        }

        public void ApplyPackCounters(Dictionary<string, object> section)
        {
            packCounters.Add(section);
        }
    }

    // One test's event world: the player model's world, a running main
    // behaviour, the recording windows and draws behind the hooks,
    // a receiver for every request name given, and the posts of the given
    // notification names ("<name>", or "<name>:<data>" when data is set).
    internal sealed class EventWorld : IDisposable
    {
        public readonly PlayerModelWorld model = new PlayerModelWorld();
        public readonly MainBehaviourScope main = new MainBehaviourScope(true);
        public readonly RecordingGameWindows windows = new RecordingGameWindows();
        public readonly RecordingHeroDraws draws = new RecordingHeroDraws();
        public readonly RecordingReceiver requests = new RecordingReceiver();
        public readonly List<string> posts = new List<string>();
        public readonly List<Notification> postedNotifications = new List<Notification>();
        private readonly List<string> m_Receivers = new List<string>();
        private readonly Dictionary<string, NotificationHandler> m_Observers = new Dictionary<string, NotificationHandler>();

        public EventWorld(string[] requestNames, params string[] notificationNames)
        {
            main.Main.gameState = GameMain.StateRunning;
            GameWindows.Installed = windows;
            EventStateHooks.Reset();
            EventStateHooks.HeroDraws = draws;
            CampaignHooks.Reset();
            TimeHelper.Release();
            foreach (string name in requestNames)
            {
                NotificationCenter.Instance.SetReceiver(name, requests);
                m_Receivers.Add(name);
            }
            foreach (string name in notificationNames)
            {
                string posted = name;
                NotificationHandler observer = delegate(Notification n)
                {
                    posts.Add(n.Data != null ? posted + ":" + n.Data : posted);
                    postedNotifications.Add(n);
                };
                m_Observers.Add(name, observer);
                NotificationCenter.Instance.AddObserver(name, observer);
            }
        }

        public void Dispose()
        {
            foreach (string name in m_Receivers)
                NotificationCenter.Instance.RemoveReceiver(name);
            foreach (KeyValuePair<string, NotificationHandler> observer in m_Observers)
                NotificationCenter.Instance.RemoveObserver(observer.Key, observer.Value);
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            ManagerRegistry.Instance.RemoveAll();
            GameWindows.Installed = null;
            EventStateHooks.Reset();
            CampaignHooks.Reset();
            TimeHelper.Release();
            main.Dispose();
            model.Dispose();
        }

        // An answer as the response queue delivers it: its data and context.
        public static void Answer(string name, object data, object context)
        {
            Notification answer = new Notification(name, null, data);
            if (context != null)
                answer.SetParam(Notification.ContextKey, context);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        public static Dictionary<string, object> Dict(params object[] pairs)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                entry[(string)pairs[i]] = pairs[i + 1];
            return entry;
        }

        public static Dictionary<string, object> Goods(int id, int count)
        {
            return Dict(GoodsBean.ConfigIdKey, id.ToString(), GoodsBean.CountKey, count.ToString());
        }

        // A request's parameters as "key=value" lines, in the order set.
        public static List<string> Params(Notification request)
        {
            List<string> lines = new List<string>();
            foreach (KeyValuePair<string, object> pair in request)
                lines.Add(pair.Key + "=" + pair.Value);
            return lines;
        }

        // Catalogue records: "id:setting" pairs, with optional tag texts.
        public static void LoadCatalogue(params string[] records)
        {
            PlayerModelWorld.LoadTable("CatalogEntryPrototype", records);
        }

        public static string Catalogue(int id, int setting, string tags)
        {
            return "Id=\"" + id + "\" SettingS=\"" + setting + "\"" + (tags != null ? " PairsD=\"" + tags + "\"" : "");
        }
    }
}
