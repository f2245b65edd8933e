using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // A list entry of the pattern window: a record with an id and a name.
    public sealed class PatternEntry
    {
        public int id;
        public string name;

        public PatternEntry(int id, string name)
        {
            this.id = id;
            this.name = name;
        }
    }

    // A cell as the game's cells are made: its label, its typed record.
    public class PatternCell : ListItemBase
    {
        public const string PrefabPath = "UI/Cells/PatternCell";

        public UITextWidget nameLabel;
        public PatternEntry entry;

        public override void SetData(object data)
        {
            base.SetData(data);
            entry = (PatternEntry)data;
            nameLabel.text = entry.name;
        }
    }

    // A window built the way every game window is: the build step registers
    // its button, adds its observers, loads its cell prefab, keeps its list's
    // layout and starts its repeating call; the open data is stored; the
    // first frame sends the data request; Hide sets the closing flag, removes
    // the observers and cancels the repeating call.
    public class PatternWindow : BaseWindow
    {
        public const EnumUIType WindowType = EnumUIType.Window3;
        public const string RefreshName = "PatternRefresh";
        public const string ChangedName = "PatternChanged";
        public const string DataRequest = "PatternData";
        public const string EntriesKey = "entries";

        public GameObject actionButton;
        public GameObject closeButton;
        public UIWidgetPanel listClip;
        public UIDragScrollPanel listScroll;
        public GameObject listContent;

        public readonly List<string> calls = new List<string>();
        public readonly WindowObservers observers = new WindowObservers();
        public readonly WindowClosing closing = new WindowClosing();
        public GameObject cellPrefab;
        public WindowList list;
        public object data;
        public int actions;
        public int ticks;
        public int delayedRuns;

        public override EnumUIType GetUIType()
        {
            return WindowType;
        }

        public override void Show()
        {
            UIManager.Instance.AddButtonEvent(actionButton, ButtonEvent.Click, OnAction, 1, null);
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
            observers.Add(RefreshName, OnRefresh);
            observers.Add(DataRequest, OnData);
            observers.Add(ChangedName, OnChanged);
            cellPrefab = ResourceLoader.Instance.Load(PatternCell.PrefabPath) as GameObject;
            list = new WindowList(listContent, listScroll, listClip);
            InvokeRepeating("Tick", 0f, 1f);
            calls.Add("show");
            base.Show();
        }

        public override void SetShown(object openData)
        {
            data = openData;
            calls.Add("setShown");
            base.SetShown(openData);
        }

        protected override void OnShowFinished()
        {
            calls.Add("opened");
            new Notification(DataRequest, this, null).Send(true);
            StartCoroutine(closing.After(0.5f, delegate { delayedRuns++; }));
        }

        public override void Hide()
        {
            closing.Set();
            observers.RemoveAll();
            CancelInvoke("Tick");
            calls.Add("hide");
            base.Hide();
        }

        public void Tick()
        {
            ticks++;
        }

        public void Fill(IList<PatternEntry> entries)
        {
            list.Fill<PatternCell>(cellPrefab, (System.Collections.IList)entries, new Vector3(0f, 150f, 0f),
                                   new Vector3(0f, -85f, 0f));
        }

        private void OnAction(ButtonScript sender, object value, object arg1, object arg2)
        {
            actions += (int)arg1;
        }

        private void OnClose(ButtonScript sender, object value, object arg1, object arg2)
        {
            UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
        }

        private void OnRefresh(Notification notification)
        {
            calls.Add("refresh:" + notification.Data);
        }

        private void OnData(Notification notification)
        {
            Dictionary<string, object> document = (Dictionary<string, object>)notification.Data;
            List<PatternEntry> entries = new List<PatternEntry>();
            foreach (object name in (List<object>)document[EntriesKey])
                entries.Add(new PatternEntry(entries.Count + 1, (string)name));
            Fill(entries);
        }

        private void OnChanged(Notification notification)
        {
            PatternEntry changed = (PatternEntry)notification.Data;
            list.UpdateInPlace<PatternCell>(cell => cell.entry.id == changed.id, changed);
        }
    }

    [TestFixture]
    public class WindowPatternTests
    {
        private static readonly Vector4 ClipRange = new Vector4(0f, 0f, 400f, 300f);
        private static readonly Vector3 ListPlace = new Vector3(10f, 20f, 0f);

        private WindowBench m_Bench;
        private PatternWindow m_Template;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            PrefabBuilder build = m_Bench.Build;
            PatternCell cell = build.Cell<PatternCell>("PatternCell");
            cell.nameLabel = build.Label(cell.gameObject, "Name", 0f, 0f);
            m_Bench.Register(PatternCell.PrefabPath, cell.gameObject);

            m_Template = build.Window<PatternWindow>("PatternWindow");
            GameObject root = m_Template.rootWidget.gameObject;
            m_Template.actionButton = build.Button(root, "Action", 0f, -200f, 120f, 50f);
            m_Template.closeButton = build.Button(root, "Close", 180f, 160f, 60f, 60f);
            ScrollArea scroll = build.Scroll(root, "List", ListPlace.x, ListPlace.y, ClipRange);
            m_Template.listClip = scroll.clip;
            m_Template.listScroll = scroll.scroll;
            m_Template.listContent = scroll.content;
            m_Bench.Register(UIManager.Instance.GetWindowPath(PatternWindow.WindowType), m_Template.gameObject);
            m_Bench.Requests.Catch(PatternWindow.DataRequest);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private PatternWindow Open(object data)
        {
            return m_Bench.Open<PatternWindow>(PatternWindow.WindowType, data);
        }

        private static List<PatternEntry> Entries(params string[] names)
        {
            List<PatternEntry> entries = new List<PatternEntry>();
            foreach (string name in names)
                entries.Add(new PatternEntry(entries.Count + 1, name));
            return entries;
        }

        private static List<string> Names(PatternWindow window)
        {
            List<string> names = new List<string>();
            Transform content = window.listContent.transform;
            for (int i = 0; i < content.childCount; i++)
                names.Add(content.GetChild(i).GetComponent<PatternCell>().nameLabel.text);
            return names;
        }

        [Test]
        public void TheTemplateNeverWakes_ItsCopyDoes()
        {
            PatternWindow window = Open(null);

            Assert.AreEqual(BaseWindow.Created, m_Template.State, "the template's build step never ran");
            Assert.IsNull(m_Template.actionButton.GetComponent<ButtonScript>());
            Assert.IsNull(m_Template.cellPrefab);
            Assert.AreNotSame(m_Template, window);
            Assert.IsTrue(window.gameObject.activeInHierarchy);
            Assert.IsNotNull(window.actionButton.GetComponent<ButtonScript>(), "the copy wired its button");
            Assert.AreSame(window.rootWidget.transform.parent, window.transform, "the copy's fields point into the copy");
        }

        [Test]
        public void TheLifecycleRunsInItsOrder()
        {
            object[] data = new object[] { 5 };
            PatternWindow window = Open(data);

            CollectionAssert.AreEqual(new[] { "show", "setShown" }, window.calls);
            Assert.AreSame(data, window.data);
            Assert.AreEqual(BaseWindow.Showing, window.State);
            Assert.IsTrue(m_Bench.IsOpen(PatternWindow.WindowType));
            Assert.AreEqual(0, m_Bench.Requests.Count(PatternWindow.DataRequest));

            m_Bench.Frame();
            CollectionAssert.AreEqual(new[] { "show", "setShown", "opened" }, window.calls);
            Assert.AreEqual(BaseWindow.Shown, window.State);
            Assert.AreEqual(1, m_Bench.Requests.Count(PatternWindow.DataRequest));
        }

        // The throttle lets one click through every 0.3 s of real time: nine
        // frames (0.28125 s) after a click are too soon, ten (0.3125 s) are not.
        [Test]
        public void ClicksWithinTheIntervalRunOnce()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();

            m_Bench.Click(window.actionButton);
            Assert.AreEqual(1, window.actions);
            m_Bench.Frames(9);
            m_Bench.Click(window.actionButton);
            Assert.AreEqual(1, window.actions, "0.28125 s after the first");
            m_Bench.Frame();
            m_Bench.Click(window.actionButton);
            Assert.AreEqual(2, window.actions, "0.3125 s after the first");
            Assert.AreEqual(2, m_Bench.Sounds.FindAll(id => id == ButtonScript.ClickSoundId).Count, "a dropped click is silent");
        }

        // At the boundary itself: 0.29 s is too soon, 0.3 s is enough.
        [TestCase(0.79f, 1)]
        [TestCase(0.8f, 2)]
        public void TheIntervalIsAtLeastThreeTenths(float second, int actions)
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();

            UIManager.Instance.clickClock = 0.5f;
            m_Bench.Click(window.actionButton);
            UIManager.Instance.clickClock = second;
            m_Bench.Click(window.actionButton);
            Assert.AreEqual(actions, window.actions);
        }

        [Test]
        public void ANotificationAfterTheCloseDoesNotArrive()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            NotificationCenter.Instance.PostNotification(PatternWindow.RefreshName, this, 1);
            Assert.Contains("refresh:1", window.calls);

            m_Bench.Close(PatternWindow.WindowType);
            NotificationCenter.Instance.PostNotification(PatternWindow.RefreshName, this, 2);

            Assert.IsFalse(window.calls.Contains("refresh:2"));
            Assert.AreEqual(0, window.observers.Count);
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(PatternWindow.RefreshName, false));
            Assert.AreEqual(BaseWindow.Hidden, window.State);
            CollectionAssert.Contains(m_Bench.Sounds, BaseWindow.CloseSoundId);
        }

        [Test]
        public void AWindowClosedInItsOpeningFrameNeverRunsItsFirstFrame()
        {
            PatternWindow window = Open(null);
            m_Bench.Close(PatternWindow.WindowType);
            List<string> calls = window.calls;
            m_Bench.Frames(2);

            CollectionAssert.AreEqual(new[] { "show", "setShown", "hide" }, calls);
            Assert.IsTrue(window == null, "its object went at the end of the frame");
            Assert.AreEqual(0, m_Bench.Requests.Count(PatternWindow.DataRequest));
        }

        [Test]
        public void ReopeningAnOpenTypeKeepsTheInstanceAndDropsTheData()
        {
            object[] first = new object[] { 1 };
            PatternWindow window = Open(first);
            m_Bench.Frame();

            PatternWindow again = Open(new object[] { 2 });

            Assert.AreSame(window, again);
            Assert.AreSame(first, window.data);
            Assert.AreEqual(1, window.calls.FindAll(call => call == "setShown").Count);
            Assert.AreEqual(1, UIManager.Instance.loadedWindows.Count);
        }

        [Test]
        public void TheCloseButtonClosesTheWindowByItsOwnType()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            m_Bench.Posted.Watch(UIManager.WindowClosed);

            m_Bench.Click(window.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(PatternWindow.WindowType));
            CollectionAssert.AreEqual(new[] { PatternWindow.WindowType },
                                      (List<EnumUIType>)m_Bench.Posted.Of(UIManager.WindowClosed)[0]);
        }

        [Test]
        public void TheAnsweredRequestFillsTheListThroughTheResponseIntake()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            Notification request = m_Bench.Requests.Last(PatternWindow.DataRequest);

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { PatternWindow.EntriesKey, new List<object> { "a", "b", "c" } },
            });
            CollectionAssert.IsEmpty(Names(window), "an answer arrives in a later frame");
            m_Bench.Frame();

            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, Names(window));
            Transform third = window.listContent.transform.GetChild(2);
            Assert.AreEqual(new Vector3(0f, -20f, 0f), third.localPosition, "start 150, step -85");
        }

        [Test]
        public void AFailedAnswerLeavesTheWindowAsItWas()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            m_Bench.Posted.Watch(NetProtocol.RequestFailedName);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(PatternWindow.DataRequest), 7, null);
            m_Bench.Frame();

            CollectionAssert.IsEmpty(Names(window));
            Assert.AreEqual(1, m_Bench.Posted.Count(NetProtocol.RequestFailedName));
        }

        [Test]
        public void ARefillRestoresThePositionAndTheClipRange()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            window.Fill(Entries("a", "b", "c", "d"));
            window.listScroll.transform.localPosition = new Vector3(10f, 260f, 0f);
            window.listClip.clipRange = new Vector4(0f, -240f, 400f, 300f);

            window.Fill(Entries("x", "y"));

            Assert.AreEqual(ListPlace, window.listScroll.transform.localPosition);
            Assert.AreEqual(ClipRange, window.listClip.clipRange);
            Assert.AreEqual(ListPlace, window.list.SavedPosition);
            CollectionAssert.AreEqual(new[] { "x", "y" }, Names(window), "the old cells went at once");
        }

        [Test]
        public void AChangedRecordUpdatesItsCellOnly()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            window.Fill(Entries("a", "b", "c"));
            PatternCell first = window.listContent.transform.GetChild(0).GetComponent<PatternCell>();

            NotificationCenter.Instance.PostNotification(PatternWindow.ChangedName, this, new PatternEntry(2, "B"));

            CollectionAssert.AreEqual(new[] { "a", "B", "c" }, Names(window));
            Assert.AreSame(first, window.listContent.transform.GetChild(0).GetComponent<PatternCell>());
            Assert.IsFalse(window.list.UpdateInPlace<PatternCell>(cell => cell.entry.id == 9, new PatternEntry(9, "z")));
        }

        [Test]
        public void ACellSlidesInFromTheRightTheLaterRowsLater()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            window.Fill(Entries("a", "b"));
            Transform second = window.listContent.transform.GetChild(1);
            Vector3 home = second.localPosition;

            WindowList.SlideIn(second.gameObject, 1);
            Assert.AreEqual(home.x + WindowList.SlideOffsetX, second.localPosition.x);
            m_Bench.Frames(6);
            Assert.AreEqual(home.x + WindowList.SlideOffsetX, second.localPosition.x, 0.001f, "still waiting its 0.2 s");
            m_Bench.Frames(12);
            Assert.Less(second.localPosition.x, home.x + WindowList.SlideOffsetX, "moving");
            Assert.Greater(second.localPosition.x, home.x);
            // The tween starts a frame late and ends on the frame after its half second.
            m_Bench.Frames(8);
            Assert.AreEqual(home, second.localPosition);
        }

        [Test]
        public void DelayedWorkDoesNothingOnceTheWindowCloses()
        {
            PatternWindow open = Open(null);
            m_Bench.Frame();
            m_Bench.Wait(0.625f);
            Assert.AreEqual(1, open.delayedRuns);
            m_Bench.Close(PatternWindow.WindowType);

            PatternWindow closed = Open(null);
            m_Bench.Frame();
            Assert.AreNotSame(open, closed);
            WindowClosing flag = closed.closing;
            System.Collections.IEnumerator delayed = flag.After(0f, delegate { closed.delayedRuns += 10; });
            System.Action guarded = flag.Guard(delegate { closed.delayedRuns += 100; });
            m_Bench.Close(PatternWindow.WindowType);
            while (delayed.MoveNext())
            {
            }
            guarded();

            Assert.IsTrue(flag.IsSet);
            Assert.AreEqual(0, closed.delayedRuns);
        }

        [Test]
        public void TheRepeatingCallRunsEverySecondWhileOpen()
        {
            PatternWindow window = Open(null);
            m_Bench.Frame();
            int first = window.ticks;
            m_Bench.Wait(2f);

            Assert.AreEqual(first + 2, window.ticks);
            m_Bench.Close(PatternWindow.WindowType);
            int closed = window.ticks;
            m_Bench.Wait(2f);
            Assert.AreEqual(closed, window.ticks);
        }

        [Test]
        public void TheScreenSizeIsTheBenchs()
        {
            m_Bench.Screen(768, 1024);
            Assert.AreEqual(new[] { 768, 1024 }, new[] { Screen.width, Screen.height });
            m_Bench.Screen(1136, 640);
            Assert.AreEqual(new[] { 1136, 640 }, new[] { Screen.width, Screen.height });
        }
    }
}
