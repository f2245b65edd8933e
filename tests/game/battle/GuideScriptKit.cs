using System.Collections.Generic;
using System.Xml;
using NexilEngine;

namespace GameTests.Battle
{
    // A running game for guide steps and script actions: the main behaviour
    // in the running state, the guide manager and the lineup registered,
    // frames on a test clock, and windows whose opening data is recorded.
    internal sealed class GuideScriptKit : System.IDisposable
    {
        public readonly MainBehaviourScope Main;
        public readonly FeatureManager420 Guide = new FeatureManager420();
        public readonly FeatureManager518 Lineup = new FeatureManager518();
        private readonly List<GameObject> m_Prefabs = new List<GameObject>();

        public GuideScriptKit()
        {
            TestFrames.Begin();
            Main = new MainBehaviourScope(false);
            Main.Main.gameState = GameMain.StateRunning;
            Guide.Start();
            Lineup.Start();
            Time.timeScale = 1f;
        }

        public void Dispose()
        {
            UIManager.Instance.DestroyAllWindows();
            UIManager.Instance.openTypes.Clear();
            TestPrefabs.Clear();
            foreach (GameObject prefab in m_Prefabs)
                Object.DestroyImmediate(prefab);
            ManagerRegistry.Instance.RemoveAll();
            Time.timeScale = 1f;
            Main.Dispose();
            TestFrames.End();
        }

        public void Frame(float seconds)
        {
            TestFrames.Run(seconds);
        }

        public static XmlElement Element(string xml)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml(xml);
            return document.DocumentElement;
        }

        public static T Action<T>(string attributes) where T : ScriptAction, new()
        {
            T action = new T();
            action.Init(Element("<A " + attributes + "/>"));
            return action;
        }

        // A window of the type whose prefab records the data it opens with.
        public void RecordingWindow(int type)
        {
            GameObject prefab = TestPrefabs.New("window " + type);
            prefab.AddComponent<DataWindow>();
            m_Prefabs.Add(prefab);
            TestPrefabs.RegisterWindow((EnumUIType)type, prefab);
        }

        public static object[] OpenedWith(int type)
        {
            GameObject window = UIManager.Instance.GetWindowObject((EnumUIType)type);
            DataWindow view = window != null ? window.GetComponent<DataWindow>() : null;
            return view != null ? view.data as object[] : null;
        }

        public static bool IsOpen(int type)
        {
            return UIManager.Instance.openTypes.Contains((EnumUIType)type);
        }
    }

    public class DataWindow : BaseWindow
    {
        public object data;
        public readonly List<object> received = new List<object>();

        public override EnumUIType GetUIType()
        {
            return (EnumUIType)0;
        }

        public override void SetShown(object shown)
        {
            data = shown;
            base.SetShown(shown);
        }

        public override void OnReceive(object value)
        {
            received.Add(value);
        }
    }

    // A condition the tests set; it writes down the kinds it is told.
    public class TestCondition : GuideCondition
    {
        public static int Made;
        public readonly List<int> heard = new List<int>();
        public bool satisfiedOnEvent = true;

        public TestCondition()
        {
            Made++;
        }

        public override void OnEvent(BaseScene source, EnumSceneNotifyType kind, object data)
        {
            heard.Add((int)kind);
            satisfied = satisfiedOnEvent;
        }
    }

    // An action that writes down its start.
    public class TestAction : ScriptAction
    {
        public static readonly List<string> Started = new List<string>();
        public string name;

        public override void Init(XmlElement element)
        {
            base.Init(element);
            name = element.GetAttribute("Name");
        }

        protected override void OnStart()
        {
            Started.Add(name);
            base.OnStart();
        }
    }
}
