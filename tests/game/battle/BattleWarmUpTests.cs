using System;
using System.Collections.Generic;
using System.Reflection;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    public class WarmUpProbeScript : MonoBehaviour
    {
        private void Start()
        {
        }
    }

    public class WarmUpProbeScene
    {
        public static void Begins()
        {
        }
    }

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
                if (path == SpriteHeadBar.PrefabPath)
                    new GameObject("bar").AddComponent<WarmUpProbeScript>().transform.parent = made.transform;
                m_Made.Add(made);
                return made;
            };
            m_WarmUp.CodeRootsOf = scene => new List<MethodBase> { typeof(WarmUpProbeScene).GetMethod("Begins") };
        }

        private static bool Holds(LoginDataWarmUp walk, Type type, string name)
        {
            foreach (MethodBase method in walk.Readied)
                if (method.DeclaringType == type && method.Name == name)
                    return true;
            return false;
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

        // The code is readied from the screen's first step, before the
        // collection too; a prefab read adds its scripts' code; the count's
        // end lets the walk go. A target without prefabs readies nothing.
        [Test]
        public void ABattleTarget_ReadiesItsSceneCode_AndThePrefabsScripts_UntilTheEnd()
        {
            m_WarmUp.Begin(kBattle);
            LoginDataWarmUp code = m_WarmUp.Code;
            Assert.IsNotNull(code);
            m_WarmUp.Step(kBattle, false);
            Assert.IsTrue(Holds(code, typeof(WarmUpProbeScene), "Begins"));
            Assert.IsTrue(code.Done);

            for (int i = 0; i < BattleWarmUp.PrefabPaths.Length; i++)
                m_WarmUp.Step(kBattle, true);
            m_WarmUp.Step(kBattle, true);
            Assert.IsTrue(Holds(code, typeof(WarmUpProbeScript), "Start"));
            m_WarmUp.End();
            Assert.IsNull(m_WarmUp.Code);

            m_WarmUp.Begin(kPlain);
            Assert.IsNull(m_WarmUp.Code);
        }

        // The default roots: the scene's own methods up to the base scene,
        // and a prefab's script classes below the engine's behaviour.
        [Test]
        public void TheRoots_AreTheSceneClassesMethods_AndThePrefabsScriptClassesMethods()
        {
            List<MethodBase> scene = BattleWarmUp.SceneCodeRoots(typeof(StageBattleScene));
            foreach (Type owner in new[] { typeof(StageBattleScene), typeof(BattleScene), typeof(BaseScene) })
                Assert.IsTrue(scene.Exists(method => method.DeclaringType == owner), owner.Name);
            Assert.IsFalse(scene.Exists(method => method.DeclaringType == typeof(BaseObject)));

            GameObject prefab = m_WarmUp.LoadPrefab(SpriteHeadBar.PrefabPath) as GameObject;
            List<MethodBase> scripts = BattleWarmUp.ScriptCodeRoots(prefab);
            Assert.IsTrue(
                scripts.Exists(method => method.DeclaringType == typeof(WarmUpProbeScript) && method.Name == "Start"));
            Assert.IsFalse(scripts.Exists(method => method.DeclaringType == typeof(MonoBehaviour)));
            Assert.IsEmpty(BattleWarmUp.ScriptCodeRoots(null));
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
