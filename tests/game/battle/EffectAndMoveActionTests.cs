using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The particle effect and movement actions of the skill scripts on a
    // battle ground: where the effects appear, how they travel and go back
    // to the pool, and how the caster runs, arrives and snaps home.
    [TestFixture]
    public class EffectAndMoveActionTests
    {
        private PresentationKit m_Kit;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new PresentationKit();
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
        }

        private static Vector3 Body(FightSprite unit)
        {
            return unit.BodyObject.transform.position;
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.Less(Vector3.Distance(expected, actual), 0.001f, what + ": " + actual + " for " + expected);
        }

        private const string OnList = " ActionParamA=\"1\"";

        private string Effect(int delay)
        {
            return "effect=\"" + PresentationKit.EffectPath + "\" PlacementFactor=\"" + delay + "\"";
        }

        [Test]
        public void Scatter_ThrowsThreeEffectsAtEachTarget_WhichStandOnTheirTargetsAsTheDelayRunsOut()
        {
            FightSprite caster = m_Kit.Unit(1, 1);
            FightSprite first = m_Kit.Unit(0, 0), second = m_Kit.Unit(0, 2);
            ScatterEffectAction action = m_Kit.Action<ScatterEffectAction>(Effect(600), caster,
                                                                           m_Kit.Units(first, second), null);
            ActionWatch watch = m_Kit.Start(action);

            Assert.AreEqual(6, action.effects.Count);
            Assert.AreEqual(6, action.curves.Count);
            foreach (GameObject effect in action.effects)
                AssertNear(Body(caster), effect.transform.position, "an effect leaves from the caster");
            Assert.Less(m_Kit.RunUntilFinished(watch, 40), 40);
            for (int i = 0; i < 6; i++)
            {
                Assert.IsNotNull(action.effects[i], "the effects live as long as the delay");
                AssertNear(Body(i < 3 ? first : second), action.effects[i].transform.position, "effect " + i);
            }
        }

        [Test]
        public void Projectile_CoversItsDistanceInTheDelay_AndWithoutADelayStartsOnItsTarget()
        {
            FightSprite caster = m_Kit.Unit(1, 1);
            FightSprite target = m_Kit.Unit(1, 2);
            target.GameObject.transform.position = Body(caster) + new Vector3(3f, 0f, 0f);
            ProjectileAction action = m_Kit.Action<ProjectileAction>(Effect(600), caster, m_Kit.Units(target), null);
            action.Start();

            Assert.AreEqual(0.005f, action.speeds[0], 1e-6f);
            m_Kit.Frame();
            AssertNear(Body(caster) + new Vector3(0.25f, 0f, 0f), action.effects[0].transform.position,
                       "0.005 units a millisecond for 50 ms");

            ProjectileAction instant = m_Kit.Action<ProjectileAction>(Effect(0), caster, m_Kit.Units(target), null);
            instant.Start();
            Assert.AreEqual(0f, instant.speeds[0]);
            AssertNear(Body(target), instant.effects[0].transform.position, "no time to travel");
        }

        private static IEnumerable<TestCaseData> Throwers()
        {
            yield return new TestCaseData("ScatterEffectAction", 6).SetName("Scatter_StopReturnsEveryEffectToThePool");
            yield return new TestCaseData("ProjectileAction", 2).SetName("Projectile_StopReturnsEveryEffectToThePool");
        }

        [TestCaseSource("Throwers")]
        public void AStop_ReturnsEveryLiveEffectToThePool(string actionClass, int count)
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            BaseSkillAction action = (BaseSkillAction)SkillTestKit.Entry(actionClass, Effect(600)).CreateAction();
            action.SetTargets(caster, m_Kit.Units(m_Kit.Unit(0, 0), m_Kit.Unit(0, 1)), null);
            action.Start();
            m_Kit.Frame();
            List<GameObject> effects = new List<GameObject>(action is ScatterEffectAction
                                                                ? ((ScatterEffectAction)action).effects
                                                                : ((ProjectileAction)action).effects);
            Assert.AreEqual(count, effects.Count);

            action.Stop();

            foreach (GameObject effect in effects)
            {
                Assert.IsFalse(effect.activeSelf, "back in the pool");
                Assert.AreEqual(PresentationKit.PoolLayer, effect.layer);
            }
        }

        [Test]
        public void AnEffect_SitsOnMountPointOneByDefault_OrAThirdOfTheWayIntoTheTargetsFormation()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 1);
            target.mountObject1 = m_Kit.Keep(new GameObject("chest"));
            target.mountObject1.transform.position = new Vector3(5f, 1.5f, 7f);

            // Mode 1: the effects go on the runner's list, not on the caster.
            EffectAction onUnit = m_Kit.Action<EffectAction>(Effect(500) + OnList, caster, m_Kit.Units(target), null);
            onUnit.Start();
            Assert.AreEqual(1, onUnit.mountPoint);
            AssertNear(new Vector3(5f, 1.5f, 7f), onUnit.effect.transform.position, "mount point 1");

            EffectAction onModel = m_Kit.Action<EffectAction>(Effect(500) + OnList + " mountPoint=\"2\"", caster,
                                                              m_Kit.Units(target), null);
            onModel.Start();
            AssertNear(target.GameObject.transform.position, onModel.effect.transform.position, "the model itself");

            // Side 0's places 1 and 4 stand at (2, 0, 8) and (8, 0, 8).
            EffectAction formation = m_Kit.Action<EffectAction>(Effect(500) + OnList + " atFormation=\"1\" offset=\"0,2,0\"",
                                                                caster, m_Kit.Units(target), null);
            formation.Start();
            AssertNear(new Vector3(2f + 6f * 0.33333f, 2f, 8f), formation.effect.transform.position, "formation point");

            formation.Stop();
            Assert.IsFalse(formation.effect != null && formation.effect.activeSelf);
            Assert.IsTrue(onUnit.effect.activeSelf, "a stop returns only its own last effect");
        }

        [TestCase(1, 3f, 0f, 2f)]
        [TestCase(0, 1f, 0f, 2f)]
        public void MoveToPoint_RunsToTheCentrePlusTheOffset_MirroredForTheOtherSide(int side, float x, float y, float z)
        {
            FightSprite caster = m_Kit.Unit(side, 1);
            MoveToPointAction action = m_Kit.Action<MoveToPointAction>("offset=\"1,0,2\"", caster, m_Kit.Units(), null);
            ActionWatch watch = m_Kit.Start(action);
            // The centre stands at (2, 0, 4).
            Vector3 expected = side == 1 ? new Vector3(3f, 0f, 6f) : new Vector3(1f, 0f, 2f);
            AssertNear(expected, action.marker.transform.position, "the marker");

            Assert.Less(m_Kit.RunUntilFinished(watch, 40), 40);
            AssertNear(expected, caster.Transform.position, "arrived");
            AssertNear(Quaternion.Euler(0f, side == 1 ? 0f : 180f, 0f) * Vector3.forward, caster.Transform.forward,
                       "back to its home facing");
        }

        [TestCase(0.5f, 1.7f)]
        [TestCase(0.1f, 1.0f)]
        public void MoveToTarget_StopsInFrontOfTheTarget_FarEnoughForBothBodies(float radius, float gap)
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 1);
            caster.GameObject.AddComponent<CharacterController>().radius = radius;
            target.GameObject.AddComponent<CharacterController>().radius = radius;
            MoveToTargetAction action = m_Kit.Action<MoveToTargetAction>("", caster, m_Kit.Units(target), null);
            ActionWatch watch = m_Kit.Start(action);

            // The target at (2, 0, 8) faces -z.
            Vector3 front = new Vector3(2f, 0f, 8f - gap);
            AssertNear(front, action.destination, "the destination");
            Assert.Less(m_Kit.RunUntilFinished(watch, 40), 40);
            AssertNear(front, caster.Transform.position, "arrived");
            AssertNear(new Vector3(0f, 0f, 1f), caster.Transform.forward, "facing the target");
        }

        [Test]
        public void ReturnHome_FromNearlyHomeFinishesOnTheFirstUpdate_AndAFallenCasterStaysPut()
        {
            FightSprite caster = m_Kit.Unit(1, 2);
            caster.Transform.position = new Vector3(4.003f, 0f, 0f);
            ReturnHomeAction action = m_Kit.Action<ReturnHomeAction>("", caster, m_Kit.Units(), null);
            Assert.AreEqual(1, m_Kit.RunUntilFinished(m_Kit.Start(action), 10));
            AssertNear(new Vector3(4f, 0f, 0f), caster.Transform.position, "home");

            FightSprite fallen = m_Kit.Unit(1, 1);
            fallen.Transform.position = new Vector3(9f, 0f, 9f);
            fallen.lifeState = 2;
            ReturnHomeAction none = m_Kit.Action<ReturnHomeAction>("", fallen, m_Kit.Units(), null);
            Assert.IsTrue(m_Kit.Start(none).Finished, "finished at once");
            m_Kit.Frame();
            AssertNear(new Vector3(9f, 0f, 9f), fallen.Transform.position, "a fallen caster does not move");
        }

        [TestCase("MoveToTargetAction", "")]
        [TestCase("MoveToPointAction", "offset=\"0,0,3\"")]
        [TestCase("ReturnHomeAction", "")]
        public void AStoppedMove_PutsTheCasterBackOnItsHomePlaceAndFacing(string moveClass, string attributes)
        {
            FightSprite caster = m_Kit.Unit(1, 1);
            caster.Transform.position = new Vector3(-5f, 0f, 3f);
            caster.Transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            BaseSkillAction action = (BaseSkillAction)SkillTestKit.Entry(moveClass, attributes).CreateAction();
            action.SetTargets(caster, m_Kit.Units(m_Kit.Unit(0, 0)), null);
            action.Start();
            m_Kit.Frame();

            action.Stop();

            AssertNear(new Vector3(2f, 0f, 0f), caster.Transform.position, "home place");
            AssertNear(Vector3.forward, caster.Transform.forward, "home facing");
            Vector3 held = caster.Transform.position;
            m_Kit.Frame();
            AssertNear(held, caster.Transform.position, "a stopped move moves no more");
        }
    }
}
