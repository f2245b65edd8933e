using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The hero advance window (type 13) and the result window it opens (type
    // 152), through the window manager from their described prefabs.
    [TestFixture]
    public class HeroAdvanceWindowTests
    {
        private const int KnightBase = 10020001;
        private const int Knight = 10020002;
        private const int KnightNext = 10020003;
        private const int LastKnight = 10020004;
        private const int Advance = 10620001;
        private const int Ore = 10020101;
        private const int Gem = 10020102;
        private const int Charm = 10020103;

        private WindowBench m_Bench;
        private HeroWorld m_World;
        private BagManager m_Bag;
        private HeroAdvanceRecord m_Advance;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterWindow(HeroAdvanceWindow.WindowType);
            m_Bench.RegisterWindow(HeroUpgradeResultWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window9);
            m_Bench.RegisterRecording(EnumUIType.Window11);
            m_Bench.RegisterRecording((EnumUIType)HeroUpgradeResultWindow.TrainingWindow);
            m_Bench.Texts(HeroAdvanceWindow.MaterialsMissingText, HeroAdvanceWindow.LastStageText);
            m_World.FormattedTexts(HeroAdvanceWindow.LevelTooLowText, HeroAdvanceWindow.LeadLevelTooLowText);
            m_Bench.Requests.Catch(HeroWindowKeys.AdvanceRequest);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_Bag = m_Bench.Manager<BagManager>();
            string kind = HeroWorld.NewKindKey().ToString();
            m_World.Record(KnightBase, 3, 20, ConfigAttributes.AltKey, kind);
            m_World.Record(KnightNext, 4, 40, ConfigAttributes.AltKey, kind);
            m_World.Record(Knight, 3, 30, ConfigAttributes.AltKey, kind, ConfigAttributes.ParamS, KnightNext.ToString(),
                           HeroPrototype.AdvanceIdName, Advance.ToString());
            m_World.Record(LastKnight, 5, 50);
            m_Advance = m_Bench.Record<HeroAdvanceRecord>(Advance);
            m_Advance.Stage = 1;
            m_Advance.RequiredLevel = 10;
            Item<PropsPrototype>(Ore);
            Item<PropsPrototype>(Gem);
            Item<TalismanPrototype>(Charm);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Item<T>(int id) where T : BasePrototype, new()
        {
            T item = m_Bench.Record<T>(id);
            item.Icon = "icon_" + id;
            item.SecondIcon = "frame_" + id;
        }

        private void Costs(params int[] pairs)
        {
            m_Advance.Costs.Clear();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                m_Advance.Costs.Add(pairs[i], pairs[i + 1]);
        }

        private HeroAdvanceWindow Open(HeroItemData hero, int origin)
        {
            UIManager.Instance.OpenWindow(true, HeroAdvanceWindow.WindowType, null);
            HeroAdvanceWindow window = UIManager.Instance.GetWindow<HeroAdvanceWindow>(HeroAdvanceWindow.WindowType);
            window.SetHero(hero, origin);
            m_Bench.Frame();
            return window;
        }

        private static List<ItemSlotView> Slots(HeroAdvanceWindow window)
        {
            return new List<ItemSlotView>(window.materialPanel.GetComponentsInChildren<ItemSlotView>(true));
        }

        // ---- Drawing.

        [Test]
        public void AHeroAtItsLastAdvanceShowsOneModelAndNoMaterials()
        {
            HeroAdvanceWindow window = Open(m_World.Hero(5, LastKnight, 30, 9), 11);

            Assert.IsTrue(window.isLastStage);
            Assert.AreEqual(HeroAdvanceWindow.LastStageCostText, window.costLabel.text);
            Assert.IsFalse(window.nextStagePart.gameObject.activeSelf);
            Assert.AreEqual(0, Slots(window).Count);
            Assert.IsNotNull(window.leftModel);
            Assert.IsNull(window.rightModel);
            Assert.AreEqual(new Vector3(-80f, 75f, -1f), window.leftModel.transform.localPosition);

            m_Bench.Click(window.advanceButton.gameObject);
            Assert.AreEqual("T30135", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroWindowKeys.AdvanceRequest));
        }

        [Test]
        public void TheColumnsShowTheHeroNowAndAfterItsAdvance()
        {
            Costs(100053, 2500);
            HeroItemData hero = m_World.Hero(5, Knight, 20, 1);

            HeroAdvanceWindow window = Open(hero, 11);

            Assert.AreEqual(new[] { "G3Hero" + Knight, "G3Hero" + Knight }, HeroWorld.Texts(window.nameLabels).ToArray());
            Assert.AreEqual(new[] { "1", "2" }, HeroWorld.Texts(window.stageLabels).ToArray());
            Assert.AreEqual(new[] { "30", "40" }, HeroWorld.Texts(window.rankLabels).ToArray(), "the next form's rank");
            Assert.AreEqual(new[] { "20", "20" }, HeroWorld.Texts(window.levelLabels).ToArray());
            Assert.AreEqual(WindowText.Number((int)hero.GetValue100011(true)), window.attr100011Labels[1].text);
            Assert.AreEqual("2500", window.costLabel.text);
            Assert.AreEqual(0, Slots(window).Count, "the currency takes no slot");
            Assert.IsNotNull(window.rightModel);
            Assert.AreEqual(new Vector3(80f, 75f, -1f), window.rightModel.transform.localPosition);
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 1f), window.leftModel.transform.localScale);
        }

        [Test]
        public void MaterialSlotsSitFiftyApartWhereverTheCurrencyStands()
        {
            Costs(Ore, 3, 100053, 900, Gem, 1, Charm, 2);
            m_Bag.SetPropsCount(Ore, 5);

            HeroAdvanceWindow window = Open(m_World.Hero(5, Knight, 20, 1), 11);

            List<ItemSlotView> slots = Slots(window);
            Assert.AreEqual(3, slots.Count);
            CollectionAssert.AreEqual(new[] { -70f, -20f, 30f },
                                      slots.ConvertAll(slot => slot.transform.localPosition.x));
            Assert.AreEqual("5/3", slots[0].countLabelB.text);
            Assert.AreEqual(HeroAdvanceWindow.MissingOpening + "0/1" + HeroAdvanceWindow.MissingClosing,
                            slots[1].countLabelB.text);
            Assert.AreEqual("icon_" + Ore, slots[0].icon.spriteName);
            Assert.AreEqual("frame_" + Ore, slots[0].frame.spriteName);
            Assert.IsTrue(slots[0].countLabelB.gameObject.activeSelf);
            Assert.IsFalse(slots[0].countLabelA.gameObject.activeSelf);
            Assert.IsFalse(window.materialsEnough);
        }

        [Test]
        public void CopiesOfTheOwnKindCountTheOtherFreeHeroesOfItsFirstForm()
        {
            Costs(HeroAdvanceRecord.OwnKindKey, 2);
            HeroItemData hero = m_World.Hero(5, Knight, 20, 1);
            m_World.Hero(6, KnightBase);
            m_World.Hero(7, KnightBase);
            m_World.Hero(8, KnightBase);
            m_World.Roster(8);

            HeroAdvanceWindow window = Open(hero, 11);

            ItemSlotView slot = Slots(window)[0];
            Assert.AreEqual(KnightBase, slot.itemId);
            Assert.AreEqual("icon_" + KnightBase, slot.icon.spriteName);
            Assert.AreEqual("2/2", slot.countLabelB.text, "the hero in the lineup is not free");
            Assert.IsTrue(window.materialsEnough);
        }

        [Test]
        public void AMaterialThatBecameEnoughNoLongerBlocks()
        {
            Costs(Ore, 3);
            HeroItemData hero = m_World.Hero(5, Knight, 20, 1);
            HeroAdvanceWindow window = Open(hero, 11);
            m_Bench.Click(window.advanceButton.gameObject);
            CollectionAssert.AreEqual(new[] { "T30097" }, m_Bench.Tips);

            m_Bag.SetPropsCount(Ore, 3);
            window.SetHero(hero, 11);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.advanceButton.gameObject);

            Assert.AreEqual(1, m_Bench.Requests.Count(HeroWindowKeys.AdvanceRequest));
            Assert.AreEqual(5L, m_Bench.Requests.Last(HeroWindowKeys.AdvanceRequest).GetParam(HeroWindowKeys.HeroIdKey));
        }

        // The hero's id and level: the box that says the level is too low.
        [TestCase(5L, 9, "T30136:10")]
        [TestCase(BaseItemData.FirstLeadId, 9, "T30137:10")]
        public void TooLowALevelSaysWhichLevelTheAdvanceNeeds(long id, int level, string box)
        {
            Costs(100053, 10);
            HeroAdvanceWindow window = Open(m_World.Hero(id, Knight, level, 1), 12);

            m_Bench.Click(window.advanceButton.gameObject);

            Assert.AreEqual(box, m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroWindowKeys.AdvanceRequest));
        }

        // ---- The answer.

        [Test]
        public void TheAnswerCelebratesThenOpensTheResultWithBothHeroesAndTheirValues()
        {
            m_World.Effect(HeroAdvanceWindow.FirstEffect);
            m_World.Effect(HeroAdvanceWindow.SecondEffect);
            m_World.Effect(HeroUpgradeResultWindow.CelebrationEffect);
            Costs(100053, 10);
            HeroItemData hero = m_World.Hero(5, Knight, 20, 1);
            float hpBefore = hero.GetValue100011();
            float hpAfter = hero.GetValue100011(true);
            HeroAdvanceWindow window = Open(hero, 11);
            m_Bench.Click(window.advanceButton.gameObject);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(HeroWindowKeys.AdvanceRequest),
                                    new Dictionary<string, object> { { PlayerDataKeys.HeroEntry, HeroWorld.Entry(5, KnightNext, 20, 2) } });
            m_Bench.Frame();

            Assert.IsFalse(window.advanceButton.isEnabled);
            Assert.AreSame(hero, window.oldHero);
            Assert.AreEqual(KnightNext, window.hero.prototypeId, "the hero as the answer brings it");
            Assert.AreEqual(1, m_Bench.Sounds.FindAll(sound => sound == HeroAdvanceWindow.AdvanceSound).Count);
            Assert.AreEqual(1, window.effectHandles.Count);
            CollectionAssert.AreEqual(new object[] { EnumGuideEvent.HeroAdvanced }, m_Bench.Posted.Of(GuideNotice.Name));

            m_Bench.Wait(0.5f);
            Assert.AreEqual(2, window.effectHandles.Count, "the second effect half a second later");
            Assert.IsFalse(m_Bench.IsOpen(HeroUpgradeResultWindow.WindowType));

            m_Bench.Wait(0.5f);
            HeroUpgradeResultWindow result =
                UIManager.Instance.GetWindow<HeroUpgradeResultWindow>(HeroUpgradeResultWindow.WindowType);
            Assert.IsNotNull(result);
            Assert.AreSame(hero, result.oldHero);
            Assert.AreEqual(KnightNext, result.newHero.prototypeId);
            Assert.AreEqual(hpBefore, result.before.attr100011);
            Assert.AreEqual(hpAfter, result.after.attr100011);
            Assert.AreEqual(20f, result.after.level);
            Assert.AreEqual(11, result.originWindow);
            Assert.AreEqual(13, result.returnWindow);
            Assert.AreEqual(2, m_Bench.Sounds.FindAll(sound => sound == HeroAdvanceWindow.AdvanceSound).Count);
            Assert.IsFalse(m_Bench.IsOpen(HeroAdvanceWindow.WindowType), "the result closes the others");
            CollectionAssert.AreEqual(new[] { result.effectHandle }, EffectManager.Instance.runningEffects,
                                      "the advance window's effects stopped as it closed");
        }

        [Test]
        public void ASecondAnswerStopsTheFirstAnswersEffectsFirst()
        {
            m_World.Effect(HeroAdvanceWindow.FirstEffect);
            Costs(100053, 10);
            HeroAdvanceWindow window = Open(m_World.Hero(5, Knight, 20, 1), 11);
            Dictionary<string, object> data =
                new Dictionary<string, object> { { PlayerDataKeys.HeroEntry, HeroWorld.Entry(5, Knight, 20, 1) } };

            new Notification(HeroWindowKeys.AdvanceRequest, null, data).Post();
            int first = window.effectHandles[0];
            new Notification(HeroWindowKeys.AdvanceRequest, null, data).Post();

            Assert.AreEqual(1, window.effectHandles.Count);
            Assert.AreNotEqual(first, window.effectHandles[0]);
            CollectionAssert.DoesNotContain(EffectManager.Instance.runningEffects, first);
        }

        // ---- Back.

        [TestCase(11, EnumUIType.Window11)]
        [TestCase(12, EnumUIType.Window9)]
        public void BackReturnsToTheOpener(int origin, EnumUIType opened)
        {
            HeroAdvanceWindow window = Open(m_World.Hero(5, LastKnight), origin);

            m_Bench.Click(window.backButton2);

            Assert.IsTrue(m_Bench.IsOpen(opened));
            Assert.IsFalse(m_Bench.IsOpen(HeroAdvanceWindow.WindowType));
            if (opened == EnumUIType.Window9)
                CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(opened));
        }

        // ---- The result window.

        private HeroUpgradeResultWindow OpenResult(HeroItemData after, HeroStatSnapshot before, HeroStatSnapshot now,
                                                   int then)
        {
            HeroUpgradeResultWindow window = m_Bench.Open<HeroUpgradeResultWindow>(
                HeroUpgradeResultWindow.WindowType,
                new object[] { null, after, before, now, (EnumUIType)11, (EnumUIType)then });
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void TheResultComparesWholeValues()
        {
            HeroUpgradeResultWindow window = OpenResult(m_World.Hero(5, Knight), new HeroStatSnapshot(5f, 10.9f, 100f, 7f, 7f),
                                                        new HeroStatSnapshot(6f, 12.2f, 100.7f, 9f, 7.5f), 13);

            Assert.AreEqual(new[] { "5", "6" }, HeroWorld.Texts(window.levelLabels).ToArray());
            Assert.AreEqual("10", window.attr100011Labels[0].text);
            Assert.AreEqual("12" + HeroUpgradeResultWindow.GainOpening + "2" + HeroUpgradeResultWindow.GainClosing,
                            window.attr100011Labels[1].text);
            Assert.AreEqual("100 (+0)", window.attr100012Labels[1].text);
            Assert.AreEqual("9 (+2)", window.attr100013Labels[1].text);
            Assert.AreEqual("7 (+0)", window.attr100014Labels[1].text);
        }

        [Test]
        public void AfterAnAdvanceTheResultNamesWhatItUnlocks_AfterTrainingItHidesTheLine()
        {
            m_Bench.Manager<FeatureManager513>();
            m_Bench.Record<UnlockEntryPrototype>(10020201).Name = "Guard";
            m_Bench.Record<UnlockEntryPrototype>(10020202).Name = "Charge";
            m_World.Record(10020005, 3, 1, ConfigAttributes.MapJ, "10020201=1,10020202=2");
            HeroItemData advanced = m_World.Hero(5, 10020005, 10, 2);
            HeroStatSnapshot values = new HeroStatSnapshot(1f, 1f, 1f, 1f, 1f);

            HeroUpgradeResultWindow window = OpenResult(advanced, values, values, 13);
            Assert.AreEqual("Charge", window.unlockNameLabel.text);
            Assert.IsTrue(window.unlockCaption.gameObject.activeSelf);

            m_Bench.Close(HeroUpgradeResultWindow.WindowType);
            window = OpenResult(advanced, values, values, 63);
            Assert.IsFalse(window.unlockNameLabel.gameObject.activeSelf);
            Assert.IsFalse(window.unlockCaption.gameObject.activeSelf);
        }

        [Test]
        public void ConfirmingGoesBackToTheAdvanceOfTheNewHero_Once()
        {
            HeroItemData advanced = m_World.Hero(5, LastKnight);
            HeroStatSnapshot values = new HeroStatSnapshot(1f, 1f, 1f, 1f, 1f);
            HeroUpgradeResultWindow window = OpenResult(advanced, values, values, 13);

            m_Bench.Click(window.confirmButton.gameObject);

            Assert.IsFalse(window.confirmButton.isEnabled);
            HeroAdvanceWindow advance = UIManager.Instance.GetWindow<HeroAdvanceWindow>(HeroAdvanceWindow.WindowType);
            Assert.AreSame(advanced, advance.hero);
            Assert.AreEqual(11, advance.originWindow);
        }

        [Test]
        public void ASecondConfirmTapDoesNothing()
        {
            HeroStatSnapshot values = new HeroStatSnapshot(1f, 1f, 1f, 1f, 1f);
            HeroUpgradeResultWindow window = OpenResult(m_World.Hero(5, LastKnight), values, values, 63);

            m_Bench.Click(window.confirmButton.gameObject);
            RecordingWindow training = UIManager.Instance.GetWindow<RecordingWindow>((EnumUIType)63);
            // Before the closed window goes at the frame's end, past the click throttle.
            window.OnConfirmClicked(null, null, null, null);

            Assert.IsNotNull(training);
            Assert.AreSame(training, UIManager.Instance.GetWindow<RecordingWindow>((EnumUIType)63),
                           "the training window is not opened anew");
        }

        [Test]
        public void TheLeadHerosTrainingOpensTheResultTowardsItsTrainingWindow()
        {
            LeadHeroTrainingManager training = m_Bench.Manager<LeadHeroTrainingManager>();
            m_World.Hero(BaseItemData.FirstLeadId, LastKnight, 10, 0);
            m_World.Heroes.leadHeroId = BaseItemData.FirstLeadId;

            training.ApplyTrainResult(new Dictionary<string, object>
            {
                { TrainingKeys.StateKey, new Dictionary<string, object> { { TrainingKeys.Step, "72" } } },
                { TrainingKeys.HeroKey, HeroWorld.Entry(BaseItemData.FirstLeadId, LastKnight, 11, 0) },
            });
            m_Bench.Frame();

            HeroUpgradeResultWindow result =
                UIManager.Instance.GetWindow<HeroUpgradeResultWindow>(HeroUpgradeResultWindow.WindowType);
            Assert.AreEqual(HeroUpgradeResultWindow.TrainingWindow, result.returnWindow);
            Assert.AreEqual(-1, result.originWindow);
            Assert.AreEqual(new[] { "10", "11" }, HeroWorld.Texts(result.levelLabels).ToArray());
            Assert.IsFalse(result.unlockNameLabel.gameObject.activeSelf);

            m_Bench.Click(result.confirmButton.gameObject);
            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)HeroUpgradeResultWindow.TrainingWindow));
        }

        [Test]
        public void WithoutArgumentsTheResultStaysUnfilledAndKeepsItsState()
        {
            HeroUpgradeResultWindow window = m_Bench.Open<HeroUpgradeResultWindow>(HeroUpgradeResultWindow.WindowType,
                                                                                  new object[0]);
            window.SetState(BaseWindow.Shown);

            window.SetShown(new object[0]);

            Assert.AreEqual(BaseWindow.Shown, window.State);
            Assert.IsNull(window.after);
            Assert.AreEqual(-1, window.returnWindow);
            Assert.AreEqual(string.Empty, window.levelLabels[1].text);
        }

        [Test]
        public void TheCelebrationRunsWhileTheResultIsOpen()
        {
            m_World.Effect(HeroUpgradeResultWindow.CelebrationEffect);
            HeroStatSnapshot values = new HeroStatSnapshot(1f, 1f, 1f, 1f, 1f);
            HeroUpgradeResultWindow window = OpenResult(m_World.Hero(5, LastKnight), values, values, 13);
            Assert.Greater(window.effectHandle, 0);
            CollectionAssert.Contains(EffectManager.Instance.runningEffects, window.effectHandle);

            m_Bench.Close(HeroUpgradeResultWindow.WindowType);
            m_Bench.Frame();

            Assert.IsEmpty(EffectManager.Instance.runningEffects);
        }
    }
}
