using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class GameMainTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(false);
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        private static RecordingUpdatable Item(string label, int priority, List<string> updates)
        {
            RecordingUpdatable item = new RecordingUpdatable();
            item.label = label;
            item.priority = priority;
            item.updates = updates;
            return item;
        }

        // Looks up, at its start, a manager that stands after it in the list.
        private class LookingManager : BaseObject
        {
            public static List<string> log;
            public LateManager found;

            public LookingManager()
            {
                SetEnabled(true);
            }

            protected override void OnStart()
            {
                found = ManagerRegistry.Instance.GetManager<LateManager>();
                log.Add("looking found " + (found != null ? found.State.ToString() : "nothing"));
                base.OnStart();
            }
        }

        private class LateManager : BaseObject
        {
            public LateManager()
            {
                SetEnabled(true);
            }

            protected override void OnStart()
            {
                LookingManager.log.Add("late starts");
                base.OnStart();
            }
        }

        // Every manager is filed before the first starts, so a start finds a
        // manager further down the list; they still start in the list's order,
        // and a name of no class is logged and skipped.
        [Test]
        public void StartManagers_FilesEveryManagerBeforeTheFirstStarts()
        {
            LookingManager.log = new List<string>();
            m_Main.Main.debugLog = true;
            TestLog.Clear();
            try
            {
                m_Main.Main.StartManagers(new[]
                {
                    typeof(LookingManager).FullName, "NoSuchManager", typeof(LateManager).FullName,
                });

                Assert.That(LookingManager.log, Is.EqualTo(new[] { "looking found Initialized", "late starts" }));
                LookingManager looking = ManagerRegistry.Instance.GetManager<LookingManager>();
                Assert.IsNotNull(looking);
                Assert.AreSame(ManagerRegistry.Instance.GetManager<LateManager>(), looking.found);
                Assert.AreEqual(EnumObjectState.Started, looking.found.State);
                Assert.AreEqual(1, TestLog.CountContaining(GameMain.MissingManagerText + "NoSuchManager", TestLog.Error));
            }
            finally
            {
                ManagerRegistry.Instance.RemoveAll();
            }
        }

        private class ThrowingManager : BaseObject
        {
            public ThrowingManager()
            {
                SetEnabled(true);
            }

            protected override void OnStart()
            {
                LookingManager.log.Add("throwing starts");
                throw new System.InvalidOperationException("a start that fails");
            }
        }

        // The start spread over calls: a call with no time left makes one
        // manager, then, once every one is made and filed, starts one, in the
        // list's order, and says when none waits; a start that throws leaves
        // those after it unstarted, and the next begin drops them.
        [Test]
        public void TheManagersStart_SpreadOverCalls_AllMadeBeforeTheFirstStarts()
        {
            LookingManager.log = new List<string>();
            try
            {
                m_Main.Main.BeginManagers(new[] { typeof(LookingManager).FullName, typeof(LateManager).FullName });
                Assert.IsNull(ManagerRegistry.Instance.GetManager<LookingManager>());
                Assert.IsFalse(m_Main.Main.ContinueManagers(0));
                Assert.IsNotNull(ManagerRegistry.Instance.GetManager<LookingManager>());
                Assert.IsNull(ManagerRegistry.Instance.GetManager<LateManager>());
                Assert.IsFalse(m_Main.Main.ContinueManagers(0));
                Assert.IsEmpty(LookingManager.log, "all made before the first starts");

                Assert.IsFalse(m_Main.Main.ContinueManagers(0));
                Assert.That(LookingManager.log, Is.EqualTo(new[] { "looking found Initialized" }));
                Assert.IsTrue(m_Main.Main.ContinueManagers(0));
                Assert.That(LookingManager.log, Is.EqualTo(new[] { "looking found Initialized", "late starts" }));
                Assert.IsTrue(m_Main.Main.ContinueManagers(0), "nothing waits");
                Assert.AreEqual(2, LookingManager.log.Count);
                ManagerRegistry.Instance.RemoveAll();

                LookingManager.log.Clear();
                m_Main.Main.BeginManagers(new[] { typeof(ThrowingManager).FullName, typeof(LateManager).FullName });
                Assert.Throws<System.InvalidOperationException>(() => m_Main.Main.ContinueManagers(double.PositiveInfinity));
                m_Main.Main.BeginManagers(new string[0]);
                Assert.IsTrue(m_Main.Main.ContinueManagers(double.PositiveInfinity));
                Assert.That(LookingManager.log, Is.EqualTo(new[] { "throwing starts" }));
                Assert.AreEqual(EnumObjectState.Initialized, ManagerRegistry.Instance.GetManager<LateManager>().State);
            }
            finally
            {
                ManagerRegistry.Instance.RemoveAll();
            }
        }

        [Test]
        public void Instance_IsTheFirstMainBehaviourThatWakes_UntilItIsDestroyed()
        {
            GameMain first = m_Main.Main;
            Assert.AreSame(first, GameMain.Instance);
            using (MainBehaviourScope second = new MainBehaviourScope(false))
            {
                Assert.AreSame(first, GameMain.Instance);
                m_Main.Dispose();
                Assert.IsNull((object)GameMain.Instance);
            }
            m_Main = new MainBehaviourScope(false);
            Assert.AreSame(m_Main.Main, GameMain.Instance);
        }

        // The framework's view of the main behaviour follows its fields, and
        // only the first awake one answers, until it goes.
        [Test]
        public void TheGameHostAndTheUpdateList_AreTheMainBehaviourThatIsTheInstance_UntilItIsDestroyed()
        {
            GameMain first = m_Main.Main;
            IGameHost host = GameHost.Current;
            Assert.AreSame(first, host);
            Assert.AreSame(first, ManagerRegistry.Instance.UpdateList);

            first.gameState = GameMain.StateCreated;
            Assert.IsFalse(host.Running);
            first.gameState = GameMain.StateRunning;
            Assert.IsTrue(host.Running);
            host.Ready = false;
            Assert.IsFalse(first.ReadyFlag);
            host.Ready = true;
            first.inputLocked = true;
            Assert.IsTrue(host.InputLocked);
            first.inputLocked = false;
            first.battleBusy = true;
            Assert.IsTrue(host.BattleBusy);
            first.battleBusy = false;
            Assert.AreSame(first.guide, host.Guide);
            Assert.AreSame(first.gameObject, host.HostObject);

            using (MainBehaviourScope second = new MainBehaviourScope(false))
            {
                Assert.AreSame(first, GameHost.Current, "a second main behaviour does not take over");
                m_Main.Dispose();
                Assert.IsNull(GameHost.Current);
                Assert.IsNull(ManagerRegistry.Instance.UpdateList);
            }
            m_Main = new MainBehaviourScope(false);
            Assert.AreSame(m_Main.Main, GameHost.Current);
        }

        [Test]
        public void ToolkitAndTweens_ReadTheMainBehaviourThatIsTheInstance_UntilItIsDestroyed()
        {
            GameMain first = m_Main.Main;
            Assert.AreSame(first, UIKitGame.Current);
            Assert.AreSame(first, TweenGame.Current);
            first.dragLock = true;
            Assert.IsTrue(UIKitGame.DragLocked);
            first.dragLock = false;
            Assert.IsFalse(UIKitGame.DragLocked);
            Assert.AreSame(first.GetBlackTexture(), TweenGame.BlackTexture);

            first.debugLog = true;
            string before = LogUtil.ErrorLog;
            TweenGame.LogError("tween error");
            Assert.AreEqual(before + "tween error" + LogUtil.LineEnd, LogUtil.ErrorLog, "through the logging front");

            using (MainBehaviourScope second = new MainBehaviourScope(false))
            {
                Assert.AreSame(first, UIKitGame.Current, "a second main behaviour does not take over");
                m_Main.Dispose();
                Assert.IsNull(UIKitGame.Current);
                Assert.IsNull(TweenGame.Current);
                Assert.IsFalse(UIKitGame.DragLocked);
                Assert.IsNull(TweenGame.BlackTexture);
            }
            m_Main = new MainBehaviourScope(false);
            Assert.AreSame(m_Main.Main, UIKitGame.Current);
        }

        [Test]
        public void BlackTexture_IsMadeAtStartUp_AndKeptUntilItIsGone()
        {
            Texture2D black = m_Main.Main.GetBlackTexture();
            Assert.IsTrue(black != null, "made while the main behaviour woke");
            Assert.AreSame(black, m_Main.Main.GetBlackTexture(), "then the same one");
            Assert.AreEqual(1, black.width);
            Assert.AreEqual(1, black.height);
            Assert.AreEqual((int)TextureFormat.Alpha8, TestTextures.FormatOf(black), "one alpha byte");
            Assert.AreEqual(1, TestTextures.MipLevelsOf(black), "no mip levels");
            Assert.AreEqual(255, TestTextures.FirstAlphaOf(black), "opaque black");

            Object.DestroyImmediate(black);
            Texture2D again = m_Main.Main.GetBlackTexture();
            Assert.IsTrue(again != null, "a destroyed one is made anew");
            Assert.AreNotSame(black, again);
        }

        [Test]
        public void Frame_UpdatesEachListedObjectOnceInAscendingPriority()
        {
            List<string> updates = new List<string>();
            RecordingUpdatable five = Item("5", 5, updates);
            RecordingUpdatable one = Item("1", 1, updates);
            GameMain main = m_Main.Main;
            main.AddUpdate(five);
            main.AddUpdate(one);
            main.AddUpdate(five);
            main.AddUpdate(Item("3", 3, updates));
            main.gameState = GameMain.StateRunning;

            m_Main.Frame();

            CollectionAssert.AreEqual(new[] { "1", "3", "5" }, updates);
            Assert.AreEqual(Time.deltaTime, one.lastDeltaTime);
            Assert.AreSame(five, main.CurrentUpdate);

            updates.Clear();
            main.RemoveUpdate(one);
            main.RemoveUpdate(one);
            m_Main.Frame();
            CollectionAssert.AreEqual(new[] { "3", "5" }, updates);
        }

        [Test]
        public void Frame_BeforeTheGameRuns_UpdatesNothing()
        {
            List<string> updates = new List<string>();
            m_Main.Main.AddUpdate(Item("1", 1, updates));
            Assert.AreEqual(GameMain.StateCreated, m_Main.Main.gameState);

            m_Main.Frame();

            Assert.IsEmpty(updates);
        }

        [Test]
        public void Frame_UpdatesAnObjectAddedBehindTheCurrentOneInTheSameFrame()
        {
            List<string> updates = new List<string>();
            GameMain main = m_Main.Main;
            RecordingUpdatable late = Item("late", 9, updates);
            RecordingUpdatable adder = Item("adder", 1, updates);
            adder.onUpdate = delegate { main.AddUpdate(late); };
            main.AddUpdate(adder);
            main.gameState = GameMain.StateRunning;

            m_Main.Frame();

            CollectionAssert.AreEqual(new[] { "adder", "late" }, updates);
        }

        [Test]
        public void Frame_ChangesDuringTheWalk_NeitherSkipNorRepeatAnObject()
        {
            List<string> updates = new List<string>();
            GameMain main = m_Main.Main;
            RecordingUpdatable first = Item("first", 1, updates);
            RecordingUpdatable leaver = Item("leaver", 2, updates);
            RecordingUpdatable next = Item("next", 3, updates);
            RecordingUpdatable adder = Item("adder", 4, updates);
            RecordingUpdatable last = Item("last", 5, updates);
            RecordingUpdatable early = Item("early", 0, updates);
            // One removes itself, one removes an object already updated, one
            // adds an object that sorts in front of the walk.
            leaver.onUpdate = delegate { main.RemoveUpdate(leaver); };
            next.onUpdate = delegate { main.RemoveUpdate(first); };
            adder.onUpdate = delegate { main.AddUpdate(early); };
            foreach (RecordingUpdatable item in new[] { first, leaver, next, adder, last })
                main.AddUpdate(item);
            main.gameState = GameMain.StateRunning;

            m_Main.Frame();
            CollectionAssert.AreEqual(new[] { "first", "leaver", "next", "adder", "last" }, updates);

            updates.Clear();
            m_Main.Frame();
            CollectionAssert.AreEqual(new[] { "early", "next", "adder", "last" }, updates);
        }

        [Test]
        public void AddUpdate_SortsTheExtremePrioritiesInOrder()
        {
            List<string> updates = new List<string>();
            GameMain main = m_Main.Main;
            main.AddUpdate(Item("max", int.MaxValue, updates));
            main.AddUpdate(Item("min", int.MinValue, updates));
            main.AddUpdate(Item("zero", 0, updates));
            main.gameState = GameMain.StateRunning;

            m_Main.Frame();

            CollectionAssert.AreEqual(new[] { "min", "zero", "max" }, updates);
        }
    }
}
