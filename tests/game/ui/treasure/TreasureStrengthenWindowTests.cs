using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The treasure strengthening (type 43) from its described prefab: the
    // level rules, the materials' cost, value and preview, the attribute and
    // unlock rows, the request, the answer and the way back.
    [TestFixture]
    public class TreasureStrengthenWindowTests
    {
        private const int Charm = 11420001;
        private const int Pebble = 11420002;

        private WindowBench m_Bench;
        private TreasureWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            m_Bench.RegisterWindow(TreasureStrengthenWindow.WindowType);
            m_Bench.RegisterWindow(TreasureMaterialWindowBase.WindowType);
            m_Bench.RegisterPart(TreasureListCell.PrefabPath);
            foreach (EnumUIType type in new[] { EnumUIType.Window38, EnumUIType.Window9, EnumUIType.Window66 })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(TreasureStrengthenWindow.HighestLevelText, 100011, 100012, 100013);
            m_Bench.Requests.Catch(TreasureWindowKeys.LevelUpRequest);
            m_World.Record(Charm, 1);
            TalismanPrototype pebble = m_World.Record(Pebble, 1);
            pebble.TalismanMap[TreasureViews.MaterialValueKey] = 50;
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private TreasureStrengthenWindow Open(TreasureItemData treasure, int back, bool clear)
        {
            TreasureStrengthenWindow window =
                m_World.Open<TreasureStrengthenWindow>(TreasureStrengthenWindow.WindowType, new object[0]);
            window.Init(back, treasure, clear);
            m_Bench.Frame();
            return window;
        }

        // Level, grade: the accumulated value the level takes.
        [TestCase(1, 1, 15f)]
        [TestCase(2, 1, 45f)]
        [TestCase(3, 1, 100f)]
        [TestCase(4, 1, 190f)]
        [TestCase(5, 1, 325f)]
        [TestCase(4, 2, 380f)]
        [TestCase(0, 3, 0f)]
        public void TheRequiredValueGrowsWithTheSquaresOfTheLevel_TimesTheGrade(int level, int grade, float value)
        {
            Assert.AreEqual(value, TreasureStrengthenWindow.GetRequiredValue(level, grade));
        }

        // Grade, value, from level: the level the value reaches.
        [TestCase(1, 44f, 1, 1)]
        [TestCase(1, 45f, 1, 2)]
        [TestCase(1, 324.9f, 1, 4)]
        [TestCase(2, 380f, 1, 4)]
        [TestCase(1, 0f, 1, 0)]
        [TestCase(1, 1e15f, 3, 3)]
        public void GetLevelForValue_IsTheLastLevelTheValueReaches(int grade, float value, int from, int level)
        {
            Assert.AreEqual(level, TreasureStrengthenWindow.GetLevelForValue(grade, value, from));
        }

        // The level search halves the range; it must give what a walk up from
        // the level gives, at the table's edges and on exact required values.
        [Test]
        public void GetLevelForValue_IsWhatAWalkUpFromTheLevelFinds()
        {
            int[] grades = { -2, 0, 1, 3, 6 };
            int[] froms = { 0, 1, 2, 57, 4000, 9997, 9998, 9999, 12000 };
            int[] levels = { 0, 1, 2, 3, 100, 2500, 9990, 9998, 9999 };
            foreach (int grade in grades)
            {
                foreach (int from in froms)
                {
                    foreach (int level in levels)
                    {
                        float exact = TreasureStrengthenWindow.GetRequiredValue(level, grade);
                        float[] values = { exact, exact * 0.999f, exact * 1.001f + 1f, -1f, float.NaN };
                        foreach (float value in values)
                        {
                            Assert.AreEqual(Walk(grade, value, from), TreasureStrengthenWindow.GetLevelForValue(grade, value, from),
                                            "grade " + grade + ", value " + value.ToString(System.Globalization.CultureInfo.InvariantCulture) + ", from " + from);
                        }
                    }
                }
            }
        }

        private static int Walk(int grade, float value, int fromLevel)
        {
            for (int level = fromLevel; level < 9999; level++)
            {
                if (value < TreasureStrengthenWindow.GetRequiredValue(level, grade))
                    return level - 1;
            }
            return fromLevel;
        }

        [Test]
        public void OneMaterialWorthFifty_CostsFifteenTimesIt_AndPreviewsTheLevelItReaches()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Treasure(2, Pebble);
            m_World.Bag.materialTreasureIds.Add(2);
            TreasureStrengthenWindow window = Open(target, 38, false);

            Assert.AreEqual("750", window.costLabel.text);
            Assert.AreEqual("50", window.valueLabel.text);
            Assert.AreEqual("2", window.newLevelLabel.text);
            Assert.IsTrue(TreasureWorld.Shown(window.previewBar));
            Assert.AreEqual(window.previewBarScale.x, window.previewBar.transform.localScale.x, "50 of 45 fills the bar");
            Assert.AreEqual("icon_" + Pebble, window.slotIcons[0].spriteName);
            Assert.IsTrue(TreasureWorld.Shown(window.slotIcons[0]));
            Assert.IsFalse(TreasureWorld.Shown(window.slotIcons[1]));
            Assert.AreEqual("slot_empty", window.slotFrames[1].spriteName, "a free slot keeps the first frame's look");
        }

        [Test]
        public void WithoutMaterials_NoPreviewShows_AndThePresentLevelIsWhole()
        {
            TreasureStrengthenWindow window = Open(m_World.Treasure(1, Charm, 3, 10, 0, 0), 38, true);

            Assert.AreEqual("0", window.costLabel.text);
            Assert.IsFalse(TreasureWorld.Shown(window.previewBar));
            Assert.IsFalse(TreasureWorld.Shown(window.newLevelLabel));
            Assert.AreEqual(1f, window.levelLabel.alpha);
            Assert.AreEqual("3", window.levelLabel.text);
            Assert.AreEqual(10f / 190f, window.progressSlider.sliderValue, 1e-6f);
        }

        // The preview pulses a step a frame: the new level shows while the
        // present one is away, twenty frames each way.
        [Test]
        public void ThePreviewTakesTurnsWithThePresentLevel()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Treasure(2, Pebble);
            m_World.Bag.materialTreasureIds.Add(2);
            TreasureStrengthenWindow window = Open(target, 38, false);
            window.pulseAlpha = 0f;
            window.pulseStep = 0f;

            window.OnUpdate(0f);
            Assert.AreEqual(TreasureStrengthenWindow.PulseStep, window.pulseStep, "the step starts at 0 alpha");
            Assert.AreEqual(1f, window.levelLabel.alpha);
            for (int i = 0; i < 20; i++)
                window.OnUpdate(0f);
            Assert.AreEqual(-TreasureStrengthenWindow.PulseStep, window.pulseStep);
            Assert.AreEqual(0f, window.levelLabel.alpha);
            Assert.IsTrue(TreasureWorld.Shown(window.newLevelLabel));
            for (int i = 0; i < 20; i++)
                window.OnUpdate(0f);
            Assert.AreEqual(1f, window.levelLabel.alpha);
            Assert.IsFalse(TreasureWorld.Shown(window.newLevelLabel));
        }

        // Base, growth, level: the text of the attribute (percent below 5).
        [TestCase(0.05f, 0.01f, 4, "+9%")]
        [TestCase(3f, 0.5f, 4, "+5")]
        [TestCase(120f, 3f, 4, "+132")]
        [TestCase(0.2f, 0f, 9, "+20%")]
        public void AnAttributeGrowsWithTheLevel_AndBelowFiveShowsAsAPercentage(float baseValue, float growth, int level,
                                                                                string text)
        {
            m_World.Record(Charm, 1, TreasureWorld.FirstSlot, new float[] { 100012, baseValue }, new float[] { 100012, growth });
            TreasureStrengthenWindow window = Open(m_World.Treasure(1, Charm, level, 0, 0, 0), 38, true);

            Assert.AreEqual(new[] { "T100012" }, new[] { window.attributeNames[0].text });
            Assert.AreEqual(text, window.attributeValues[0].text);
            Assert.AreEqual(new[] { true, false, false },
                            new[] { TreasureWorld.Shown(window.attributeValues[0]), TreasureWorld.Shown(window.attributeValues[1]),
                                    TreasureWorld.Shown(window.attributeValues[2]) });
        }

        [Test]
        public void OnlyTheFirstTwoUnlocksShow_GreenOnceTheLevelIsReached()
        {
            TalismanPrototype record = m_World.Record(Charm, 1);
            record.LevelRateMaps[20] = new Dictionary<int, float> { { 100011, 0.5f } };
            record.LevelRateMaps[40] = new Dictionary<int, float> { { 100012, 30f }, { 100013, 12f } };
            record.LevelRateMaps[60] = new Dictionary<int, float> { { 100011, 2f } };
            TreasureStrengthenWindow window = Open(m_World.Treasure(1, Charm, 20, 0, 0, 0), 38, true);

            Assert.AreEqual(new[] { "T100011", "T100013" }, TreasureWorld.Texts(window.unlockNames).ToArray(),
                            "a level of two attributes shows its last");
            Assert.AreEqual(new[] { "+50%", "+12" }, TreasureWorld.Texts(window.unlockValues).ToArray());
            Assert.AreEqual(Color.green, window.unlockValues[0].color, "level 20 reached");
            Assert.AreEqual(Color.grey, window.unlockValues[1].color);
        }

        // A selected id no longer in the bag keeps its slot empty and adds nothing.
        [Test]
        public void AChosenMaterialThatIsGone_IsSkipped()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Treasure(2, Pebble);
            m_World.Bag.materialTreasureIds.AddRange(new long[] { 99, 2 });
            TreasureStrengthenWindow window = Open(target, 38, false);

            Assert.AreEqual("50", window.valueLabel.text);
            Assert.IsFalse(TreasureWorld.Shown(window.slotIcons[0]));
            Assert.IsTrue(TreasureWorld.Shown(window.slotIcons[1]));
            Assert.AreEqual(1, TestLog.CountContaining(TreasureStrengthenWindow.MissingMaterialText, TestLog.Warning));
        }

        [Test]
        public void StrengtheningSendsTheTreasureAndItsMaterials_ButNotFromLevelForty()
        {
            TreasureItemData target = m_World.Treasure(1, Charm, 39, 0, 0, 0);
            m_World.Treasure(2, Pebble);
            m_World.Bag.materialTreasureIds.Add(2);
            TreasureStrengthenWindow window = Open(target, 38, false);

            m_Bench.Click(window.strengthenButton);
            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.LevelUpRequest);
            Assert.AreEqual(1L, request.GetParam(TreasureWindowKeys.TreasureIdKey));
            CollectionAssert.AreEqual(new long[] { 2 }, (List<long>)request.GetParam(BagKeys.MaterialList));

            target.level = 40;
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.strengthenButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(TreasureWindowKeys.LevelUpRequest));
            Assert.AreEqual(new[] { "T1000768" }, m_Bench.Tips.ToArray());
        }

        [Test]
        public void AutoPickFillsTheSlotsWithTheBagsChoice()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Record(Pebble, 1).FlagB = true;
            m_World.Record(Pebble, 1).TalismanMap[TreasureViews.MaterialValueKey] = 50;
            m_World.Treasure(2, Pebble);
            m_World.Treasure(3, Pebble);
            m_World.Treasure(4, Pebble, 1, 0, 7, 0);
            TreasureStrengthenWindow window = Open(target, 38, true);

            m_Bench.Click(window.autoPickButton);

            CollectionAssert.AreEquivalent(new long[] { 2, 3 }, m_World.Bag.materialTreasureIds, "a worn one is no material");
            Assert.AreEqual("100", window.valueLabel.text);
            Assert.AreEqual("1500", window.costLabel.text);
        }

        // Return type: the window and the data the back button opens.
        [TestCase(38, EnumUIType.Window38, EnumPackTab.Treasures)]
        [TestCase(9, EnumUIType.Window9, false)]
        [TestCase(66, EnumUIType.Window66, null)]
        public void BackGoesToTheWindowItCameFrom(int back, EnumUIType opened, object first)
        {
            TreasureStrengthenWindow window = Open(m_World.Treasure(1, Charm), back, true);

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            object[] data = (object[])m_Bench.Opened(opened);
            Assert.AreEqual(first == null ? new object[0] : new[] { first }, data);
            Assert.IsFalse(m_Bench.IsOpen(TreasureStrengthenWindow.WindowType));
        }

        // The real material window: its choice comes back to the real
        // strengthening window, which keeps it.
        [Test]
        public void ASlotOpensTheMaterialWindowForTheTarget_WhoseConfirmComesBackWithTheChoice()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Treasure(2, Pebble);
            TreasureStrengthenWindow window = Open(target, 9, true);

            m_Bench.Click(window.slotButtons[2].gameObject);
            m_Bench.Frame();
            TreasureMaterialWindow materials = UIManager.Instance.GetWindow<TreasureMaterialWindow>(EnumUIType.Window46);
            Assert.AreSame(target, materials.target);
            Assert.AreEqual((int)TreasureStrengthenWindow.WindowType, materials.source);
            m_World.Bag.materialTreasureIds.Add(2);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(materials.confirmButton);
            m_Bench.Frame();

            TreasureStrengthenWindow back = UIManager.Instance.GetWindow<TreasureStrengthenWindow>(EnumUIType.Window43);
            Assert.AreEqual("50", back.valueLabel.text);
            Assert.AreEqual(38, back.returnType, "back from the materials, the window returns to the pack");
        }

        private static Dictionary<string, object> Entry(long id, int record, int level, int progress)
        {
            return new Dictionary<string, object>
            {
                { BagKeys.OwnerHeroId, 0 }, { BagKeys.Level, level }, { BagKeys.ConfigId, record },
                { BagKeys.TreasureId, id }, { BagKeys.Progress, progress }, { BagKeys.RefineLevel, 0 },
            };
        }

        // A target fed by one material of the bag, its level-up asked for and
        // answered with the treasure at level 3.
        private TreasureStrengthenWindow FedAndAnswered()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Treasure(2, Pebble);
            m_World.Bag.materialTreasureIds.Add(2);
            m_World.Effect(TreasureStrengthenWindow.MaterialEffect);
            m_World.Effect(TreasureStrengthenWindow.FinalEffect);
            TreasureStrengthenWindow window = Open(target, 38, false);
            m_Bench.Click(window.strengthenButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.LevelUpRequest),
                                    new Dictionary<string, object> { { BagKeys.Treasure, Entry(1, Charm, 3, 5) } });
            m_Bench.Frame();
            return window;
        }

        // The answer stores the fed treasure and empties the selection; the
        // materials' effects fly, the last ending in the window's own; the
        // window shows the stored treasure a little later.
        [Test]
        public void TheAnswerStoresTheTreasure_AndShowsItAfterTheEffects()
        {
            TreasureStrengthenWindow window = FedAndAnswered();

            CollectionAssert.Contains(m_Bench.Sounds, TreasureStrengthenWindow.LevelUpSound);
            Assert.IsEmpty(m_World.Bag.materialTreasureIds);
            Assert.AreEqual(3, m_World.Bag.GetTreasure(1).level);
            Assert.AreEqual("1", window.levelLabel.text, "the stored treasure waits for the effect");
            m_Bench.Wait(0.5625f);
            Assert.AreEqual("3", window.levelLabel.text);
            Assert.AreEqual("0", window.valueLabel.text);
            Assert.IsEmpty(EffectManager.Instance.runningEffects, "the materials' effects are still flying");
            m_Bench.Wait(1f);
            Assert.AreEqual(1, EffectManager.Instance.runningEffects.Count, "the last material's effect ends in the window's");
        }

        [Test]
        public void ClosedBeforeTheReload_TheWindowNeitherReloadsNorPlaysItsEffect()
        {
            TreasureStrengthenWindow window = FedAndAnswered();

            m_Bench.Close(TreasureStrengthenWindow.WindowType);
            m_Bench.Wait(1.5f);

            Assert.IsTrue(window.IsClosing);
            Assert.IsEmpty(EffectManager.Instance.runningEffects, "the last material's effect ends in nothing");
        }

        // An answer whose treasure does not read changes nothing and stops nothing.
        [Test]
        public void ABrokenAnswer_IsLoggedAndChangesNothing()
        {
            TreasureItemData target = m_World.Treasure(1, Charm);
            m_World.Treasure(2, Pebble);
            m_World.Bag.materialTreasureIds.Add(2);
            TreasureStrengthenWindow window = Open(target, 38, false);
            m_Bench.Click(window.strengthenButton);
            Dictionary<string, object> broken = Entry(1, Charm, 3, 5);
            broken[BagKeys.Level] = "three";

            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.LevelUpRequest),
                                    new Dictionary<string, object> { { BagKeys.Treasure, broken } });
            m_Bench.Frame();

            Assert.AreSame(target, m_World.Bag.GetTreasure(1));
            CollectionAssert.AreEqual(new long[] { 2 }, m_World.Bag.materialTreasureIds);
            Assert.AreEqual(1, TestLog.CountContaining(BagManager.BadAnswerText, TestLog.Error));
        }
    }
}
