using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Xml;
using NexilEngine;

namespace GameTests.Battle
{
    // Records put into the store for one test, taken out again on Dispose.
    internal sealed class StoreRecords : System.IDisposable
    {
        private readonly List<int> m_Ids = new List<int>();

        public void Add(BasePrototype record)
        {
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            m_Ids.Add(record.Id);
        }

        public static XmlElement Node(string xml)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml(xml);
            return document.DocumentElement;
        }

        public void Dispose()
        {
            foreach (int id in m_Ids)
                PrototypeManager.Instance.RecordsById.Remove(id);
            m_Ids.Clear();
        }
    }

    // A model's clips: lengths by name, with the speed and wrap mode the
    // animator sets, and what was played.
    internal class FakeClipPlayer : IClipPlayer
    {
        public readonly Dictionary<string, float> Lengths = new Dictionary<string, float>();
        public readonly Dictionary<string, float> Speeds = new Dictionary<string, float>();
        public readonly Dictionary<string, int> WrapModes = new Dictionary<string, int>();
        public readonly List<string> Played = new List<string>();
        public int Stops;

        public FakeClipPlayer With(string clip, float length)
        {
            Lengths[clip] = length;
            Speeds[clip] = 1f;
            return this;
        }

        public bool HasState(string clip)
        {
            return clip != null && Lengths.ContainsKey(clip);
        }

        public float GetLength(string clip)
        {
            return Lengths[clip];
        }

        public float GetSpeed(string clip)
        {
            return Speeds[clip];
        }

        public void SetSpeed(string clip, float speed)
        {
            Speeds[clip] = speed;
        }

        public void SetWrapMode(string clip, int wrapMode)
        {
            WrapModes[clip] = wrapMode;
        }

        public void Play(string clip)
        {
            Played.Add(clip);
        }

        public void CrossFade(string clip, float fadeLength)
        {
            Played.Add("~" + clip);
        }

        public void StopAll()
        {
            Stops++;
        }
    }

    // A unit info whose values are a table: every getter reads its key.
    internal class TableUnitInfo : BaseUnitInfo
    {
        public readonly Dictionary<int, float> Values = new Dictionary<int, float>();
        // The unit effects the unit takes for itself when it is built.
        public readonly List<UnitEffect> Effects = new List<UnitEffect>();
        public int Kind;

        public TableUnitInfo Set(int key, float value)
        {
            Values[key] = value;
            return this;
        }

        private float Read(int key)
        {
            float value;
            return Values.TryGetValue(key, out value) ? value : 0f;
        }

        public override void ApplySkills(object target)
        {
            IEffectReceiver receiver = target as IEffectReceiver;
            if (receiver != null)
                foreach (UnitEffect effect in Effects)
                    receiver.ApplyEffect(effect);
        }

        public override void ApplySkillEffects(object target)
        {
        }

        public override float GetAttribute(int id)
        {
            return Read(id);
        }

        public override int GetKind()
        {
            return Kind;
        }

        public override float GetAttribute10005()
        {
            return Read(10005);
        }

        public override float GetAttribute10004()
        {
            return Read(10004);
        }

        public override float GetAttribute100014()
        {
            return Read(100014);
        }

        public override float GetAttribute100013()
        {
            return Read(100013);
        }

        public override float GetAttribute100011()
        {
            return Read(100011);
        }

        public override float GetAttribute100012()
        {
            return Read(100012);
        }
    }

    // Chooses the living units of a side: the other side's by default.
    internal class SideSelector : TargetSelector
    {
        public int TargetSide = -1;
        public bool FirstOnly;
        public bool LastOnly;
        // An empty entry after every unit chosen, as a selector of places may give.
        public bool WithGaps;

        public override List<SpriteBattleData> Select(SpriteBattleData unit, SpriteBattleData[] side0,
                                                      SpriteBattleData[] side1)
        {
            int side = TargetSide >= 0 ? TargetSide : 1 - unit.side;
            SpriteBattleData[] units = side == 0 ? side0 : side1;
            List<SpriteBattleData> chosen = new List<SpriteBattleData>();
            for (int i = 0; i < units.Length; i++)
            {
                if (units[i] == null || units[i].IsDead())
                    continue;
                chosen.Add(units[i]);
                if (FirstOnly)
                    break;
            }
            if (LastOnly && chosen.Count > 1)
                chosen.RemoveRange(0, chosen.Count - 1);
            if (WithGaps)
                for (int i = chosen.Count; i > 0; i--)
                    chosen.Insert(i, null);
            return chosen;
        }
    }

    // The lists of a recorded action as text, one list at a time: ints joined
    // by ',', the groups of a nested list by '/', floats in their round-trip
    // form, flags as 1 and 0.
    internal static class RecordText
    {
        public static string Ints(List<int> values)
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; values != null && i < values.Count; i++)
            {
                if (i > 0)
                    text.Append(',');
                text.Append(values[i].ToString(CultureInfo.InvariantCulture));
            }
            return text.ToString();
        }

        public static string Nested(List<List<int>> groups)
        {
            List<string> parts = new List<string>();
            foreach (List<int> group in groups)
                parts.Add(Ints(group));
            return string.Join("/", parts.ToArray());
        }

        public static string Floats(List<float> values)
        {
            List<string> parts = new List<string>();
            foreach (float value in values)
                parts.Add(value.ToString("R", CultureInfo.InvariantCulture));
            return string.Join(",", parts.ToArray());
        }

        public static string Flags(List<bool> values)
        {
            StringBuilder text = new StringBuilder();
            foreach (bool value in values)
                text.Append(value ? '1' : '0');
            return text.ToString();
        }

        // A step's targets: its side, then its places.
        public static string Targets(BattleActionRecord action, int step)
        {
            return action.targetSides[step].ToString(CultureInfo.InvariantCulture) + ":" + Ints(action.targetSlots[step]);
        }

        public static List<int> IntsOf(string text)
        {
            List<int> values = new List<int>();
            foreach (string part in text.Split(','))
                if (part.Length > 0)
                    values.Add(int.Parse(part, CultureInfo.InvariantCulture));
            return values;
        }
    }

    // Skill records made in code and put into the store for one test, the
    // skill manager with its selectors, and the battle record: the game's
    // own, running and registered, with a fight and an action open, so that a
    // unit that acts outside a scene writes as it does in one.
    internal class BattleTestScope : IBattleSkillManager
    {
        public readonly Dictionary<int, SkillPrototype> Skills = new Dictionary<int, SkillPrototype>();
        public readonly Dictionary<int, TargetSelector> Selectors = new Dictionary<int, TargetSelector>();
        public readonly BattleRecordManager Record;
        public readonly List<string> Started = new List<string>();
        public readonly List<object> Stopped = new List<object>();
        // Called for every started skill action, in place of playing it.
        public System.Func<SkillItem, FightSprite, List<FightSprite>, object> OnStart;

        public BattleTestScope()
        {
            BattleHooks.Reset();
            BattleSettings.ResetInstance();
            BattleRecordManager left = BattleRecordManager.Find();
            if (left != null)
                left.Release();
            Record = new BattleRecordManager();
            Record.Start();
            Record.StartRecord();
            Record.StartAction();
            BattleHooks.SkillManager = this;
            SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
        }

        public void Dispose()
        {
            foreach (int id in Skills.Keys)
                PrototypeManager.Instance.RecordsById.Remove(id);
            Skills.Clear();
            Record.Release();
            BattleHooks.Reset();
            BattleSettings.ResetInstance();
            SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
        }

        // The action the units write into now.
        public BattleActionRecord Action
        {
            get { return Record.recordingAction; }
        }

        // The open action ends and a new one opens.
        public BattleActionRecord NewAction()
        {
            Record.EndAction();
            Record.StartAction();
            return Record.recordingAction;
        }

        // The action handed to the playback, as the scene takes it from the record.
        public BattleActionRecord Play(BattleActionRecord action)
        {
            Record.InitBattle();
            BattleRecord fight = new BattleRecord();
            fight.actions.Add(action);
            Record.records.Add(fight);
            return Record.NextAction(1);
        }

        public TargetSelector GetSelector(int selectorId)
        {
            TargetSelector selector;
            return Selectors.TryGetValue(selectorId, out selector) ? selector : null;
        }

        public object StartSkillAction(SkillItem skill, FightSprite caster, List<FightSprite> targets)
        {
            Started.Add(skill.skillId + ":" + skill.levelIndex + ":" + targets.Count);
            return OnStart != null ? OnStart(skill, caster, targets) : skill;
        }

        public void StopAction(object action)
        {
            Stopped.Add(action);
        }

        // A skill record in the store: one step per kind, each with the
        // selector, a range of 1 and script 0.
        public SkillPrototype AddSkill(int id, int selectorId, params int[] kinds)
        {
            SkillPrototype skill = new SkillPrototype();
            skill.Id = id;
            foreach (int kind in kinds)
                AddStep(skill, selectorId, kind, 1f, 1f, 0);
            Put(skill);
            return skill;
        }

        public void Put(SkillPrototype skill)
        {
            Skills[skill.Id] = skill;
            PrototypeManager.Instance.RecordsById[skill.Id] = skill;
        }

        public static void AddStep(SkillPrototype skill, int selectorId, int kind, float min, float max, int scriptId)
        {
            skill.AttackRanges.Add((EnumAttackRangeType)selectorId);
            skill.DamageTypes.Add((EnumDamageType)kind);
            SkillValueRange range = new SkillValueRange();
            range.Min = min;
            range.Max = max;
            skill.ValueRanges.Add(range);
            skill.Times.Add(scriptId);
        }

        // The step's effect group, in its parameter set as the records name it.
        public static void SetEffect(SkillPrototype skill, int step, int effectId)
        {
            while (skill.ParamMaps.Count <= step)
                skill.ParamMaps.Add(new SkillParamMap());
            skill.ParamMaps[step].Params[SkillSteps.EffectParam] = effectId.ToString(CultureInfo.InvariantCulture);
        }

        public static HeroPrototype Hero(int id, params int[] skillIds)
        {
            HeroPrototype hero = new HeroPrototype();
            hero.Id = id;
            hero.Name = "unit" + id;
            hero.ModelName = "model" + id;
            hero.SkillIds.AddRange(skillIds);
            return hero;
        }

        // A unit of the given side and place, with plain fighting values.
        public static TableUnitInfo Info(int side, int index, HeroPrototype hero)
        {
            TableUnitInfo info = new TableUnitInfo();
            info.side = side;
            info.index = index;
            info.slot = side == 1 ? index + 1 : index + 7;
            info.prototype = hero;
            info.prototypeId = hero.Id;
            info.Set(100011, 1000f).Set(100012, 100f).Set(100013, 50f).Set(100014, 50f);
            info.Set(10004, 10f).Set(10005, 10f).Set(100030, 2f);
            return info;
        }
    }

    // Head bars on their own objects, with a name label and no other widgets:
    // whether a bar and its label show is whether their objects are active.
    internal static class TestHeadBars
    {
        public static SpriteHeadBar Make()
        {
            GameObject holder = new GameObject("head bar");
            SpriteHeadBar bar = holder.AddComponent<SpriteHeadBar>();
            GameObject label = new GameObject("name");
            label.transform.parent = holder.transform;
            bar.nameLabel = label.AddComponent<UITextWidget>();
            return bar;
        }

        public static bool Shown(FightSprite unit)
        {
            return unit.headBar.gameObject.activeSelf;
        }

        public static bool LabelShown(FightSprite unit)
        {
            return unit.headBar.nameLabel.gameObject.activeSelf;
        }

        // Every bar goes with its unit's model.
        public static void GiveBars(IEnumerable<FightSprite> units)
        {
            foreach (FightSprite unit in units)
            {
                if (unit == null)
                    continue;
                unit.headBar = Make();
                unit.headBar.transform.parent = unit.GameObject.transform;
            }
        }
    }
}
