using System.Collections.Generic;
using GameTests.Battle;

namespace GameBattle.Benchmarks
{
    // A unit info with fixed fighting values by key.
    public class BenchUnitInfo : BaseUnitInfo
    {
        public readonly Dictionary<int, float> Values = new Dictionary<int, float>();

        public override void ApplySkills(object target)
        {
        }

        public override float GetAttribute(int id)
        {
            float value;
            return Values.TryGetValue(id, out value) ? value : 0f;
        }

        public override int GetKind()
        {
            return 0;
        }

        public override float GetAttribute10005() { return GetAttribute(10005); }
        public override float GetAttribute10004() { return GetAttribute(10004); }
        public override float GetAttribute100014() { return GetAttribute(100014); }
        public override float GetAttribute100013() { return GetAttribute(100013); }
        public override float GetAttribute100011() { return GetAttribute(100011); }
        public override float GetAttribute100012() { return GetAttribute(100012); }
    }

    public class BenchSkills : IBattleSkillManager
    {
        // The range's one selector, its sides forgotten, as the battle skill manager hands them out.
        private readonly TargetSelector m_Selector = new RangeSingleFront();

        public TargetSelector GetSelector(int selectorId)
        {
            m_Selector.ForgetSides();
            return m_Selector;
        }
        public object StartSkillAction(SkillItem skill, FightSprite caster, List<FightSprite> targets) { return null; }
        public void StopAction(object action) { }
    }

    // One battle of twelve units, six a side (a side has six places), over at
    // most 30 rounds, computed headless as the battle scene does, against the
    // same strikes as plain array arithmetic: the managed limit.
    public static class BattleSimulationBenchmarks
    {
        private const int Rounds = 30;
        // The game's battle record, running as in the game; each battle starts it afresh.
        private static BattleRecordManager s_Record;
        private static bool s_Ready;

        // A one-step strike in the record store, as the skill table loads it.
        private static void Skill(int id, float min, float max)
        {
            SkillPrototype skill = new SkillPrototype();
            skill.Id = id;
            skill.AttackRanges.Add((EnumAttackRangeType)0);
            skill.DamageTypes.Add(EnumDamageType.Physical);
            SkillValueRange range = new SkillValueRange();
            range.Min = min;
            range.Max = max;
            skill.ValueRanges.Add(range);
            skill.Times.Add(0);
            PrototypeManager.Instance.RecordsById[id] = skill;
        }

        private static void Prepare()
        {
            if (s_Ready)
                return;
            s_Ready = true;
            Skill(1, 0.9f, 1.2f);
            Skill(2, 1.8f, 2.2f);
            Skill(3, 0.5f, 0.6f);
            BattleHooks.SkillManager = new BenchSkills();
            // Registered as the running record without its start hook, whose
            // speed settings come from the preferences the bench host lacks.
            s_Record = new BattleRecordManager();
            ManagerRegistry.Instance.AddManager(s_Record);
        }

        // The strikes of the battle just computed: its hit results.
        private static int RecordedStrikes()
        {
            int strikes = 0;
            foreach (BattleRecord fight in s_Record.records)
                foreach (BattleActionRecord action in fight.actions)
                    for (int i = 0; i < action.codeEntries.Count; i++)
                        strikes += action.codeEntries.LengthOf(i);
            return strikes;
        }

        private static int Battle()
        {
            return Placed().Run(Rounds);
        }

        // A new battle in the record with its twelve units placed, not yet run.
        private static TestBattleDriver Placed()
        {
            s_Record.InitBattle();
            TestBattleDriver battle = new TestBattleDriver();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 6; i++)
                {
                    BenchUnitInfo info = new BenchUnitInfo();
                    info.side = side;
                    info.index = i;
                    info.prototype = new HeroPrototype();
                    info.prototype.SkillIds.AddRange(new[] { 1, 2, 3 });
                    info.Values[100011] = 2400f + 100f * i;
                    info.Values[100012] = 120f + 5f * i;
                    info.Values[100013] = 60f;
                    info.Values[100014] = 60f;
                    info.Values[10004] = 10f;
                    info.Values[10005] = 10f;
                    info.Values[100020] = 0.08f;
                    info.Values[100021] = 0.03f;
                    info.Values[100022] = 0.05f;
                    info.Values[100017] = 0.12f;
                    info.Values[100019] = 0.02f;
                    SpriteBattleData unit = new SpriteBattleData();
                    unit.Init(info, battle.Sides);
                    battle.Place(unit);
                }
            return battle;
        }

        // The managed bytes a round of a started battle allocates, on average
        // over the rounds of as many battles (their units built beforehand).
        public static float BytesPerRound(int count)
        {
            Prepare();
            long allocated = 0;
            int rounds = 0;
            for (int i = 0; i < count; i++)
            {
                TestBattleDriver battle = Placed();
                long before = System.GC.GetAllocatedBytesForCurrentThread();
                battle.Run(Rounds);
                allocated += System.GC.GetAllocatedBytesForCurrentThread() - before;
                rounds += battle.Rounds;
            }
            return rounds > 0 ? (float)allocated / rounds : 0f;
        }

        // Of as many started battles, how many allocate in their rounds at
        // all: an average per round hides the battle that grows a list.
        public static float AllocatingBattles(int count)
        {
            Prepare();
            int allocating = 0;
            for (int i = 0; i < count; i++)
            {
                TestBattleDriver battle = Placed();
                long before = System.GC.GetAllocatedBytesForCurrentThread();
                battle.Run(Rounds);
                if (System.GC.GetAllocatedBytesForCurrentThread() != before)
                    allocating++;
            }
            return allocating;
        }

        // Per step: one battle.
        public static float Battles(int count)
        {
            Prepare();
            int outcome = 0;
            for (int i = 0; i < count; i++)
                outcome += Battle();
            return outcome;
        }

        // Per step: one strike, in whole battles.
        public static float Strikes(int count)
        {
            Prepare();
            int outcome = 0, strikes = 0;
            while (strikes < count)
            {
                outcome += Battle();
                strikes += RecordedStrikes();
            }
            return outcome;
        }

        // The strikes alone over plain arrays: the same roll, thresholds,
        // base value, damage product and health change per strike, with no
        // property tables, records or selectors.
        private static int ArrayBattle(ref int strikes)
        {
            float[] health = new float[12], attack = new float[12];
            int[] energy = new int[12];
            for (int u = 0; u < 12; u++)
            {
                health[u] = 2400f + 100f * (u % 6);
                attack[u] = 120f + 5f * (u % 6);
                energy[u] = 2;
            }
            BattleSettings settings = BattleSettings.Instance;
            for (int round = 0; round < Rounds; round++)
            {
                for (int turn = 0; turn < 12; turn++)
                {
                    int side = 1 - turn % 2;
                    int self = side * 6 + turn / 2;
                    if (health[self] <= 0f)
                        continue;
                    int enemy = (1 - side) * 6, target = -1;
                    for (int i = 0; i < 6; i++)
                        if (health[enemy + i] > 0f)
                        {
                            target = enemy + i;
                            break;
                        }
                    if (target < 0)
                        return side;
                    bool skill = energy[self] >= 4;
                    float min = skill ? 1.8f : 0.9f, max = skill ? 2.2f : 1.2f;
                    energy[self] = skill ? 0 : energy[self];
                    int roll = NexilEngine.Random.Range(1, 100);
                    int t1, t2, t3;
                    BattleHitMath.Thresholds(settings, BattleHitMath.Percent(0.08f, 0.03f), BattleHitMath.Percent(0.05f),
                                             BattleHitMath.Percent(0.12f, 0.02f), out t1, out t2, out t3);
                    int outcome = BattleHitMath.Outcome(roll, t1, t2, t3);
                    strikes++;
                    if (outcome == BattleHitMath.Dodged)
                        continue;
                    float baseValue = (float)(NexilEngine.Random.Range((float)(min * 10.0), (float)(max * 10.0)) * 0.1);
                    double atk = attack[self];
                    float damage = (float)(atk * atk / (atk + 60.0) * baseValue * (10.0 / 10.0));
                    damage = BattleHitMath.Apply(settings, damage > 0f ? damage : 1f, outcome);
                    health[target] = (float)(health[target] - damage);
                    if (!skill)
                        energy[self] += 2;
                }
            }
            return -1;
        }

        public static float ArrayBattles(int count)
        {
            int outcome = 0, strikes = 0;
            for (int i = 0; i < count; i++)
                outcome += ArrayBattle(ref strikes);
            return outcome;
        }

        public static float ArrayStrikes(int count)
        {
            int outcome = 0, strikes = 0;
            while (strikes < count)
                outcome += ArrayBattle(ref strikes);
            return outcome;
        }

        // A skill of three steps as the tables load a real one: each step
        // with a parameter set naming its effect group.
        private static SkillPrototype s_SteppedSkill;

        private static SkillPrototype SteppedSkill()
        {
            if (s_SteppedSkill != null)
                return s_SteppedSkill;
            SkillPrototype skill = new SkillPrototype();
            for (int i = 0; i < 3; i++)
            {
                skill.AttackRanges.Add((EnumAttackRangeType)i);
                skill.DamageTypes.Add(EnumDamageType.Physical);
                SkillValueRange range = new SkillValueRange();
                range.Parse("0.9-1.2");
                skill.ValueRanges.Add(range);
                skill.ValueList.Add(2);
                skill.FloatValues.Add(30f);
                SkillParamMap set = new SkillParamMap();
                set.Parse("effect:74003" + i + ";scale:2");
                skill.ParamMaps.Add(set);
            }
            s_SteppedSkill = skill;
            return skill;
        }

        // Per step: the view of one step of the skill, the three in turn, as
        // the battle builds one for every step it plays.
        public static float SkillStepViews(int count)
        {
            SkillPrototype skill = SteppedSkill();
            float sum = 0f;
            for (int i = 0; i < count; i++)
            {
                BattleSkillStep step = SkillSteps.Step(skill, i % 3);
                sum += step.SelectorId + step.Kind + step.Range.Min + step.EffectId + step.Chance + step.Energy;
            }
            return sum;
        }

        // Baseline: the same six values of a step from plain arrays.
        public static float ArraySkillSteps(int count)
        {
            int[] selectors = { 0, 1, 2 }, kinds = { 0, 0, 0 }, effects = { 740030, 740031, 740032 };
            int[] energies = { 2, 2, 2 };
            float[] minima = { 0.9f, 0.9f, 0.9f }, chances = { 30f, 30f, 30f };
            float sum = 0f;
            for (int i = 0; i < count; i++)
            {
                int n = i % 3;
                sum += selectors[n] + kinds[n] + minima[n] + effects[n] + chances[n] + energies[n];
            }
            return sum;
        }

        // Two full sides for the selection benchmarks, made once.
        private static TestBattleDriver s_Field;

        private static TestBattleDriver Field()
        {
            if (s_Field != null)
                return s_Field;
            Prepare();
            s_Field = new TestBattleDriver();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 6; i++)
                {
                    BenchUnitInfo info = new BenchUnitInfo();
                    info.side = side;
                    info.index = i;
                    info.prototype = new HeroPrototype();
                    info.Values[100011] = 1000f + 50f * i;
                    SpriteBattleData unit = new SpriteBattleData();
                    unit.Init(info, s_Field.Sides);
                    s_Field.Place(unit);
                }
            return s_Field;
        }

        private static readonly TargetSelector[] s_Kinds =
        {
            new RangeSingleFront(), new RangeSingleBack(), new RangeAllAllies(), new RangeAllEnemies(),
            new RangeFrontRow(), new RangeBackRow(), new RangeColumn(), new RangeRandomAlly(), new RangeRandomEnemy(),
            new RangeThreeRandomAllies(), new RangeThreeRandomEnemies(), new RangeSelf(), new RangeAttacker(),
            new RangeHighestHpEnemy(), new RangeWeakestAlly(), new RangeLivingTargets(),
        };

        // Per step: one selection, the sixteen attack ranges in turn, each by
        // the range's kept selector as the battle skill manager hands them
        // out, with the defeated-side test the battle asks first.
        public static float Selections(int count)
        {
            TestBattleDriver field = Field();
            SpriteBattleData caster = field.Sides[1][4];
            int chosen = 0;
            for (int i = 0; i < count; i++)
            {
                TargetSelector selector = s_Kinds[i % s_Kinds.Length];
                selector.ForgetSides();
                if (selector.IsTargetSideDefeated(caster, field.Sides[0], field.Sides[1]))
                    continue;
                List<SpriteBattleData> list = selector.Select(caster, field.Sides[0], field.Sides[1]);
                chosen += list != null ? list.Count : 0;
            }
            return chosen;
        }

        // Baseline: as many scans of the enemy side for its first living unit
        // into a new list, the least a selection does.
        public static float ArraySelections(int count)
        {
            TestBattleDriver field = Field();
            SpriteBattleData[] enemies = field.Sides[0];
            int chosen = 0;
            for (int i = 0; i < count; i++)
            {
                List<SpriteBattleData> list = new List<SpriteBattleData>(1);
                for (int n = 0; n < enemies.Length; n++)
                    if (enemies[n] != null && !enemies[n].IsDead())
                    {
                        list.Add(enemies[n]);
                        break;
                    }
                chosen += list.Count;
            }
            return chosen;
        }
    }
}
