using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    // Windows on engine frames driven by the test's clock (quarter seconds, so
    // that times add up exactly), with the game's main behaviour, a fresh
    // window manager and the sounds, pushed tags and window-set notifications
    // written down.
    public abstract class WindowFixture
    {
        protected const float Quarter = 0.25f;

        protected readonly List<int> sounds = new List<int>();
        // Each notification as its name, then its data.
        protected readonly List<KeyValuePair<string, object>> posted = new List<KeyValuePair<string, object>>();
        private readonly List<GameObject> m_Objects = new List<GameObject>();
        private MainBehaviourScope m_Main;

        private static readonly string[] s_Notifications =
        {
            UIManager.WindowOpened, UIManager.WindowsLoaded, UIManager.WindowClosed, UIManager.NoWindowLoaded,
            UIManager.WindowsClosed, UIManager.AllWindowsClosed, UIManager.MessageBoxShown,
            UIManager.MessageBoxClosed
        };

        protected GameMain Main
        {
            get { return m_Main.Main; }
        }

        [SetUp]
        public void StartWindows()
        {
            TestFrames.Begin();
            sounds.Clear();
            LocalPushScheduler.Release();
            posted.Clear();
            Tweener.runningTweens.Clear();
            RecordingWindow.Calls.Clear();
            UIManager.ReleaseInstance();
            m_Main = new MainBehaviourScope(true);
            FrameworkHooks.PlaySound = delegate(int id) { sounds.Add(id); };
            foreach (string name in s_Notifications)
            {
                string heard = name;
                NotificationCenter.Instance.AddObserver(heard, delegate(Notification notification)
                {
                    posted.Add(new KeyValuePair<string, object>(heard, notification.Data));
                });
            }
            TestLog.Clear();
        }

        [TearDown]
        public void StopWindows()
        {
            UIManager.Instance.DestroyAllWindows();
            foreach (GameObject made in m_Objects)
            {
                if (made != null)
                    Object.DestroyImmediate(made);
            }
            m_Objects.Clear();
            NotificationCenter.Instance.RemoveAllObservers();
            FrameworkHooks.PlaySound = FrameworkHooks.DefaultPlaySound;
            LocalPushScheduler.Release();
            TestPrefabs.Clear();
            m_Main.Dispose();
            UIManager.ReleaseInstance();
            Tweener.runningTweens.Clear();
            Time.timeScale = 1f;
            TestFrames.End();
        }

        // A scene object destroyed at the end of the test.
        protected GameObject NewObject(string name)
        {
            GameObject made = new GameObject(name);
            m_Objects.Add(made);
            return made;
        }

        protected GameObject Keep(GameObject made)
        {
            m_Objects.Add(made);
            return made;
        }

        // A window prefab of the type, registered under the type's path.
        protected static RecordingWindow RegisterWindow(EnumUIType type)
        {
            RecordingWindow window = TestPrefabs.New<RecordingWindow>("Window" + (int)type);
            window.windowType = (int)type;
            TestPrefabs.RegisterWindow(type, window.gameObject);
            return window;
        }

        protected static void Frame()
        {
            TestFrames.Run(Quarter);
        }

        // The names posted since the last call, and forgets them.
        protected List<string> TakePosted()
        {
            List<string> names = new List<string>();
            foreach (KeyValuePair<string, object> entry in posted)
                names.Add(entry.Key);
            posted.Clear();
            return names;
        }

        protected List<string> TakeCalls()
        {
            List<string> calls = new List<string>(RecordingWindow.Calls);
            RecordingWindow.Calls.Clear();
            return calls;
        }
    }
}
