using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework.Scenes
{
    [TestFixture]
    public class BaseSceneTests
    {
        private sealed class JournalScene : BaseScene
        {
            public readonly List<string> journal = new List<string>();

            protected override void OnBeforeNotify(EnumSceneNotifyType type, object data)
            {
                journal.Add("before " + (int)type + " " + data);
            }

            protected override void OnAfterNotify(EnumSceneNotifyType type, object data)
            {
                journal.Add("after " + (int)type + " " + data);
            }

            protected override void OnSceneReadyHook()
            {
                journal.Add("ready");
            }

            protected override void OnSpritePropertyChanged(BaseSprite sprite, int key, object oldValue,
                                                            object newValue)
            {
                journal.Add("sprite " + sprite.SpriteId + " property " + key);
            }
        }

        private sealed class JournalView : ISceneView
        {
            public readonly List<string> journal;

            public JournalView(List<string> journal)
            {
                this.journal = journal;
            }

            public void UpdateView(float deltaTime)
            {
                journal.Add("view");
            }

            public void ResetView()
            {
                journal.Add("reset");
            }
        }

        private sealed class JournalTutorial : ITutorialScripting
        {
            private readonly List<string> m_Journal;

            public JournalTutorial(List<string> journal)
            {
                m_Journal = journal;
            }

            public void Step(BaseScene scene, float deltaTime)
            {
                m_Journal.Add("tutorial");
            }

            public void AddHandler(BaseScene scene, string eventName, TutorialEventHandler handler)
            {
                m_Journal.Add("handler " + eventName);
            }

            public void ReleaseScene(BaseScene scene)
            {
                m_Journal.Add("tutorial released");
            }
        }

        private JournalScene m_Scene;

        [SetUp]
        public void NewScene()
        {
            m_Scene = new JournalScene();
            m_Scene.SceneNotify += delegate(BaseScene scene, EnumSceneNotifyType type, object data)
            {
                m_Scene.journal.Add("handler " + (int)type + " " + data + (ReferenceEquals(scene, m_Scene) ? "" : "?"));
            };
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Scene.Release();
            SceneHooks.Tutorial = null;
            NotificationCenter.Instance.RemoveAllObservers();
        }

        [Test]
        public void Notify_RunsThePreHookThenTheHandlersThenThePostHook()
        {
            m_Scene.Notify((EnumSceneNotifyType)7, "x");
            CollectionAssert.AreEqual(new[] { "before 7 x", "handler 7 x", "after 7 x" }, m_Scene.journal);
        }

        [Test]
        public void TheSceneLoadedNotification_ReachesAStartedScene_UntilItIsReleased()
        {
            m_Scene.Start();
            NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null, false);
            CollectionAssert.AreEqual(new[] { "before 2 ", "handler 2 ", "after 2 ", "ready" }, m_Scene.journal);

            m_Scene.journal.Clear();
            m_Scene.Release();
            NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null, false);
            Assert.IsEmpty(m_Scene.journal);
        }

        [Test]
        public void Release_RemovesAndReleasesEverySprite()
        {
            JournalSprite[] sprites = { new JournalSprite(1), new JournalSprite(2), new JournalSprite(3) };
            foreach (JournalSprite sprite in sprites)
                m_Scene.AddSprite(sprite);
            m_Scene.AddSprite(null);
            Assert.AreEqual(3, m_Scene.Sprites.Count);
            Assert.AreSame(m_Scene, sprites[1].Scene);

            m_Scene.Release();

            Assert.IsEmpty(m_Scene.Sprites);
            foreach (JournalSprite sprite in sprites)
            {
                Assert.AreEqual(EnumObjectState.Released, sprite.State);
                CollectionAssert.AreEqual(new[] { "start", "release" }, sprite.journal);
            }
        }

        [Test]
        public void SpriteEvents_ReachTheScene_UntilTheSpriteIsRemoved()
        {
            JournalSprite sprite = new JournalSprite(4);
            m_Scene.AddSprite(sprite);
            sprite.GetProperty(BaseSprite.NameKey).SetValue("hero");
            CollectionAssert.AreEqual(new[] { "sprite 4 property " + BaseSprite.NameKey }, m_Scene.journal);

            m_Scene.RemoveSprite(sprite);
            sprite.AddProperty(5, "a");
            sprite.GetProperty(5).SetValue("b");
            Assert.AreEqual(1, m_Scene.journal.Count);
        }

        [Test]
        public void GetSprite_WithASharedId_GivesTheFirstAdded_AndTypesSelectInOrder()
        {
            JournalSprite first = new JournalSprite(7) { SpriteType = 1 };
            JournalSprite second = new JournalSprite(7) { SpriteType = 2 };
            JournalSprite third = new JournalSprite(8) { SpriteType = 1 };
            Assert.IsNull(m_Scene.GetSpritesOfType(1));
            m_Scene.AddSprite(first);
            m_Scene.AddSprite(second);
            m_Scene.AddSprite(third);

            Assert.AreSame(first, m_Scene.GetSprite(7));
            Assert.IsNull(m_Scene.GetSprite(9));
            CollectionAssert.AreEqual(new[] { first, third }, m_Scene.GetSpritesOfType(1));
            Assert.IsEmpty(m_Scene.GetSpritesOfType(3));
        }

        [Test]
        public void Properties_ASecondItemOfAKeyWins_AndAMissingKeyIsAnError()
        {
            PropertyItem first = new PropertyItem(1, "a");
            PropertyItem second = new PropertyItem(1, "b");
            Assert.IsNull(m_Scene.GetProperty(1));
            m_Scene.AddProperty(first);
            m_Scene.AddProperty(second);

            Assert.AreSame(second, m_Scene.GetProperty(1));
            Assert.AreSame(m_Scene, first.Owner);
            Assert.AreSame(m_Scene, second.Owner);
            KeyNotFoundException missing = Assert.Throws<KeyNotFoundException>(delegate { m_Scene.GetProperty(2); });
            StringAssert.Contains("2", missing.Message);
        }

        [Test]
        public void UpdateScene_InStateZero_UpdatesNoSpriteButStillChecksTheTutorial()
        {
            List<string> journal = new List<string>();
            SceneHooks.Tutorial = new JournalTutorial(journal);
            ZeroStateScene scene = new ZeroStateScene();
            scene.View = new JournalView(journal);
            CountingSpriteAction action = new CountingSpriteAction();
            JournalSprite sprite = new JournalSprite(1);
            scene.AddSprite(sprite);
            sprite.AddAction(action);

            scene.UpdateScene(0.1f);
            Assert.AreEqual(EnumActionState.Ready, action.State);
            CollectionAssert.AreEqual(new[] { "tutorial", "view" }, journal);

            scene.MarkStarted();
            scene.UpdateScene(0.1f);
            Assert.AreEqual(EnumActionState.Running, action.State);
            scene.Release();
            Assert.AreEqual("reset", journal[journal.Count - 1]);
        }

        private sealed class ZeroStateScene : BaseScene
        {
            public ZeroStateScene()
            {
                SetState(EnumObjectState.None);
            }

            public void MarkStarted()
            {
                SetState(EnumObjectState.Started);
            }
        }
    }
}
