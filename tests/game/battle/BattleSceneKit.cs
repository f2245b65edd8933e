using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The replay's stand-in skill action: it reads a step's values and hit
    // results back from the battle record, applies them to health and energy,
    // and ends the step when the caster's clip ends.
    internal static class ReplayStandIn
    {
        public static object Play(SkillItem skill, FightSprite caster, List<FightSprite> targets,
                                  BattleRecordManager record)
        {
            BattleSkillStep step = SkillSteps.Step(skill.prototype, skill.levelIndex);
            // A dodged strike rolled no value.
            List<int> results = record.NextCodeList() ?? new List<int>();
            List<float> bases = new List<float>();
            for (int n = 0; n < targets.Count; n++)
                bases.Add(n < results.Count && results[n] == BattleHitMath.Dodged ? 0f : record.NextValue());
            for (int n = 0; n < targets.Count; n++)
            {
                if (n < results.Count && results[n] == BattleHitMath.Dodged)
                    continue;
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
        public override void CloseWindow(int windowType) { Calls.Add("close " + windowType); }
        public override void SetFog(bool on) { Calls.Add(on ? "fog on" : "fog off"); }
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
        public override void FadeIn() { Calls.Add("fade in"); }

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
        public readonly ListDataSource Source = new ListDataSource();
        // The units each wave was computed with, as they stood when its
        // simulation began (the grid loses its fallen ones).
        public readonly List<SpriteBattleData> Simulated = new List<SpriteBattleData>();
        public readonly List<string> Notices = new List<string>();
        public readonly RecordingOutput Output = new RecordingOutput();
        private readonly List<GameObject> m_Models = new List<GameObject>();
        private readonly List<SpriteAnimator> m_Animators = new List<SpriteAnimator>();
        public BattleScene Scene;
        // The playback's steps that began while the action before still held
        // unread entries.
        public int UnreadAtSteps;
        // Run as each wave's simulation begins, on the reset record.
        public System.Action<BattleRecordManager> OnSimulate;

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
            BattleSceneHooks.CreateDataSource = scene => Source;
            BattleSceneHooks.NotifyTriggers = (scene, type, argument) =>
            {
                if (type != 4)
                    return;
                if (OnSimulate != null)
                    OnSimulate(Record);
                Simulated.Clear();
                foreach (SpriteBattleData[] side in scene.GetSimGrid())
                    foreach (SpriteBattleData unit in side)
                        if (unit != null)
                            Simulated.Add(unit);
            };
            BattleSceneHooks.Output = Output;
            BattleHooks.LoadModel = info =>
            {
                GameObject model = new GameObject("unit" + info.side + info.index);
                SpriteAnimator animator = model.AddComponent<SpriteAnimator>();
                // Dying takes longer than a step, so a turn's last step, even one
                // without targets, plays before its victims are down.
                animator.ClipPlayer = new FakeClipPlayer().With(FightSprite.IdleClip, 1f).With("attack", 0.6f)
                                                          .With(FightSprite.DyingClip, 1.2f)
                                                          .With(FightSprite.RunClip, 0.5f)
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

        // The game's battle record, which the scene takes when it starts.
        public BattleRecordManager Record
        {
            get { return Scope.Record; }
        }

        public T Start<T>(T scene) where T : BattleScene
        {
            Scene = scene;
            Scene.SceneNotify += (sender, type, data) =>
            {
                Notices.Add((int)type + (data is bool || data is int ? ":" + data : ""));
                if (type == EnumSceneNotifyType.StepBegins && Record.UnreadEntries != 0)
                    UnreadAtSteps++;
            };
            Scene.Start();
            return scene;
        }

        // Every entry the simulation wrote was read back once, none past its end.
        public void AssertReadEverything()
        {
            Assert.AreEqual(0, UnreadAtSteps, "actions that left entries unread");
            Assert.AreEqual(0, Record.UnreadEntries, "the last action read all its entries");
            Assert.AreEqual(0, Record.ReadsPastEnd, "no list read past its end");
        }

        // The recorded actions of the wave.
        public int RecordedActions()
        {
            int count = 0;
            foreach (BattleRecord fight in Record.records)
                count += fight.actions.Count;
            return count;
        }

        public void GoAhead()
        {
            NotificationCenter.Instance.PostNotification(BattleNotices.GoAhead, this, null);
        }

        // One frame: the step timers, the clips, then the scene.
        public void Frame()
        {
            foreach (BattleTimer timer in Scene.GetStepTimers())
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
            return ReplayStandIn.Play(skill, caster, targets, Record);
        }
    }
}
