using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Scenes
{
    [TestFixture]
    public class BaseSpriteTests
    {
        private List<string> m_Events;

        [SetUp]
        public void ClearTheLog()
        {
            m_Events = new List<string>();
            TestLog.Clear();
        }

        private JournalSprite Started(int id)
        {
            JournalSprite sprite = new JournalSprite(id);
            sprite.StateChanged += delegate(BaseSprite s, EnumObjectState now, EnumObjectState old)
            {
                m_Events.Add("state " + old + ">" + now + " reads " + s.State);
            };
            sprite.SpriteNotify += delegate(BaseSprite s, EnumSpriteNotifyType type, object data)
            {
                m_Events.Add("notify " + (int)type);
            };
            sprite.PropertyChanged += delegate(BaseSprite s, int key, object oldValue, object newValue)
            {
                m_Events.Add("changed " + key + " " + oldValue + ">" + newValue);
            };
            sprite.Start();
            return sprite;
        }

        [Test]
        public void Start_RaisesNoStateChange_AndReleaseRaisesExactlyOne()
        {
            JournalSprite sprite = Started(1);
            Assert.AreEqual(EnumObjectState.Started, sprite.State);
            Assert.IsEmpty(m_Events);
            Assert.AreEqual(Enum136.Initial, sprite.GetProperty(BaseSprite.KindKey).Value);
            Assert.AreEqual(string.Empty, sprite.GetProperty(BaseSprite.NameKey).Value);
            Assert.IsNotNull(sprite.StateMachine);

            sprite.Release();

            CollectionAssert.AreEqual(new[] { "state Started>Released reads Started" }, m_Events);
            Assert.AreEqual(EnumObjectState.Released, sprite.State);
            CollectionAssert.AreEqual(new[] { "start", "release" }, sprite.journal);
            Assert.IsNull(sprite.GetProperty(BaseSprite.KindKey));
        }

        [Test]
        public void Release_DeactivatesAndDestroysTheGameObject()
        {
            JournalSprite sprite = Started(1);
            GameObject model = new GameObject("Model");
            model.layer = 5;
            sprite.SetGameObject(model);
            Assert.AreSame(model.transform, sprite.Transform);
            Assert.AreEqual(5, sprite.Layer);

            sprite.Release();

            Assert.IsNull(sprite.GameObject);
            Assert.IsFalse(model.activeSelf);
            Object.DestroyImmediate(model);
        }

        [Test]
        public void GetProperty_IsSilentWithoutATable_AndLogsAMissingKey()
        {
            using (new MainBehaviourScope(true))
            {
                TestLog.Clear();
                JournalSprite sprite = new JournalSprite(1);
                Assert.IsNull(sprite.GetProperty(7));
                Assert.AreEqual(0, TestLog.Count());

                sprite.AddProperty(8, 1);
                Assert.IsNull(sprite.GetProperty(7));
                Assert.AreEqual(1, TestLog.CountContaining(BaseSprite.MissingPropertyPrefix + "7", TestLog.Error));
            }
        }

        [Test]
        public void PropertyItems_NotifyByIdentity_AndASecondItemOfAKeyReplacesTheFirst()
        {
            JournalSprite sprite = Started(1);
            PropertyItem first = new PropertyItem(9, "a");
            PropertyItem second = new PropertyItem(9, "b");
            sprite.AddProperty(first);
            sprite.AddProperty(second);
            Assert.AreSame(second, sprite.GetProperty(9));
            Assert.AreSame(sprite, second.Owner);

            object value = second.Value;
            second.SetValue(value);
            Assert.IsEmpty(m_Events);

            // An equal but distinct value notifies once, with the old and new values.
            second.SetValue(new string('b', 1));
            second.SetValueSilently("c");
            CollectionAssert.AreEqual(new[] { "changed 9 b>b" }, m_Events);
            Assert.AreEqual("c", second.Value);
            CollectionAssert.AreEqual(new[] { "start", "property 9" }, sprite.journal);
        }

        [Test]
        public void Position_NotifiesOnlyAChange()
        {
            JournalSprite sprite = Started(1);
            sprite.Position = Vector3.zero;
            Assert.IsEmpty(m_Events);

            sprite.Position = new Vector3(1, 2, 3);
            Assert.AreEqual(1, m_Events.Count);
            StringAssert.StartsWith("changed " + BaseSprite.PositionKey, m_Events[0]);
            Assert.AreEqual(new Vector3(1, 2, 3), sprite.Position);
        }

        [Test]
        public void ActionQueue_StartsEachActionOnTheUpdateAfterThePreviousOneFinished()
        {
            JournalSprite sprite = Started(1);
            CountingSpriteAction first = new CountingSpriteAction();
            CountingSpriteAction second = new CountingSpriteAction();
            sprite.AddAction(first);
            sprite.AddAction(second);
            Assert.AreSame(sprite, first.Owner);

            sprite.UpdateActions(0.1f);
            Assert.AreEqual(EnumActionState.Running, first.State);
            Assert.AreEqual(0, first.updates);
            sprite.UpdateActions(0.1f);
            Assert.AreEqual(1, first.updates);

            // Finished reports twice; the queue moves on once.
            first.Finish();
            CollectionAssert.AreEqual(new[] { "notify 1" }, m_Events);
            Assert.AreSame(second, sprite.CurrentAction());
            Assert.AreEqual(EnumActionState.Ready, second.State);

            sprite.UpdateActions(0.1f);
            Assert.AreEqual(EnumActionState.Running, second.State);
            Assert.AreEqual(1, first.updates);
        }

        [Test]
        public void AFinishedActionBehindTheHead_LeavesTheQueueAsItIs()
        {
            JournalSprite sprite = Started(1);
            CountingSpriteAction head = new CountingSpriteAction();
            CountingSpriteAction behind = new CountingSpriteAction();
            sprite.AddAction(head);
            sprite.AddAction(behind);

            behind.Finish();

            Assert.IsEmpty(m_Events);
            Assert.AreSame(head, sprite.CurrentAction());
            sprite.ClearActions();
            Assert.IsNull(sprite.CurrentAction());
            Assert.AreEqual(1, head.stops);
            Assert.AreEqual(1, behind.stops);
        }

        [Test]
        public void Effects_OfAnAttachedTypeReplaceTheOld_AndBlockedTypesAreRefused()
        {
            List<string> journal = new List<string>();
            JournalSprite sprite = Started(1);
            sprite.BlockedEffectTypes.Add(3);
            sprite.AddEffect(new JournalEffect("old", 1, 2, journal));
            sprite.AddEffect(new JournalEffect("new", 1, 2, journal));
            sprite.AddEffect(new JournalEffect("blocked", 3, 2, journal));

            CollectionAssert.AreEqual(new[] { "attach old", "release old", "attach new" }, journal);
            Assert.AreEqual(1, sprite.Effects.Count);
        }

        [Test]
        public void TickEffects_RemovesEveryEffectThatRanOut()
        {
            List<string> journal = new List<string>();
            JournalSprite sprite = Started(1);
            sprite.AddEffect(new JournalEffect("a", 1, 1, journal));
            sprite.AddEffect(new JournalEffect("b", 2, 1, journal));
            sprite.AddEffect(new JournalEffect("c", 3, 2, journal));
            journal.Clear();

            sprite.TickEffects();

            CollectionAssert.AreEqual(new[] { "release a", "release b" }, journal);
            Assert.AreEqual(1, sprite.Effects.Count);
            Assert.AreEqual(3, sprite.Effects[0].TypeId);
        }
    
        [TestCase("attack", "attack 0.05 2 3 True", 0)]
        [TestCase("missing", BaseSprite.DefaultClip + " 0.05 2 1 True", 1)]
        public void PlayAnimation_FallsBackToTheDefaultClipWithAWarning(string clip, string played, int warnings)
        {
            JournalAnimation animation = new JournalAnimation("attack", BaseSprite.DefaultClip);
            using (new MainBehaviourScope(true))
            {
                SpriteHooks.FindAnimation = delegate { return animation; };
                GameObject model = new GameObject("Model");
                try
                {
                    JournalSprite sprite = Started(1);
                    sprite.SetGameObject(model);
                    TestLog.Clear();

                    sprite.PlayAnimation(clip, 2f, 3, true);

                    CollectionAssert.AreEqual(new[] { played }, animation.journal);
                    Assert.AreEqual(warnings, TestLog.CountContaining("Model" + BaseSprite.MissingClipText + clip,
                                                                      TestLog.Warning));
                }
                finally
                {
                    SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
                    Object.DestroyImmediate(model);
                }
            }
        }

        [Test]
        public void AFinishedClip_IsAnnounced_AndANewModelDropsTheOldComponent()
        {
            JournalAnimation first = new JournalAnimation(BaseSprite.DefaultClip);
            JournalAnimation second = new JournalAnimation();
            Queue<JournalAnimation> components = new Queue<JournalAnimation>(new[] { first, second });
            SpriteHooks.FindAnimation = delegate { return components.Dequeue(); };
            GameObject oldModel = new GameObject("Old");
            GameObject newModel = new GameObject("New");
            try
            {
                JournalSprite sprite = Started(1);
                sprite.SetGameObject(oldModel);
                first.Finish("attack");
                CollectionAssert.AreEqual(new[] { "notify 2" }, m_Events);

                sprite.SetGameObject(newModel);
                Assert.IsFalse(first.HasListeners);
                Assert.IsTrue(second.HasListeners);
                Assert.AreSame(second, sprite.Animation);

                // Without the default clip nothing plays.
                sprite.PlayAnimation("missing", 1f, 1, false);
                Assert.IsEmpty(second.journal);
            }
            finally
            {
                SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
                Object.DestroyImmediate(oldModel);
                Object.DestroyImmediate(newModel);
            }
        }
    }
}
