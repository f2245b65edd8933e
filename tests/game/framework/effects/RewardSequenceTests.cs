using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Effects
{
    // An effect object that writes down that it was made.
    public class MadeEffect : MonoBehaviour
    {
        public static readonly List<string> Made = new List<string>();

        private void Awake()
        {
            Made.Add(name.Replace("(Clone)", ""));
        }
    }

    // A banner's copy writes down the text it shows once it starts.
    public class ShownBanner : MonoBehaviour
    {
        public static readonly List<string> Shown = new List<string>();

        private void Start()
        {
            Shown.Add(GetComponent<UIFontSpriteEffect>().label.text);
        }
    }

    // The reward window as the sequence sees it: it is handed each reward.
    public class RewardWindowStandIn : BaseWindow, IRewardItemView
    {
        public readonly List<int> shown = new List<int>();

        public override EnumUIType GetUIType()
        {
            return RewardSequence.RewardWindowType;
        }

        public void ShowRewardItem(int item)
        {
            shown.Add(item);
        }
    }

    [TestFixture]
    public class RewardSequenceTests
    {
        private WindowBench m_Bench;
        private RewardSequence m_Sequence;
        private GameObject m_Anchor;
        private int m_Finished;

        [SetUp]
        public void Begin()
        {
            m_Bench = new WindowBench();
            MadeEffect.Made.Clear();
            ShownBanner.Shown.Clear();
            m_Finished = 0;
            Effect(RewardSequence.IntroEffect, "Effects/Intro");
            Effect(RewardSequence.ItemEffect, "Effects/Item");
            UIFontSpriteEffect banner = m_Bench.Build.Root<UIFontSpriteEffect>("Banner");
            banner.label = m_Bench.Build.Label(banner.gameObject, "Label", 0f, 0f);
            banner.sprite = banner.gameObject.AddComponent<UISpriteWidget>();
            banner.root = banner.transform;
            banner.gameObject.AddComponent<ShownBanner>();
            m_Bench.Register(FontSpriteEffectManager.BannerPath, banner.gameObject);
            m_Anchor = m_Bench.Build.Root("Anchor");
            m_Anchor.transform.parent = null;
            m_Sequence = m_Anchor.AddComponent<RewardSequence>();
        }

        [TearDown]
        public void End()
        {
            m_Sequence.Stop();
            EffectManager.Instance.StopAll();
            DestroyNow(m_Anchor);
            m_Bench.Dispose();
        }

        private static void DestroyNow(GameObject target)
        {
            if (target != null)
                NexilEngine.Object.DestroyImmediate(target);
        }

        private void Effect(int id, string prefab)
        {
            PlacementPrototype record = m_Bench.Record<PlacementPrototype>(id);
            record.ObjectName = prefab;
            record.PlacementFactor = 100f;
            MadeEffect template = m_Bench.Build.Root<MadeEffect>(prefab.Substring(prefab.IndexOf('/') + 1));
            m_Bench.Register(prefab, template.gameObject);
        }

        private Action Finished
        {
            get { return delegate { m_Finished++; }; }
        }

        [Test]
        public void AnyModeButTheList_PlaysTheIntroThenTheItemEffect_ThenFinishes()
        {
            m_Sequence.Play(m_Anchor, 2, new List<int> { 5, 6 }, Finished);
            m_Bench.Wait(0.1f);
            Assert.AreEqual(new[] { "Intro" }, MadeEffect.Made.ToArray());
            Assert.AreEqual(0, m_Finished);
            m_Bench.Wait(0.75f);
            Assert.AreEqual(new[] { "Intro", "Item" }, MadeEffect.Made.ToArray());
            Assert.AreEqual(new[] { RewardSequence.IntroSound, RewardSequence.ItemSound }, m_Bench.Sounds.ToArray());
            Assert.AreEqual(1, m_Finished);
            Assert.IsEmpty(ShownBanner.Shown, "no reward is shown");
        }

        [Test]
        public void TheListModeWithoutItems_DoesNothingAtAll()
        {
            m_Sequence.Play(m_Anchor, RewardSequence.ListMode, new List<int>(), Finished);
            m_Bench.Wait(1f);
            Assert.IsEmpty(MadeEffect.Made);
            Assert.IsEmpty(m_Bench.Sounds);
            Assert.AreEqual(0, m_Finished);
        }

        [Test]
        public void TheListMode_ShowsEachReward_ItsOwnEffectOrABanner_OnTheRewardWindow()
        {
            RewardWindowStandIn template = m_Bench.Build.Window<RewardWindowStandIn>("Reward");
            m_Bench.Register(UIManager.Instance.GetWindowPath(RewardSequence.RewardWindowType), template.gameObject);
            RewardWindowStandIn window = m_Bench.Open<RewardWindowStandIn>(RewardSequence.RewardWindowType, null);
            m_Bench.Frame();

            m_Sequence.Play(m_Anchor, RewardSequence.ListMode,
                            new List<int> { RewardSequence.KindWithEffect, 57 }, Finished);
            m_Bench.Wait(3f);

            Assert.AreEqual(new[] { RewardSequence.KindWithEffect, 57 }, window.shown.ToArray());
            Assert.AreEqual(new[] { "Intro", "Item", "Intro" }, MadeEffect.Made.ToArray());
            Assert.AreEqual(new[] { "57" }, ShownBanner.Shown.ToArray());
            Assert.AreEqual(new[]
            {
                RewardSequence.IntroSound, RewardSequence.ItemSound, RewardSequence.IntroSound,
                RewardSequence.ItemSound
            }, m_Bench.Sounds.ToArray());
            Assert.AreEqual(1, m_Finished);
            Assert.IsNull(FontSpriteEffectManager.Instance.GetBanner(FontSpriteEffectEnum.Slot0), "the banner goes");
        }

        [Test]
        public void Stop_EndsTheSequence_AndItsNextStepNeitherContinuesNorFinishes()
        {
            m_Sequence.Play(m_Anchor, 2, null, Finished);
            m_Bench.Wait(0.1f);
            m_Sequence.Stop();
            Assert.IsEmpty(m_Sequence.ownEffects);
            Assert.IsEmpty(EffectManager.Instance.runningEffects, "its effect was stopped");
            m_Bench.Wait(1f);
            Assert.AreEqual(new[] { "Intro" }, MadeEffect.Made.ToArray());

            m_Sequence.Next();
            Assert.AreEqual(0, m_Finished);
            Assert.AreEqual(new[] { RewardSequence.IntroSound }, m_Bench.Sounds.ToArray());
        }
    }
}
