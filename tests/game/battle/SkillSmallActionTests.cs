using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class SkillSmallActionTests
    {
        private SkillTestKit m_Kit;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
            SoundHooks.Reset();
            SoundManager.Release();
        }

        private List<string> Heard(FightSprite unit)
        {
            List<string> heard = new List<string>();
            unit.SpriteNotify += (sprite, type, data) =>
            {
                if (type != EnumSpriteNotifyType.ClipFinished)
                    heard.Add(((int)type).ToString());
            };
            return heard;
        }

        // The script: a wait of 100 ms with the record's flag, then a last
        // blocking wait; the ending comes when the last one is reached and
        // done: at once when the first is passed, else after its delay (the
        // last one may start a frame late on the main list).
        [TestCase("WaitAction", "1", 3, 4)]
        [TestCase("WaitAction", "0", 1, 1)]
        [TestCase("BlockingWaitAction", "0", 3, 4)]
        public void AWait_HoldsTheScriptOnlyWhenBlocking(string waitClass, string flag, int fewest, int most)
        {
            m_Kit.Script(730001, 2, "<A ClassType=\"" + waitClass + "\" ActionFlag=\"" + flag + "\" PlacementFactor=\"100\"/>" +
                                    "<A ClassType=\"WaitAction\" ActionFlag=\"1\" PlacementFactor=\"0\"/>");
            FightSprite caster = m_Kit.Unit(1, 0);
            List<string> heard = Heard(caster);
            m_Kit.Manager.CastScriptSingle(730001, caster, caster, null);
            int frames = 0;
            while (heard.Count == 0 && frames < 10)
            {
                m_Kit.Frame();
                frames++;
            }
            Assert.AreEqual(new[] { "3" }, heard.ToArray());
            Assert.That(frames, Is.InRange(fewest, most));
        }

        private class FakeGuide : GuideStep
        {
            public System.Action Complete;
            public object[] Arguments;
            public int Id, Stops;

            public override void Stop()
            {
                Stops++;
            }
        }

        private FakeGuide InstallGuide()
        {
            FakeGuide guide = new FakeGuide();
            SkillActionHooks.StartGuide = (id, scene, done, arguments, zero) =>
            {
                guide.Id = id;
                guide.Complete = done;
                guide.Arguments = arguments;
                return guide;
            };
            return guide;
        }

        [Test]
        public void AGuide_EndsWhenItsStepCompletes_WhateverItsDelay()
        {
            FakeGuide guide = InstallGuide();
            m_Kit.Script(730002, 2, "<A ClassType=\"GuideAction\" ActionFlag=\"1\" ActionParamA=\"1\" PlacementFactor=\"0\" guide=\"41\"/>");
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 0);
            List<string> heard = Heard(caster);
            List<FightSprite> list = new List<FightSprite> { target };
            m_Kit.Manager.CastSkill(m_Kit.Skill(730102, new[] { 730002 }), caster, list);
            m_Kit.Frames(20);
            Assert.IsEmpty(heard, "never ends while the step runs");
            Assert.AreEqual(41, guide.Id);
            Assert.AreSame(caster, guide.Arguments[0]);
            Assert.AreSame(list, guide.Arguments[1]);
            guide.Complete();
            Assert.AreEqual(new[] { "3" }, heard.ToArray());
        }

        [Test]
        public void AStoppedGuide_StaysStopped_WhenItsStepCompletesLater()
        {
            FakeGuide guide = InstallGuide();
            m_Kit.Script(730003, 2, "<A ClassType=\"GuideAction\" ActionFlag=\"1\" guide=\"%step\"/>");
            FightSprite caster = m_Kit.Unit(1, 0);
            List<string> heard = Heard(caster);
            SkillItem skill = m_Kit.Skill(730103, new[] { 730003 }, "step:9");
            SkillRunner runner = m_Kit.Manager.CastSkill(skill, caster, null);
            BaseAction action = (BaseAction)runner.group.Current;
            runner.Stop();
            Assert.AreEqual(1, guide.Stops);
            Assert.AreEqual(9, guide.Id, "deferred to the level");
            guide.Complete();
            Assert.AreEqual(EnumActionState.Stopped, action.State);
            Assert.IsEmpty(heard);
        }

        private static SoundPrototypeView Sound(int kind)
        {
            return new SoundPrototypeView { ClipName = "clip" + kind, Kind = kind };
        }

        // command 0 of a kind-2 sound is held back at the third speed value and
        // faster; the other kinds play at any speed.
        [TestCase(2, 1f, true)]
        [TestCase(2, 2f, false)]
        [TestCase(2, 3f, false)]
        [TestCase(1, 3f, true)]
        public void APlaySound_IsHeldBackOnlyForAFastBattle(int kind, float timeScale, bool plays)
        {
            SoundManager.Release();
            SoundManager.Instance.Init();
            // A tone for every path: the channels are real audio sources.
            SoundManager.Instance.loadClip = path => TestAudio.NewTone(0.5f);
            SoundHooks.FindSound = id => id == 5 ? Sound(kind) : null;
            // The battle window's speeds, which the battle record keeps.
            float[] speeds = BattleRecordManager.speedScales;
            BattleRecordManager.speedScales = new[] { 1f, 1.5f, 2f };
            float kept = NexilEngine.Time.timeScale;
            NexilEngine.Time.timeScale = timeScale;
            try
            {
                SoundAction action = (SoundAction)SkillTestKit
                    .Entry("SoundAction", "command=\"0\" sound=\"5\" PlacementFactor=\"100\"").CreateAction();
                action.SetTargets(m_Kit.Unit(1, 0), null, null);
                action.Start();
                bool playing = SoundManager.Instance.ExclusiveChannel.isPlaying;
                foreach (ISoundChannel channel in SoundManager.Instance.EffectChannels)
                    playing |= channel.isPlaying;
                Assert.AreEqual(plays, playing);
                action.OnUpdate(0.05f);
                Assert.AreEqual(EnumActionState.Running, action.State, "it still lasts its delay");
            }
            finally
            {
                NexilEngine.Time.timeScale = kept;
                BattleRecordManager.speedScales = speeds;
            }
        }

        [Test]
        public void TheMusicFade_TakesFromAndToAroundOne()
        {
            SoundManager.Release();
            SoundManager.Instance.Init();
            List<float> fades = new List<float>();
            SoundHooks.FadeTo = (target, a, b, c) => fades.AddRange(new[] { a, b, c });
            SoundAction action = (SoundAction)SkillTestKit.Entry("SoundAction", "command=\"3\" fadeFrom=\"0.2\" fadeTo=\"0.8\"")
                                                          .CreateAction();
            action.SetTargets(m_Kit.Unit(1, 0), null, null);
            action.Start();
            Assert.AreEqual(new[] { 0.2f, 1f, 0.8f }, fades.ToArray());
        }

        [Test]
        public void AStatDrain_TakesTheCastersAttackFromEveryUnitOfTheRunnersList_EvenInMode0()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            caster.GetProperty(BattleUnitKeys.Attack).SetValueSilently(30f);
            List<FightSprite> list = new List<FightSprite> { m_Kit.Unit(0, 0), m_Kit.Unit(0, 1) };
            StatDrainAction action = (StatDrainAction)SkillTestKit.Entry("StatDrainAction", "ActionParamA=\"0\"")
                                                                  .CreateAction();
            action.SetTargets(caster, list, null);
            action.Start();
            Assert.AreEqual(new[] { 970f, 970f }, new[] { list[0].Health, list[1].Health });
            Assert.AreEqual(1000f, caster.Health, "not the mode's caster-alone list");
            Assert.IsFalse(GameMain.Instance.IsUpdating(action), "finished at once");
        }
    }
}
