using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class HitReactionTests
    {
        private SkillTestKit m_Kit;
        private FightSprite m_Caster;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
            m_Caster = m_Kit.Unit(1, 0);
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
        }

        private HitReactionAction Action(int type, List<FightSprite> targets)
        {
            HitReactionAction action = (HitReactionAction)SkillTestKit
                .Entry("HitReactionAction", "reaction=\"" + type + "\" PlacementFactor=\"100000\" ActionFlag=\"1\"")
                .CreateAction();
            action.SetTargets(m_Caster, targets, null);
            return action;
        }

        private static Vector3 Home(FightSprite unit)
        {
            return (Vector3)unit.GetProperty(HitReactionKnockback.HomePositionKey).Value;
        }

        private static float Back(FightSprite unit)
        {
            return Home(unit).z - unit.Transform.position.z;
        }

        // Whatever its delay, the action ends on the first frame in which every
        // living reaction is done: no reaction at once, a flinch or knockback
        // when the hit clip, played for a second, has ended.
        [TestCase(0, 1, 1)]
        [TestCase(1, 20, 22)]
        [TestCase(2, 20, 22)]
        public void TheAction_EndsWhenEveryReactionIsDone(int type, int fewest, int most)
        {
            HitReactionAction action = Action(type, new List<FightSprite> { m_Kit.Unit(0, 0), m_Kit.Unit(0, 1) });
            action.Start();
            Assert.AreEqual(2, action.reactions.Count);
            int ran = 0;
            while (action.State != EnumActionState.Finished && ran < 30)
            {
                m_Kit.Frame();
                ran++;
            }
            Assert.That(ran, Is.InRange(fewest, most));
            Assert.IsFalse(GameMain.Instance.IsUpdating(action));
        }

        [Test]
        public void AFlinch_PlaysTheHitClip_ThenIdle()
        {
            FightSprite target = m_Kit.Unit(0, 0);
            Action(2, new List<FightSprite> { target }).Start();
            Assert.AreEqual(HitReaction.HitClip, target.CurrentClip);
            m_Kit.Frames(22);
            Assert.AreEqual(FightSprite.IdleClip, target.CurrentClip);
            Assert.AreEqual(Home(target), target.Transform.position, "a flinch does not move");
        }

        [Test]
        public void ADeadTarget_GetsNoReaction_AndAFallingOneIsSkipped()
        {
            FightSprite dead = m_Kit.Unit(0, 0);
            FightSprite falling = m_Kit.Unit(0, 1);
            dead.lifeState = 2;
            HitReactionAction action = Action(2, new List<FightSprite> { dead, falling });
            action.Start();
            Assert.AreEqual(1, action.reactions.Count);
            Assert.AreSame(falling, action.reactions[0].target);
            falling.lifeState = 1;
            action.OnUpdate(0.05f);
            Assert.AreEqual(EnumActionState.Finished, action.State, "nothing living is left reacting");
        }

        [Test]
        public void AKnockback_PushesHalfAUnitBack_AndReturnsHomeAfterAQuarterOfTheClip()
        {
            FightSprite target = m_Kit.Unit(0, 0);
            Action(1, new List<FightSprite> { target }).Start();
            m_Kit.Frame();
            Assert.AreEqual(0.5f, Back(target), 1e-5f);
            m_Kit.Frames(2);
            Assert.AreEqual(0.5f, Back(target), 1e-5f, "held back for a quarter of the clip");
            m_Kit.Frames(2);
            Assert.AreEqual(0f, Back(target), 1e-5f);
        }

        [Test]
        public void TwoKnockbacksInARow_PushOncePerReaction_ReturningHomeBetween()
        {
            FightSprite target = m_Kit.Unit(0, 0);
            HitReactionAction first = Action(1, new List<FightSprite> { target });
            first.Start();
            m_Kit.Frame();
            Assert.AreEqual(0.5f, Back(target), 1e-5f);
            HitReactionAction second = Action(1, new List<FightSprite> { target });
            second.Start();
            Assert.AreEqual(0f, Back(target), 1e-5f, "the newer reaction stops the older, which snaps home");
            Assert.IsTrue(first.reactions[0].done);
            Assert.AreSame(second.reactions[0], target.hitReaction);
            m_Kit.Frames(2);
            Assert.AreEqual(0.5f, Back(target), 1e-5f, "pushed once by the new one, not twice");
        }

        [Test]
        public void StoppingTheAction_PutsEveryKnockedBackUnitHomeAtOnce()
        {
            List<FightSprite> targets = new List<FightSprite> { m_Kit.Unit(0, 0), m_Kit.Unit(0, 2) };
            HitReactionAction action = Action(1, targets);
            action.Start();
            m_Kit.Frame();
            // One reaction at a time: the second waits for the first.
            Assert.AreEqual(new[] { 0.5f, 0f }, new[] { Back(targets[0]), Back(targets[1]) });
            action.Stop();
            foreach (FightSprite unit in targets)
                Assert.AreEqual(Home(unit), unit.Transform.position);
            Assert.IsTrue(action.reactions.TrueForAll(r => r.done));
        }

        [Test]
        public void AFlinchOfAUnitWithoutAModel_IsOverAtOnce()
        {
            BattleHooks.LoadModel = info => null;
            FightSprite bare = m_Kit.Unit(0, 3);
            HitReactionAction action = Action(2, new List<FightSprite> { bare });
            action.Start();
            action.OnUpdate(0.05f);
            Assert.AreEqual(EnumActionState.Finished, action.State);
        }
    }
}
