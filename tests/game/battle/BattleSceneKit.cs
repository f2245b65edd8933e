using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle record as the scene drives it, over the text record: rounds
    // of actions, each action the range of entries its turn wrote, and a
    // playback cursor that walks rounds and actions in order. The playback
    // reads an action's entries either in writing order (Next) or, as the
    // strikes do, kind by kind, each kind on its own cursor (the streams).
    internal class SceneBattleRecord : TextBattleRecord, IBattleWaveRecord, IBattleResultRecord, IStrikeRecord,
                                       IBuffHitRecord
    {
        // The kinds the strikes, buffs and counter-attacks read on their own cursors.
        public static readonly string[] StreamKinds = { "results", "base", "chance", "counter", "buff" };
        // Set before the playback: the actions are checked stream by stream.
        public bool ReadsByStream;
        private readonly Dictionary<string, int> m_StreamCursors = new Dictionary<string, int>();
        private int m_ActionEnd, m_ActionFirst;

        // What the result screens and the replay read.
        public string Log { get; set; }
        public bool Outcome { get; set; }
        public int Mode { get; set; }
        public readonly string[] Names = { "", "" };
        public readonly float[,] Damage = new float[2, 6];
        public readonly float[] SideValues = new float[2];
        public readonly List<int> RecordValues = new List<int>();

        public string GetSideName(int side)
        {
            return Names[side];
        }

        public float GetRecordedDamage(int side, int position)
        {
            return Damage[side, position];
        }

        public float GetSideValue(int side)
        {
            return SideValues[side];
        }

        public void SetRecordValue(int value)
        {
            RecordValues.Add(value);
        }

        public class ActionEntry
        {
            public int Side, Position, First, End;
        }

        public readonly List<List<ActionEntry>> Rounds = new List<List<ActionEntry>>();
        public readonly List<string> Calls = new List<string>();
        public int PlayRound, PlayStep, EntryCursor;
        public bool EndMarkerGiven;
        public float DamageTaken, HpAtStart;
        public int UnitsLost;
        public long LastFallenId { get; set; }
        public List<int> Extras { get; set; }

        public SceneBattleRecord()
        {
            LastFallenId = -5;
        }

        public void ResetForWave()
        {
            Calls.Add("reset");
            Rounds.Clear();
            Entries.Clear();
            PlayRound = PlayStep = EntryCursor = 0;
            EndMarkerGiven = false;
            m_StreamCursors.Clear();
            m_ActionEnd = 0;
        }

        public void DropWave()
        {
            Calls.Add("drop");
        }

        public void StartRecord()
        {
            Rounds.Add(new List<ActionEntry>());
        }

        public void EndRecord()
        {
            Calls.Add("round " + Rounds.Count + ":" + Rounds[Rounds.Count - 1].Count);
        }

        public void StartAction(int side, int position)
        {
            Rounds[Rounds.Count - 1].Add(new ActionEntry { Side = side, Position = position, First = Entries.Count });
        }

        public void EndAction()
        {
            List<ActionEntry> round = Rounds[Rounds.Count - 1];
            round[round.Count - 1].End = Entries.Count;
        }

        public string GetText()
        {
            StringBuilder text = new StringBuilder();
            for (int r = 0; r < Rounds.Count; r++)
            {
                text.Append("round ").Append(r + 1).Append('\n');
                foreach (ActionEntry action in Rounds[r])
                {
                    text.Append("action ").Append(action.Side).Append('-').Append(action.Position).Append('\n');
                    for (int i = action.First; i < action.End; i++)
                        text.Append(Entries[i]).Append('\n');
                }
            }
            return text.ToString();
        }

        public int RoundNumber
        {
            get { return PlayRound + 1; }
        }

        public int StepIndex
        {
            get { return PlayStep; }
        }

        public RecordedAction NextAction(int maxRounds)
        {
            if (PlayRound >= Rounds.Count)
            {
                if (Rounds.Count < maxRounds || EndMarkerGiven)
                    return null;
                EndMarkerGiven = true;
                return new RecordedAction { Kind = RecordedAction.EndMarker };
            }
            ActionEntry entry = Rounds[PlayRound][PlayStep];
            if (++PlayStep >= Rounds[PlayRound].Count)
            {
                PlayRound++;
                PlayStep = 0;
                while (PlayRound < Rounds.Count && Rounds[PlayRound].Count == 0)
                    PlayRound++;
            }
            if (ReadsByStream)
            {
                List<string> previous = Entries.GetRange(m_ActionFirst, entry.First - m_ActionFirst);
                Assert.AreEqual(0, Unread(entry.First), "the previous action read all its entries:\n" +
                                string.Join("\n", previous.ToArray()));
                m_ActionFirst = entry.First;
                m_ActionEnd = entry.End;
            }
            else
            {
                // The side names the leads wrote when they were built stand before the first turn.
                while (EntryCursor < entry.First && Entries[EntryCursor].StartsWith("side "))
                    EntryCursor++;
                Assert.AreEqual(entry.First, EntryCursor, "the previous action read all its entries");
                Assert.AreEqual("turn", Entries[EntryCursor++]);
            }
            RecordedAction action = new RecordedAction { Kind = 0, Side = entry.Side, Position = entry.Position };
            action.Command = new BattleTurnCommand();
            for (int i = entry.First; i < entry.End; i++)
            {
                if (!Entries[i].StartsWith("targets "))
                    continue;
                string[] halves = Entries[i].Substring(8).Split('/');
                action.Command.AddStep(Ints(halves[0]), Ints(halves[1]));
            }
            return action;
        }

        public void WriteStatistics(float damageTaken, int unitsLost, float hpAtStart)
        {
            DamageTaken = damageTaken;
            UnitsLost = unitsLost;
            HpAtStart = hpAtStart;
        }

        // The next entry of the kind, read by the playback's stand-in action.
        public string Next(string kind)
        {
            Assert.Less(EntryCursor, Entries.Count, "read past the record's end");
            // A team-skill turn's skill index is read through its own stream.
            if (kind != "bonus" && Entries[EntryCursor].StartsWith("bonus "))
                EntryCursor++;
            Assert.Less(EntryCursor, Entries.Count, "read past the record's end");
            string entry = Entries[EntryCursor++];
            Assert.IsTrue(entry == kind || entry.StartsWith(kind + " "), "expected " + kind + ", read " + entry);
            return entry.Length > kind.Length ? entry.Substring(kind.Length + 1) : string.Empty;
        }

        // ---- the streams ----

        private static bool IsKind(string entry, string kind)
        {
            return entry == kind || entry.StartsWith(kind + " ");
        }

        private int Cursor(string kind)
        {
            int cursor;
            return m_StreamCursors.TryGetValue(kind, out cursor) ? cursor : 0;
        }

        // The place of the next unread entry of the kind before the limit, or -1.
        private int FindUnread(string kind, int limit)
        {
            for (int i = Cursor(kind); i < limit && i < Entries.Count; i++)
                if (IsKind(Entries[i], kind))
                    return i;
            return -1;
        }

        // The stream entries before the place that no reader took.
        public int Unread(int end)
        {
            int count = 0;
            foreach (string kind in StreamKinds)
                for (int at = FindUnread(kind, end); at >= 0; at = FindUnread(kind, end))
                {
                    count++;
                    m_StreamCursors[kind] = at + 1;
                }
            return count;
        }

        // The next entry of the kind within the action being played; null
        // once the action holds no more, which counts as a read past the end
        // unless it is a peek.
        private string ReadStream(string kind, bool move)
        {
            int at = FindUnread(kind, m_ActionEnd);
            if (at < 0)
            {
                if (move)
                    ReadsPastEnd++;
                return null;
            }
            if (move)
                m_StreamCursors[kind] = at + 1;
            string entry = Entries[at];
            return entry.Length > kind.Length ? entry.Substring(kind.Length + 1) : string.Empty;
        }

        public List<int> NextStrikeResults()
        {
            string text = ReadStream("results", true);
            return text != null ? Ints(text) : null;
        }

        public List<int> PeekStrikeResults()
        {
            string text = ReadStream("results", false);
            return text != null ? Ints(text) : null;
        }

        public float NextRoll()
        {
            string text = ReadStream("base", true);
            return text != null ? float.Parse(text, CultureInfo.InvariantCulture) : 0f;
        }

        public float PeekRoll()
        {
            string text = ReadStream("base", false);
            return text != null ? float.Parse(text, CultureInfo.InvariantCulture) : 0f;
        }

        public bool NextFlag()
        {
            return ReadStream("chance", true) == "1";
        }

        public void RecordBuffHit(bool hit)
        {
            Entries.Add("buff " + (hit ? "1" : "0"));
        }

        public bool NextBuffHit()
        {
            return ReadStream("buff", true) == "1";
        }

        // The places of a counter-strike's targets; null past the action's end.
        public List<int> NextCounterTargets()
        {
            string text = ReadStream("counter", true);
            return text != null ? Ints(text) : null;
        }

        public static List<int> Ints(string text)
        {
            List<int> values = new List<int>();
            foreach (string part in text.Split(','))
                if (part.Length > 0)
                    values.Add(int.Parse(part, CultureInfo.InvariantCulture));
            return values;
        }
    }

    // The replay's stand-in skill action: it reads a step's entries back in
    // writing order through the reader, applies the values to health and
    // energy, and ends the step when the caster's clip ends.
    internal static class ReplayStandIn
    {
        public static object Play(SkillItem skill, FightSprite caster, List<FightSprite> targets,
                                  System.Func<string, string> next)
        {
            next("targets");
            BattleSkillStep step = SkillSteps.Step(skill.prototype, skill.levelIndex);
            List<float> bases = new List<float>();
            foreach (FightSprite target in targets)
                bases.Add(float.Parse(next("base"), CultureInfo.InvariantCulture));
            List<int> results = SceneBattleRecord.Ints(next("results"));
            next("log");
            for (int n = 0; n < targets.Count; n++)
            {
                // A team skill strikes with the side's strength added.
                float damage = skill.slot >= 5 && caster.sideBonus != null
                                   ? SkillPrototype.CalculateSideBonusDamage(caster, targets[n], bases[n], step.Kind,
                                                                             caster.sideBonus)
                                   : SkillPrototype.CalculateDamage(caster, targets[n], bases[n], step.Kind);
                damage = BattleHitMath.Apply(BattleSettings.Instance, damage, results[n]);
                targets[n].GetProperty(BattleUnitKeys.Health).SetValue((float)(targets[n].Health - damage));
            }
            if (skill.slot == 0 && skill.levelIndex == 0 && targets.Count > 0)
                caster.GetProperty(BattleUnitKeys.Energy).SetValue(caster.Energy + 2);
            caster.PlayAnimation("attack", 0f, SpriteAnimator.WrapOnce, false);
            SpriteNotifyHandler onEnd = null;
            onEnd = (sprite, type, data) =>
            {
                if (type != EnumSpriteNotifyType.ClipFinished)
                    return;
                caster.SpriteNotify -= onEnd;
                caster.OnStepFinished();
            };
            caster.SpriteNotify += onEnd;
            return skill;
        }
    }

    // What a replay with the real skill manager runs in: the main behaviour
    // with its frames, the manager (started once the battle world stands, so
    // that the battle reaches it) and the main behaviour's scene object, put
    // back afterwards.
    internal sealed class ReplayStage : System.IDisposable
    {
        public readonly BattleSkillManager Manager;
        private readonly MainBehaviourScope m_Main;
        private readonly BaseScene m_Scene;

        public ReplayStage()
        {
            TestFrames.Begin();
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            m_Scene = GameMain.Instance.SceneObject;
            Manager = new BattleSkillManager();
        }

        public void Dispose()
        {
            GameMain.Instance.SceneObject = m_Scene;
            Manager.Release();
            m_Main.Dispose();
            TestFrames.End();
        }
    }

    // Every window, sound, scene change and effect the scene asks for, as
    // text in calling order.
    internal class RecordingOutput : BattleSceneOutput
    {
        public readonly List<string> Calls = new List<string>();
        public bool Debug;

        private static string Arg(object argument)
        {
            object[] list = argument as object[];
            if (list != null)
            {
                List<string> parts = new List<string>();
                foreach (object part in list)
                    parts.Add(part is System.Enum ? ((int)part).ToString(CultureInfo.InvariantCulture)
                                                   : System.Convert.ToString(part, CultureInfo.InvariantCulture));
                return "[" + string.Join(",", parts.ToArray()) + "]";
            }
            return argument == null ? "null" : System.Convert.ToString(argument, CultureInfo.InvariantCulture);
        }

        public override void OpenWindow(int windowType, bool closeOthers, object argument)
        {
            Calls.Add("window " + windowType + (closeOthers ? " closing " : " ") + Arg(argument));
        }

        public override void OpenWindowBeside(int windowType, object argument)
        {
            Calls.Add("window " + windowType + " beside " + Arg(argument));
        }

        public override void CloseAllWindows() { Calls.Add("close all"); }
        public override void ShowTip(string text) { Calls.Add("tip " + text); }
        public override void ShowMessageBox(string text) { Calls.Add("message " + text); }
        public override void PlaySound(int soundId) { Calls.Add("sound " + soundId); }

        public override void GoToScene(int sceneId, int windowType, object data)
        {
            Calls.Add("go " + sceneId + " " + windowType + " " + Arg(data));
        }

        public override void ChangeScene(int sceneId) { Calls.Add("change " + sceneId); }
        public override bool DebugSwitch { get { return Debug; } }

        public override void ShowNumber(FightSprite unit, float value)
        {
            Calls.Add("number " + unit.Side + " " + value.ToString(CultureInfo.InvariantCulture));
        }

        public override void PlayEffect(int effectId) { Calls.Add("effect " + effectId); }
        public override void SetUpCamera(bool scripted) { Calls.Add(scripted ? "scripted camera" : "camera"); }
        public override void PlaceCamera(Vector3 position, Vector3 target) { Calls.Add("place camera " + position.x); }
        public override void StopAllSkills() { Calls.Add("stop skills"); }
        public override void CancelAllSkills() { Calls.Add("cancel skills"); }
        public override void TintUnit(FightSprite unit, string materialPath) { Calls.Add("tint " + materialPath); }
        public override void FadeOut() { Calls.Add("fade"); }

        public bool Has(string call)
        {
            return Calls.Contains(call);
        }
    }

    // A data source of placements made in code.
    internal class ListDataSource : IBattleDataSource
    {
        private readonly List<WaveInfo> m_Waves = new List<WaveInfo>();
        private readonly List<BaseUnitInfo> m_SideOne = new List<BaseUnitInfo>();
        public int Starts;

        public List<WaveInfo> Waves
        {
            get { return m_Waves; }
        }

        public List<BaseUnitInfo> SideOne
        {
            get { return m_SideOne; }
        }

        public void Load(BattleScene scene)
        {
        }

        public void Start()
        {
            Starts++;
        }
    }

    // One battle scene over skills, selectors, a data source and a record
    // made in code; the playback's skill action reads the record back and
    // applies its values, each step ending when the caster's clip ends.
    internal class BattleSceneWorld : System.IDisposable
    {
        public const int Plain = 1, Energy = 2, Third = 3, Idle = 9;
        public const float FrameTime = 0.05f;
        public readonly BattleTestScope Scope = new BattleTestScope();
        public readonly SceneBattleRecord Record = new SceneBattleRecord();
        public readonly ListDataSource Source = new ListDataSource();
        public readonly List<string> Notices = new List<string>();
        public readonly RecordingOutput Output = new RecordingOutput();
        private readonly List<GameObject> m_Models = new List<GameObject>();
        private readonly List<SpriteAnimator> m_Animators = new List<SpriteAnimator>();
        public BattleScene Scene;

        public BattleSceneWorld()
        {
            BattleSceneHooks.Reset();
            BattleScene.LowHpThreshold = 0f;
            Scope.Selectors[1] = new SideSelector { FirstOnly = true };
            Scope.Selectors[2] = new SideSelector();
            SkillPrototype plain = Scope.AddSkill(Plain, 1, 0);
            plain.ValueRanges[0].Min = 0.9f;
            plain.ValueRanges[0].Max = 1.4f;
            SkillPrototype energy = Scope.AddSkill(Energy, 2, 1, 0);
            energy.AttackRanges[1] = (EnumAttackRangeType)1;
            Scope.AddSkill(Third, 1, 0);
            BattleHooks.Record = Record;
            BattleSceneHooks.Record = Record;
            BattleSceneHooks.CreateDataSource = scene => Source;
            BattleSceneHooks.Output = Output;
            BattleHooks.LoadModel = info =>
            {
                GameObject model = new GameObject("unit" + info.side + info.index);
                SpriteAnimator animator = model.AddComponent<SpriteAnimator>();
                // Dying takes longer than a step, so a turn's last step, even one
                // without targets, plays before its victims are down.
                animator.ClipPlayer = new FakeClipPlayer().With(FightSprite.IdleClip, 1f).With("attack", 0.6f)
                                                          .With(FightSprite.DyingClip, 1.2f)
                                                          .With(HitReaction.HitClip, 0.4f);
                m_Models.Add(model);
                m_Animators.Add(animator);
                return model;
            };
            Scope.OnStart = PlayStep;
        }

        public void Dispose()
        {
            if (Scene != null && Scene.State != EnumObjectState.Released)
                Scene.Release();
            BattleSceneHooks.Reset();
            BattleScene.LowHpThreshold = 0f;
            BattleModeHooks.Reset();
            Scope.Dispose();
            foreach (GameObject model in m_Models)
                Object.DestroyImmediate(model);
        }

        // A unit that always hits; strong units kill in a few strikes.
        public static TableUnitInfo Unit(int side, int index, float health, float attack)
        {
            TableUnitInfo info = BattleTestScope.Info(side, index,
                                                     BattleTestScope.Hero(400 + side * 10 + index, Plain, Energy, Third));
            info.Set(100021, 1f).Set(100011, health).Set(100012, attack).Set(100030, 1f + index);
            return info;
        }

        // A unit with no skill: its turns change nothing.
        public static TableUnitInfo Idler(int side, int index)
        {
            TableUnitInfo info = BattleTestScope.Info(side, index, BattleTestScope.Hero(500 + side * 10 + index));
            return info;
        }

        public WaveInfo AddWave(params BaseUnitInfo[] units)
        {
            WaveInfo wave = new WaveInfo();
            wave.units.AddRange(units);
            Source.Waves.Add(wave);
            return wave;
        }

        public BattleScene Start()
        {
            return Start(new BattleScene());
        }

        public T Start<T>(T scene) where T : BattleScene
        {
            Scene = scene;
            Scene.SceneNotify += (sender, type, data) =>
                Notices.Add((int)type + (data is bool || data is int ? ":" + data : ""));
            Scene.Start();
            return scene;
        }

        public void GoAhead()
        {
            NotificationCenter.Instance.PostNotification(BattleScene.GoAheadNotification, this, null);
        }

        // One frame: the step timers, the clips, then the scene.
        public void Frame()
        {
            foreach (BattleStepTimer timer in Scene.GetStepTimers())
                timer.Advance(FrameTime);
            foreach (SpriteAnimator animator in m_Animators)
                if (animator != null)
                    animator.Advance(FrameTime);
            Scene.OnUpdate(FrameTime);
        }

        public int RunUntil(System.Func<bool> done, int limit)
        {
            int frames = 0;
            while (!done() && frames < limit)
            {
                Frame();
                frames++;
            }
            return frames;
        }

        public bool Has(string notice)
        {
            return Notices.Contains(notice);
        }

        // Frames of the main behaviour's list and of the scene until the
        // battle's result; the frames it took.
        public int PlayUntilTheResult(BattleScene scene, int limit)
        {
            int frames = 0;
            while (!Notices.Exists(n => n.StartsWith("7:")) && frames < limit)
            {
                TestFrames.Run(FrameTime);
                scene.OnUpdate(FrameTime);
                frames++;
            }
            return frames;
        }

        // Every unit on the ground ends with its simulated health, energy and down state.
        public static void AssertEndsAsSimulated(BattleScene scene, List<SpriteBattleData> simulated)
        {
            foreach (SpriteBattleData unit in simulated)
            {
                FightSprite shown = scene.GetUnit(unit.side, unit.index);
                string name = "unit " + unit.side + "-" + unit.index;
                Assert.AreEqual(unit.Health, shown.Health, "health of " + name);
                Assert.AreEqual(unit.Energy, shown.Energy, "energy of " + name);
                Assert.AreEqual(unit.Health <= 0f, shown.IsDefeated(), "down state of " + name);
            }
        }

        private object PlayStep(SkillItem skill, FightSprite caster, List<FightSprite> targets)
        {
            return ReplayStandIn.Play(skill, caster, targets, Record.Next);
        }
    }
}
