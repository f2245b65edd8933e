using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle's reading of a skill record from the skill table: the entry
    // of every per-step list that a step (a skill item's level) picks.
    [TestFixture]
    public class SkillStepsTests
    {
        private const int SkillId = 10079001;

        [TearDown]
        public void DropTheRecord()
        {
            PrototypeManager.Instance.RecordsById.Remove(SkillId);
        }

        private static SkillPrototype Load(string attributes)
        {
            SkillPrototype skill = RecordTables.LoadOne<SkillPrototype>(SkillId, attributes);
            Assert.IsNotNull(skill, "the record loads");
            return skill;
        }

        [Test]
        public void EveryStepReadsItsOwnEntryOfEachList()
        {
            SkillPrototype skill = Load("AttackRanges=\"2,7\" DamageTypes=\"0,2\" ValueRanges=\"0.9-1.3,0.1-0.2\" " +
                                        "Values=\"4,-3\" FloatValues=\"50,0\" Params=\"effect:740030,effect:x\" " +
                                        "Times=\"751000,751001\" NumberA=\"1\"");
            Assert.AreSame(skill, SkillSteps.Find(SkillId));
            Assert.AreEqual(2, SkillSteps.StepCount(skill));
            Assert.AreEqual(2, SkillSteps.LevelCount(skill));
            Assert.AreEqual(SkillSteps.Channelled, SkillSteps.SkillKind(skill));
            Assert.IsTrue(SkillSteps.HasChances(skill));

            object[][] expected =
            {
                // selector, kind, range, chance, energy, effect, script
                new object[] { 2, 0, 0.9f, 1.3f, 50f, 4, 740030, 751000 },
                new object[] { 7, 2, 0.1f, 0.2f, 0f, -3, 0, 751001 },
            };
            for (int i = 0; i < expected.Length; i++)
            {
                BattleSkillStep step = SkillSteps.Step(skill, i);
                object[] actual = { step.SelectorId, step.Kind, step.Range.Min, step.Range.Max, step.Chance, step.Energy,
                                    step.EffectId, SkillSteps.ScriptId(skill, i) };
                CollectionAssert.AreEqual(expected[i], actual, "step " + i);
            }
        }

        [Test]
        public void ASkillItemsLevelPicksTheScriptTheLevelTypeAndTheParameters()
        {
            Load("AttackRanges=\"2,7\" DamageTypes=\"0,3\" Values=\"0,5\" Params=\"scale:2,scale:3\" Times=\"11,12\"");
            SkillItem item = SkillItem.Create(SkillId);
            Assert.AreEqual(2, item.levelCount);
            int[] scripts = new int[2], types = new int[2], rage = new int[2];
            string[] scales = new string[2];
            for (item.levelIndex = 0; item.levelIndex < 2; item.levelIndex++)
            {
                scripts[item.levelIndex] = item.ScriptId;
                types[item.levelIndex] = StrikeAction.LevelTypeOf(item);
                rage[item.levelIndex] = StrikeAction.RageValueOf(item);
                scales[item.levelIndex] = item.ParamSet.Get("scale");
            }
            CollectionAssert.AreEqual(new[] { 11, 12 }, scripts);
            CollectionAssert.AreEqual(new[] { 0, 3 }, types);
            CollectionAssert.AreEqual(new[] { 0, 5 }, rage);
            CollectionAssert.AreEqual(new[] { "2", "3" }, scales);
        }

        // The effect id follows its parameter set whatever was read before:
        // each text as it now stands, an equal text made anew, a text that
        // names no number and a key taken away.
        [Test]
        public void AStepsEffect_FollowsItsSetAsItChanges()
        {
            SkillPrototype skill = Load("AttackRanges=\"2\" DamageTypes=\"0\" Params=\"effect:740030\"");
            SkillParamMap set = skill.ParamMaps[0];
            object[][] cases =
            {
                new object[] { null, 740030 },
                new object[] { "740031", 740031 },
                new object[] { "x", 0 },
                new object[] { new string("740031".ToCharArray()), 740031 },
                new object[] { "-5", -5 },
            };
            foreach (object[] change in cases)
            {
                if (change[0] != null)
                    set.Params[SkillSteps.EffectParam] = (string)change[0];
                for (int read = 0; read < 2; read++)
                    Assert.AreEqual(change[1], SkillSteps.Step(skill, 0).EffectId, "after " + (change[0] ?? "loading"));
            }
            set.Params.Remove(SkillSteps.EffectParam);
            Assert.AreEqual(0, SkillSteps.EffectId(skill, 0), "no effect named");
        }

        // A short or missing list answers what the step does without it: no
        // selector, no kind (only the effect applies), a zero range, no
        // chance, no energy, no effect, no script.
        [Test]
        public void AStepPastAListsEnd_ReadsTheNeutralValues()
        {
            SkillPrototype skill = Load("AttackRanges=\"1,1\" DamageTypes=\"0\"");
            Assert.IsFalse(SkillSteps.HasChances(skill));
            Assert.AreEqual(0, SkillSteps.LevelCount(skill));
            BattleSkillStep step = SkillSteps.Step(skill, 1);
            CollectionAssert.AreEqual(new object[] { 1, -1, 0f, 0f, 0f, 0, 0, -1 },
                                      new object[] { step.SelectorId, step.Kind, step.Range.Min, step.Range.Max,
                                                     step.Chance, step.Energy, step.EffectId,
                                                     SkillSteps.ScriptId(skill, 1) });
            Assert.IsNull(SkillSteps.Find(0));
            Assert.IsNull(SkillSteps.Find(SkillId + 1), "an id the store does not hold");
        }
    }
}
