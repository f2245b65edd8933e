using System;
using System.Collections.Generic;
using System.IO;
using NexilEngine;

// The bench every window test stands on: one per test, made in SetUp and
// disposed in TearDown. It runs engine frames on the test's clock with the
// game's main behaviour and a fresh window manager, opens windows from
// prefabs built by the game's own descriptions (WindowPrefabs.dll), records
// the game-server requests and answers them through the game's response
// intake, and writes down what the player would see: tips, message boxes,
// sounds and the notifications a test watches. Nothing is drawn; tests
// assert on widget state, requests, open windows and notifications.
//
//   bench = new WindowBench();                          // SetUp; bench.Dispose() in TearDown
//   bench.Texts(30074);                                 // text 30074 reads "T30074"
//   PropsPrototype item = bench.Record<PropsPrototype>(1001);   // then set its fields
//   bench.Grades();                                     // grades 1 to 6 read "G1" to "G6"
//   BagManager bag = bench.Manager<BagManager>();       // running and registered
//   bench.Attribute(PlayerAttributeStore.Level, 20);
//   bench.Screen(768, 1024);
//
//   bench.RegisterWindow(EnumUIType.Window169);         // the game's description under its path
//   bench.RegisterRecording(EnumUIType.Window38);       // a stand-in; bench.Opened(type) is its open data
//   ItemInfoWindow window = bench.Open<ItemInfoWindow>(EnumUIType.Window169, new object[] { 1001 });
//   bench.Frame();                                      // the window's first frame: OnShowFinished
//   bench.Click(window.closeButton);                    // as the UI camera clicks; the throttle holds
//   bench.Wait(0.3125f);                                // real time for the next click
//   Assert.IsFalse(bench.IsOpen(EnumUIType.Window169));
//
//   bench.Requests.Catch("LevelUp");                    // routed sends of the name are kept
//   bench.Requests.Answer(bench.Requests.Last("LevelUp"), data); bench.Frame();
//   bench.Posted.Watch(NoticeManager.NoticeChanged);    // bench.Posted.Of(name): the data posted
//   bench.Tips, bench.Boxes, bench.PressOk(), bench.Sounds
//
// A test's own template (a window class of the test assembly) is built with
// bench.Build and registered with bench.Register(path, template).
internal sealed class WindowBench : IDisposable
{
    // One frame of the bench: a binary fraction of a second, so that frame
    // times add up exactly.
    public const float FrameSeconds = 0.03125f;
    // The click clock starts here, as if the game had run a second.
    public const float StartClock = 1f;
    public const float LongestFrame = 0.25f;

    // A message box as the window would show it.
    public sealed class Box
    {
        public int Kind;
        public string Text;
        public ButtonHandler Ok;
        public ButtonHandler Cancel;
        public object Extra;
    }

    public readonly PrefabBuilder Build = new PrefabBuilder();
    public readonly RequestRecorder Requests = new RequestRecorder();
    public readonly NotificationLog Posted = new NotificationLog();
    public readonly List<string> Tips = new List<string>();
    public readonly List<Box> Boxes = new List<Box>();
    public readonly List<int> Sounds = new List<int>();
    private readonly MainBehaviourScope m_Main;
    private readonly List<GameObject> m_Objects = new List<GameObject>();

    public WindowBench() : this(true)
    {
    }

    // Without the message box's and the tips' descriptions when a test puts
    // its own under their paths (the first prefab put under a path is the
    // one loaded): the gallery's, dressed as the sample data dresses them.
    public WindowBench(bool describedDialogs)
    {
        TestFrames.Begin();
        ResetGameState();
        m_Main = new MainBehaviourScope(true);
        // Windows are up while the game runs: the main behaviour's update
        // list (the response queue among it) turns only then.
        m_Main.Main.gameState = GameMain.StateRunning;
        UIManager.Instance.clickClock = StartClock;
        NetResponseQueue.ResetInstance();
        FrameworkHooks.PlaySound = delegate(int id) { Sounds.Add(id); };
        UIManager.Instance.showTipText = delegate(GameObject tip, string text) { Tips.Add(text); };
        UIManager.Instance.setUpMessageBox = delegate(GameObject box, int kind, string text, ButtonHandler ok,
                                           ButtonHandler cancel, object extra)
        {
            Boxes.Add(new Box { Kind = kind, Text = text, Ok = ok, Cancel = cancel, Extra = extra });
        };
        // The message box and the tips from their own descriptions; what they
        // are asked to show is recorded above.
        if (describedDialogs)
        {
            RegisterPart(UIManager.MessageBoxPath);
            RegisterPart(UIManager.TipPath);
        }
        TestLog.Clear();
    }

    public GameMain Main
    {
        get { return m_Main.Main; }
    }

    // The main behaviour's object, for a network scope over the same game.
    public MainBehaviourScope MainScope
    {
        get { return m_Main; }
    }

    // ---- Prefabs.

    public void Register(string path, GameObject template)
    {
        TestPrefabs.Register(path, template);
    }

    // The game's own description of the window type, under the type's path.
    public GameObject RegisterWindow(EnumUIType type)
    {
        GameObject template = WindowPrefabCatalog.BuildWindow(Build, type);
        if (template == null)
            throw new ArgumentException("No prefab description for window type " + (int)type);
        Register(UIManager.Instance.GetWindowPath(type), template);
        return template;
    }

    // A window without a description of its own, under the type's path: it
    // records its open data (bench.Opened(type)).
    public RecordingWindow RegisterRecording(EnumUIType type)
    {
        RecordingWindow template = Build.Root<RecordingWindow>("Recording" + (int)type);
        template.type = type;
        Register(UIManager.Instance.GetWindowPath(type), template.gameObject);
        return template;
    }

    // The data the recording window of the type was opened with; null when
    // it is not open.
    public object Opened(EnumUIType type)
    {
        RecordingWindow window = UIManager.Instance.GetWindow<RecordingWindow>(type);
        return window != null ? window.data : null;
    }

    // A cell or shared part of the catalog under its path.
    public GameObject RegisterPart(string path)
    {
        GameObject template = WindowPrefabCatalog.BuildPart(Build, path);
        if (template == null)
            throw new ArgumentException("No prefab description for " + path);
        Register(path, template);
        return template;
    }

    // A copy of a registered part, as a window's list would make it, kept
    // until the bench goes.
    public T Instantiate<T>(string path) where T : Component
    {
        GameObject copy = ResourceLoader.Instance.LoadGameObject(path);
        m_Objects.Add(copy);
        return copy != null ? copy.GetComponent<T>() : null;
    }

    // ---- Windows.

    // Through the window manager, as a window of the game opens another.
    public T Open<T>(EnumUIType type, object data) where T : Component
    {
        UIManager.Instance.OpenWindow(false, type, data);
        return UIManager.Instance.GetWindow<T>(type);
    }

    public bool IsOpen(EnumUIType type)
    {
        return UIManager.Instance.openTypes.Contains(type);
    }

    public void Close(EnumUIType type)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { type });
    }

    // ---- Input.

    // The messages the UI camera sends the object under the finger.
    public void Click(GameObject button)
    {
        button.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
    }

    public void Press(GameObject button, bool pressed)
    {
        button.SendMessage("OnPress", pressed, SendMessageOptions.DontRequireReceiver);
    }

    // A click, then the time the window manager wants before it takes the next.
    public void Tap(GameObject button)
    {
        Click(button);
        Wait(UIManager.ClickInterval + 0.0125f);
    }

    public void Drag(GameObject button, Vector2 delta)
    {
        button.SendMessage("OnDrag", delta, SendMessageOptions.DontRequireReceiver);
    }

    // The OK of the last message box shown, as its window hands it the box's argument.
    public void PressOk()
    {
        Box box = Boxes[Boxes.Count - 1];
        UIManager.Instance.OnMessageBoxOk(null, null, box.Extra, null);
    }

    public void PressCancel()
    {
        Box box = Boxes[Boxes.Count - 1];
        UIManager.Instance.OnMessageBoxCancel(null, null, box.Extra, null);
    }

    // The running tween table that moves the object; null for none.
    public static System.Collections.Hashtable TweenOf(GameObject target)
    {
        foreach (System.Collections.Hashtable table in Tweener.runningTweens)
        {
            if ((GameObject)table[Tweener.Key.Target] == target)
                return table;
        }
        return null;
    }

    // ---- Time and the screen.

    public void Frame()
    {
        TestFrames.Run(FrameSeconds);
    }

    public void Frames(int count)
    {
        TestFrames.Run(FrameSeconds, count);
    }

    // Frames of at most a quarter second until the seconds have passed.
    public void Wait(float seconds)
    {
        while (seconds > 0f)
        {
            float step = Math.Min(seconds, LongestFrame);
            TestFrames.Run(step);
            seconds -= step;
        }
    }

    public void Screen(int width, int height)
    {
        TestScreen.SetSize(width, height);
    }

    // ---- Fixtures of configuration and player state.

    public void Text(int id, string text)
    {
        TextManager.Instance.Texts[id] = text;
    }

    // Each id reads "T<id>".
    public void Texts(params int[] ids)
    {
        foreach (int id in ids)
            Text(id, "T" + id);
    }

    // A record of the class in the configuration store, for the test to fill.
    public T Record<T>(int id) where T : BasePrototype, new()
    {
        T record = new T();
        record.Id = id;
        PrototypeManager.Instance.RecordsById[id] = record;
        return record;
    }

    // Grades 1 to 6 are named "G1" to "G6".
    public void Grades()
    {
        for (int grade = 1; grade <= 6; grade++)
            Record<CaptionPrototype>(GameUtil.FirstGradeRecord - 1 + grade).CaptionG = "G" + grade;
        GameUtil.ResetGradeStrings();
    }

    // A started manager, found in the registry as the game finds it.
    public T Manager<T>() where T : BaseObject, new()
    {
        T manager = new T();
        manager.Start();
        return manager;
    }

    public void Attribute(int id, object value)
    {
        PlayerAttributeStore.Instance.SetValue(id, value);
    }

    // ---- The end of the test.

    public void Dispose()
    {
        UIManager.Instance.DestroyAllWindows();
        foreach (GameObject made in m_Objects)
        {
            if (made != null)
                NexilEngine.Object.DestroyImmediate(made);
        }
        m_Objects.Clear();
        Requests.Release();
        Posted.Release();
        UIManager.Instance.showTipText = null;
        UIManager.Instance.setUpMessageBox = null;
        FrameworkHooks.PlaySound = FrameworkHooks.DefaultPlaySound;
        NexilEngine.Object.DestroyImmediate(Build.Holder);
        TestPrefabs.Clear();
        m_Main.Dispose();
        ResetGameState();
        NotificationCenter.Instance.RemoveAllObservers();
        Time.timeScale = 1f;
        TestFrames.End();
    }

    // What a window test must not inherit from the one before: the window
    // manager, the managers and stores, the login record, the texts and records, the notices
    // and their file, the response queue, the running tweens and the carousels' state.
    private static void ResetGameState()
    {
        UIManager.ReleaseInstance();
        EffectManager.Instance.runningEffects.Clear();
        EffectSpawner.Destroy();
        ManagerRegistry.Instance.RemoveAll();
        NetResponseQueue.ResetInstance();
        NotificationRetryStore.ResetInstance();
        NoticeManager.Release();
        if (File.Exists(NoticeManager.FilePath))
            File.Delete(NoticeManager.FilePath);
        PlayerAttributeStore.Release();
        LoginData.Release();
        TextManager.ResetInstance();
        PrototypeManager.Instance.Clear();
        GameUtil.ResetGradeStrings();
        LocalPushScheduler.Release();
        Tweener.runningTweens.Clear();
        FormationCarouselState.Reset();
        LineupCarouselState.Reset();
        TalismanComposeWindow.ResetKept();
    }
}
