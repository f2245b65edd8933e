using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class BattleWarmUpTests
    {
        private const int kBattle = 7, kTown = 3, kPlain = 5;

        private readonly List<GameObject> m_Made = new List<GameObject>();
        private List<string> m_Read;
        private BattleWarmUp m_WarmUp;

        [SetUp]
        public void MakeIt()
        {
            m_Read = new List<string>();
            m_WarmUp = new BattleWarmUp();
            m_WarmUp.SceneTypeOf = id => id == kBattle ? typeof(StageBattleScene)
                                       : id == kTown ? typeof(MainScene)
                                       : id == kPlain ? typeof(BaseScene)
                                                      : null;
            m_WarmUp.LoadPrefab = path =>
            {
                m_Read.Add(path);
                // A path the build lacks reads as nothing.
                if (path == CameraManager.MainCameraPrefab)
                    return null;
                GameObject made = new GameObject(path);
                m_Made.Add(made);
                return made;
            };
        }

        [TearDown]
        public void TakeAway()
        {
            foreach (GameObject made in m_Made)
                NexilEngine.Object.DestroyImmediate(made);
            m_Made.Clear();
        }

        // Before the screen's collection nothing is read (it would drop it);
        // after it one prefab a frame, each once, in order, and what reads as
        // nothing is not held.
        [Test]
        public void ABattleTarget_ReadsOnePrefabAFrame_OnlyAfterTheCollection()
        {
            m_WarmUp.Begin(kBattle);
            Assert.IsFalse(m_WarmUp.Step(kBattle, false));
            Assert.IsEmpty(m_Read);

            for (int i = 0; i < BattleWarmUp.PrefabPaths.Length; i++)
            {
                Assert.IsTrue(m_WarmUp.Step(kBattle, true));
                Assert.AreEqual(i + 1, m_Read.Count);
            }
            Assert.IsFalse(m_WarmUp.Step(kBattle, true));
            Assert.IsFalse(m_WarmUp.Step(kBattle, true));
            CollectionAssert.AreEqual(BattleWarmUp.PrefabPaths, m_Read);
            Assert.AreEqual(BattleWarmUp.PrefabPaths.Length - 1, m_WarmUp.HeldCount);
        }

        // The town reads its window group's prefab the same way: not before
        // the collection, then once, and holds it.
        [Test]
        public void TheTownTarget_ReadsItsWindowGroupsPrefab_AfterTheCollection()
        {
            m_WarmUp.Begin(kTown);
            Assert.IsFalse(m_WarmUp.Step(kTown, false));
            Assert.IsTrue(m_WarmUp.Step(kTown, true));
            Assert.IsFalse(m_WarmUp.Step(kTown, true));
            CollectionAssert.AreEqual(new[] { UIWindowPaths.Get((EnumUIType)MainScene.WindowGroup) }, m_Read);
            Assert.AreEqual(1, m_WarmUp.HeldCount);
        }

        // A scene that is neither a battle nor the town, one without a class
        // and a step for a scene other than the begun one read nothing; the
        // next screen's begin lets go of what the last target held.
        [Test]
        public void OtherTargets_ReadNothing_AndTheNextBeginLetsGo()
        {
            m_WarmUp.Begin(kBattle);
            Assert.IsFalse(m_WarmUp.Step(kTown, true));
            m_WarmUp.Step(kBattle, true);
            Assert.AreEqual(1, m_WarmUp.HeldCount);

            foreach (int target in new[] { kPlain, 99 })
            {
                m_WarmUp.Begin(target);
                Assert.AreEqual(0, m_WarmUp.HeldCount, "target " + target);
                Assert.IsFalse(m_WarmUp.Step(target, true), "target " + target);
            }
            Assert.AreEqual(1, m_Read.Count);
        }
    }
}
