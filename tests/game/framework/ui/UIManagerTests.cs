using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class UIManagerTests : WindowFixture
    {
        private const EnumUIType A = EnumUIType.Window2;
        private const EnumUIType B = EnumUIType.Window3;

        private static UIManager Manager
        {
            get { return UIManager.Instance; }
        }

        [Test]
        public void OpenWindows_InstantiatesTheBatchLastFirstBeforeReturningAndAnnouncesItNextFrame()
        {
            RegisterWindow(A);
            RegisterWindow(B);
            Manager.OpenWindows(new[] { A, B });

            Assert.AreEqual(new[] { "3:Awake", "2:Awake" }, TakeCalls().FindAll(call => call.EndsWith("Awake")));
            Assert.IsNotNull(Manager.GetWindowObject(A));
            Assert.IsNotNull(Manager.GetWindow<RecordingWindow>(B));
            Assert.IsEmpty(TakePosted());

            Frame();
            Assert.AreEqual(UIManager.WindowsLoaded, posted[0].Key);
            CollectionAssert.AreEquivalent(new[] { A, B }, (List<EnumUIType>)posted[0].Value);
        }

        [Test]
        public void OpenWindow_HandsTheDataToANewWindowOnly()
        {
            RegisterWindow(A);
            Manager.OpenWindow(false, A, "first");
            GameObject first = Manager.GetWindowObject(A);
            Manager.OpenWindow(false, A, "second");

            List<string> calls = TakeCalls().FindAll(call => call.StartsWith("2:SetShown"));
            Assert.AreEqual(new[] { "2:SetShown first" }, calls);
            Assert.AreSame(first, Manager.GetWindowObject(A));
            Assert.AreEqual(new[] { A }, Manager.openTypes.ToArray());
            // Announced both times, with the open list itself.
            Assert.AreEqual(new[] { UIManager.WindowOpened, UIManager.WindowOpened }, TakePosted());
        }

        [Test]
        public void OpenSingleWindow_OfATypeWithoutAPrefab_OpensNothingButRecordsIt()
        {
            Manager.OpenSingleWindow(EnumUIType.Window17, null);
            Manager.OpenSingleWindow(EnumUIType.Window5, null);

            Assert.AreEqual(0, Manager.loadedWindows.Count);
            Assert.AreEqual(new[] { EnumUIType.Window17, EnumUIType.Window5 }, Manager.openTypes.ToArray());
            Assert.AreSame(Manager.openTypes, posted[0].Value);
            // A missing prefab is the loader's one log line; the empty path asks nothing.
            Assert.AreEqual(1, TestLog.CountContaining(ResourceLoader.MissingResourceMessage, 3));
            Frame();
            Assert.AreEqual(new[] { UIManager.WindowOpened, UIManager.WindowOpened, UIManager.WindowsLoaded,
                                    UIManager.WindowsLoaded }, TakePosted());
        }

        [Test]
        public void CloseWindow_DropsTheEntryAtClosingBeforeAnnouncingAndThenNoWindowLoaded()
        {
            RegisterWindow(A);
            Manager.OpenWindows(A, null);
            GameObject window = Manager.GetWindowObject(A);
            bool loadedAtClosing = true;
            window.GetComponent<RecordingWindow>().StateChanged +=
                delegate(object sender, EnumObjectState newState, EnumObjectState oldState)
                {
                    if (newState == BaseWindow.Closing)
                        loadedAtClosing = Manager.loadedWindows.ContainsKey(A);
                };
            NotificationCenter.Instance.AddObserver(UIManager.WindowClosed, delegate
            {
                Assert.IsFalse(Manager.loadedWindows.ContainsKey(A), "gone before WindowClosed");
            });
            TakePosted();

            Manager.CloseWindow(A);
            // The manager's handler comes after the window's own, so the entry was
            // still there for the window and is gone for WindowClosed.
            Assert.IsTrue(loadedAtClosing);
            Assert.AreEqual(new[] { UIManager.WindowClosed, UIManager.NoWindowLoaded }, TakePosted());
            Frame();
            Assert.IsTrue(window == null);
            TakePosted();

            Manager.CloseWindow(A);
            Assert.IsEmpty(TakePosted(), "closing a type not loaded posts nothing");
        }

        [Test]
        public void CloseWindows_ClosesOnlyOpenTypesAndAnnouncesEveryTypeNamed()
        {
            RegisterWindow(A);
            RegisterWindow(B);
            Manager.OpenSingleWindow(A, null);
            posted.Clear();

            Manager.CloseWindows(new[] { A, B });
            Assert.AreEqual(UIManager.WindowClosed, posted[0].Key);
            Assert.AreEqual(UIManager.NoWindowLoaded, posted[1].Key);
            Assert.AreEqual(UIManager.WindowsClosed, posted[2].Key);
            Assert.AreEqual(new[] { A, B }, ((List<EnumUIType>)posted[2].Value).ToArray());
            Assert.AreEqual(UIManager.AllWindowsClosed, posted[3].Key);
            Assert.AreEqual(4, posted.Count);
            Assert.IsEmpty(Manager.openTypes);

            posted.Clear();
            Manager.CloseWindows(new[] { A });
            Manager.CloseAllWindows();
            Assert.IsEmpty(posted, "nothing open: nothing posted");
        }

        [Test]
        public void CloseAllWindows_LeavesWindowsOpenedOutsideTheOpenList()
        {
            RegisterWindow(A);
            RegisterWindow(B);
            Manager.OpenSingleWindow(A, null);
            Manager.OpenWindows(B, null);

            Manager.CloseAllWindows();
            Assert.IsNull(Manager.GetWindowObject(A));
            Assert.IsNotNull(Manager.GetWindowObject(B));
            Assert.IsEmpty(Manager.openTypes);
            Assert.AreEqual(UIManager.AllWindowsClosed, posted[posted.Count - 1].Key);
        }

        [Test]
        public void CloseWindowsExcept_KeepsTheNamedTypes()
        {
            RegisterWindow(A);
            RegisterWindow(B);
            Manager.OpenSingleWindows(false, new[] { A, B });
            Manager.CloseWindowsExcept(new[] { B });
            Assert.AreEqual(new[] { B }, Manager.openTypes.ToArray());
            Assert.IsNull(Manager.GetWindowObject(A));
        }

        [Test]
        public void DestroyAllWindows_ClosesEveryLiveWindowStopsEffectsAndEmptiesBothCollections()
        {
            RegisterWindow(A);
            GameObject plain = TestPrefabs.New("Plain");
            TestPrefabs.RegisterWindow(B, plain);
            Manager.OpenSingleWindow(A, null);
            Manager.OpenWindows(B, null);
            GameObject plainCopy = Manager.GetWindowObject(B);
            // A configured effect of the effect manager runs beside the windows.
            EffectSpawner.Destroy();
            EffectManager.Instance.runningEffects.Clear();
            PlacementPrototype glow = new PlacementPrototype();
            glow.Id = 109430;
            glow.ObjectName = "Effects/Glow";
            PrototypeManager.Instance.RecordsById[glow.Id] = glow;
            TestPrefabs.Register(glow.ObjectName, TestPrefabs.New("Glow"));
            int handle = EffectManager.Instance.PlayEffect(glow.Id, null);
            GameObject effect = EffectSpawner.Instance.GetRunner(handle).gameObject;
            posted.Clear();
            Manager.DestroyAllWindows();
            Assert.IsTrue(effect == null, "running effects are stopped at once");
            Assert.IsEmpty(EffectManager.Instance.runningEffects);
            PrototypeManager.Instance.RecordsById.Remove(glow.Id);
            Assert.AreEqual(0, Manager.loadedWindows.Count);
            Assert.IsEmpty(Manager.openTypes);
            Assert.AreEqual(new[] { UIManager.NoWindowLoaded }, TakePosted());
            Frame();
            Assert.IsTrue(plainCopy == null, "a window without a window script is destroyed");
        }

        [Test]
        public void OpenWindows_OfATypeWhoseWindowWentWithItsLevel_OpensItAgain()
        {
            RegisterWindow(A);
            Manager.OpenWindows(A, "first");
            GameObject first = Manager.GetWindowObject(A);
            // A level change destroys the windows it does not close.
            Object.DestroyImmediate(first);
            TakeCalls();

            Manager.OpenWindows(A, "second");

            GameObject second = Manager.GetWindowObject(A);
            Assert.IsNotNull(second);
            Assert.AreNotSame(first, second);
            CollectionAssert.Contains(TakeCalls(), "2:SetShown second");
            Assert.AreEqual(1, Manager.loadedWindows.Count);
        }

        [Test]
        public void WaitingWindows_OpenAndCloseTheirTypes()
        {
            RegisterWindow(EnumUIType.NetWaiting);
            RegisterWindow(UIManager.SecondWaitingType);
            Manager.OpenWaitingWindow();
            Manager.OpenSecondWaitingWindow();
            Assert.IsNotNull(Manager.GetWindowObject(EnumUIType.NetWaiting));
            Assert.IsNotNull(Manager.GetWindowObject(UIManager.SecondWaitingType));
            Assert.IsEmpty(Manager.openTypes);

            Manager.CloseWaitingWindow();
            Manager.CloseSecondWaitingWindow();
            Assert.AreEqual(0, Manager.loadedWindows.Count);
        }
    }
}
