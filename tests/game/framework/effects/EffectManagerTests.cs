using System;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Effects
{
    [TestFixture]
    public class EffectManagerTests
    {
        private const int Sparkle = 109431;
        private WindowBench m_Bench;

        [SetUp]
        public void Begin()
        {
            m_Bench = new WindowBench();
            Effect(EffectManager.TouchEffectId, "Effects/Tap", 0f, 0);
            PlacementPrototype sparkle = Effect(Sparkle, "Effects/Sparkle", 300f, 6);
            sparkle.PlacementSwitch = true;
            sparkle.PositionA = new Vector3(1f, 2f, 3f);
            sparkle.PositionB = new Vector3(0f, 0f, 45f);
        }

        [TearDown]
        public void End()
        {
            EffectManager.Instance.StopAll();
            m_Bench.Dispose();
        }

        private PlacementPrototype Effect(int id, string prefab, float lifetime, int queueOffset)
        {
            PlacementPrototype record = m_Bench.Record<PlacementPrototype>(id);
            record.ObjectName = prefab;
            record.PlacementFactor = lifetime;
            record.PlacementParam = queueOffset;
            m_Bench.Register(prefab, m_Bench.Build.Root(prefab.Substring(prefab.IndexOf('/') + 1)));
            return record;
        }

        private static UIEffectAI Runner(int handle)
        {
            return (UIEffectAI)EffectSpawner.Instance.GetRunner(handle);
        }

        [Test]
        public void PlayEffect_FillsTheParametersFromTheRecord_AndKeepsTheHandle()
        {
            int finished = 0;
            int handle = EffectManager.Instance.PlayEffect(Sparkle, (Action)delegate { finished++; });

            UIEffectAI runner = Runner(handle);
            Assert.AreEqual(new[] { handle }, EffectManager.Instance.runningEffects.ToArray());
            Assert.AreEqual(100001, handle);
            Assert.IsTrue(runner.effectParams.keepOnFinish);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), runner.transform.localPosition);
            Assert.AreEqual(new Vector3(0f, 0f, 45f), runner.effectParams.rotationOffset);
            Assert.AreEqual(300f, runner.lifetime);
            Assert.AreEqual(6, runner.renderQueueOffset);
            m_Bench.Wait(0.5f);
            Assert.AreEqual(1, finished, "the value is the effect's completion callback");
        }

        [Test]
        public void PlayEffectOfTheTapEffect_PlaysItUnderTheFinger_AndRecordsNothing()
        {
            Assert.AreEqual(0, EffectManager.Instance.PlayEffect(EffectManager.TouchEffectId, null));
            Assert.IsEmpty(EffectManager.Instance.runningEffects);
            Assert.IsNotNull(EffectSpawner.Instance.GetRunner(100001) as TouchUIEffectAI);
        }

        [Test]
        public void TheOtherPlayOperations_PlaceTheEffectAsTheyAreAsked()
        {
            GameObject target = m_Bench.Build.Root("Target");
            int attached = EffectManager.Instance.PlayEffectOn(Sparkle, target, null);
            int offset = EffectManager.Instance.PlayEffectWithOffset(Sparkle, null, 7f, 8f, 9f);
            int flying = EffectManager.Instance.PlayEffectAt(Sparkle, null, 1f, 1f, 0f, 40f, 50f, 0f);

            Assert.AreSame(target.transform, Runner(attached).transform.parent);
            Assert.AreEqual(new Vector3(7f, 8f, 9f), Runner(offset).transform.localPosition);
            FlyingUIEffectAI flyer = (FlyingUIEffectAI)Runner(flying);
            Assert.AreEqual(new Vector3(40f, 50f, 0f), flyer.targetPosition);
            Assert.AreEqual(new Vector3(1f, 1f, 0f), flyer.transform.localPosition);
            Assert.AreEqual(new[] { attached, offset }, EffectManager.Instance.runningEffects.ToArray(),
                            "a flying effect ends by itself and is not kept");
            EffectManager.Instance.StopAll();
            Assert.IsTrue(Runner(attached) == null && Runner(offset) == null);
            Assert.IsNotNull(Runner(flying));
            EffectSpawner.Instance.StopEffect(flying);
        }

        [Test]
        public void StopAllTwice_StopsEachHandleOnce_AndStopEffectOfAnUnknownHandleChangesNothing()
        {
            int first = EffectManager.Instance.PlayEffect(Sparkle, null);
            int second = EffectManager.Instance.PlayEffect(Sparkle, null);
            int notKept = EffectSpawner.Instance.PlayUIEffect("Effects/Sparkle", new EffectParams(), -1f, 0);

            EffectManager.Instance.StopEffect(notKept);
            Assert.IsNotNull(Runner(notKept));
            EffectManager.Instance.StopEffect(first);
            Assert.IsNull(Runner(first));
            Assert.AreEqual(new[] { second }, EffectManager.Instance.runningEffects.ToArray());
            EffectManager.Instance.StopAll();
            Assert.IsNull(Runner(second));
            Assert.IsEmpty(EffectManager.Instance.runningEffects);

            EffectParams reused = new EffectParams();
            reused.id = second;
            EffectSpawner.Instance.PlayUIEffect("Effects/Sparkle", reused, -1f, 0);
            EffectManager.Instance.StopAll();
            Assert.IsNotNull(Runner(second), "a second StopAll stops nothing it stopped before");
            EffectSpawner.Instance.StopEffect(second);
            EffectSpawner.Instance.StopEffect(notKept);
        }

        [Test]
        public void PlayTouchEffect_NeedsTheTapRecord_AndLivesOnlyAMoment()
        {
            EffectManager.Instance.PlayTouchEffect();
            TouchUIEffectAI tap = EffectSpawner.Instance.GetRunner(100001) as TouchUIEffectAI;
            Assert.IsNotNull(tap);
            Assert.AreEqual(EffectManager.TouchEffectLifetime, tap.lifetime);
            Assert.AreEqual(0, tap.renderQueueOffset);
            Assert.IsFalse(tap.effectParams.keepOnFinish);

            PrototypeManager.Instance.RecordsById.Remove(EffectManager.TouchEffectId);
            EffectManager.Instance.PlayTouchEffect();
            Assert.AreEqual(1, EffectSpawner.Instance.RegisteredCount);
        }

        [Test]
        public void AnIdWithoutARecord_PlaysNothing_AndAnswersZero()
        {
            Assert.AreEqual(0, EffectManager.Instance.PlayEffect(4242, null));
            Assert.AreEqual(0, EffectManager.Instance.PlayEffectOn(4242, null, null));
            Assert.AreEqual(0, EffectManager.Instance.PlayEffectWithOffset(4242, null, 0f, 0f, 0f));
            Assert.AreEqual(0, EffectManager.Instance.PlayEffectAt(4242, null, 0f, 0f, 0f, 0f, 0f, 0f));
            Assert.IsEmpty(EffectManager.Instance.runningEffects);
            Assert.AreEqual(0, EffectSpawner.Instance.RegisteredCount);
        }
    }
}
