using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A battle whose level's entry spreads its start over frames: the ground
    // first, the fight frames later, in the same order as a start at once.
    [TestFixture]
    public class BattleSpreadStartTests
    {
        private BattleSceneWorld m_World;

        [SetUp]
        public void MakeWorld()
        {
            m_World = NewWorld();
        }

        [TearDown]
        public void DropWorld()
        {
            m_World.Dispose();
        }

        private static BattleSceneWorld NewWorld()
        {
            BattleSceneWorld world = new BattleSceneWorld();
            world.AddWave(BattleSceneWorld.Unit(0, 2, 50f, 1f));
            world.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 900f));
            return world;
        }

        // What the scene asked for and told, in order.
        private static List<string> Story(BattleSceneWorld world)
        {
            List<string> story = new List<string>(world.Output.Calls);
            foreach (string notice in world.Notices)
                story.Add("notice " + notice);
            story.Add("source starts " + world.Source.Starts);
            story.Add("wave " + world.Scene.GetWaveNumber() + ", rounds " + world.Scene.GetRoundsSimulated());
            return story;
        }

        private BattleScene SpreadStart(BattleScene scene)
        {
            scene.SpreadStart();
            return m_World.Start(scene);
        }

        [Test]
        public void ASpreadStart_DoesTheGroundFirst_ThenTheFight_InTheOrderOfAStartAtOnce()
        {
            m_World.Start();
            List<string> atOnce = Story(m_World);
            Assert.IsFalse(m_World.Scene.StartPending);
            m_World.Dispose();

            m_World = NewWorld();
            BattleScene scene = SpreadStart(new BattleScene());
            Assert.IsTrue(scene.StartPending);
            CollectionAssert.AreEqual(new[] { "camera" }, m_World.Output.Calls, "the ground: only the camera");
            CollectionAssert.IsEmpty(m_World.Notices);
            Assert.AreEqual(0, m_World.Source.Starts, "the setup is made, its script not started");
            Assert.AreEqual(0, scene.GetWaveNumber(), "no wave yet");
            Assert.IsNotNull(scene.GetDataSource());

            scene.FinishStart();
            Assert.IsFalse(scene.StartPending);
            CollectionAssert.AreEqual(atOnce, Story(m_World));

            // The rest runs once.
            scene.FinishStart();
            CollectionAssert.AreEqual(atOnce, Story(m_World));
        }

        // A spread start's scene is not updated before its fight has
        // started; a scene released meanwhile never starts it; a scene
        // already started spreads nothing.
        [Test]
        public void BeforeTheFight_TheSceneIsNotUpdated_AndAReleaseDropsTheRest()
        {
            CountingScene scene = (CountingScene)SpreadStart(new CountingScene());
            scene.OnUpdate(0.1f);
            Assert.AreEqual(0, scene.Updates);
            scene.FinishStart();
            scene.OnUpdate(0.1f);
            Assert.AreEqual(1, scene.Updates);
            scene.SpreadStart();
            Assert.IsFalse(scene.StartPending);
            m_World.Dispose();

            m_World = NewWorld();
            BattleScene released = SpreadStart(new BattleScene());
            released.Release();
            Assert.IsFalse(released.StartPending);
            released.FinishStart();
            Assert.AreEqual(0, m_World.Source.Starts);
            CollectionAssert.DoesNotContain(m_World.Output.Calls, "window 23 beside []");
        }

        // The kinds that tell others once they have started tell them after
        // the fight's start, with the first wave computed.
        [Test]
        public void TheScriptedBattle_TellsItHasStarted_OnlyOnceItsFightHasStarted()
        {
            List<int> wavesWhenTold = new List<int>();
            NotificationHandler told = notice => wavesWhenTold.Add(((BattleScene)notice.Sender).GetWaveNumber());
            NotificationCenter.Instance.AddObserver(BattleModeHooks.ScriptedBattleStarted, told);
            try
            {
                BattleScene scene = SpreadStart(new ScriptedBattleScene());
                CollectionAssert.IsEmpty(wavesWhenTold);
                scene.FinishStart();
                CollectionAssert.AreEqual(new[] { 1 }, wavesWhenTold);
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(BattleModeHooks.ScriptedBattleStarted, told);
            }
        }

        private class CountingScene : BattleScene
        {
            public int Updates;

            public override void UpdateScene(float deltaTime)
            {
                Updates++;
            }
        }
    }
}
