using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // What a person watches of a fight, played by the sample game's own
    // skill scripts through the battle skill manager: the striker runs to its
    // target and strikes, the target takes the hit, the number rises from it
    // and its bar falls, a unit at no health falls and leaves, the striker
    // runs home; a heal shows its number and raises the bar without a hit.
    [TestFixture]
    public class FightPresentationTests
    {
        private const int StrikerHero = 8101;
        private const int TargetHero = 8102;
        private const int MeleeSkill = 8111;
        private const int HealSkill = 8112;

        // A model's clips by name and length, every play written to the
        // fight's one log as "clip:unit".
        private sealed class LoggedClips : IClipPlayer
        {
            private readonly Dictionary<string, float> m_Lengths = new Dictionary<string, float>
            {
                { FightSprite.IdleClip, 1f }, { FightSprite.RunClip, 0.5f }, { SampleGameContent.StrikeClip, 0.6f },
                { SampleGameContent.SkillClip, 0.9f }, { HitReaction.HitClip, 0.4f }, { FightSprite.DyingClip, 1.2f },
            };
            private readonly Dictionary<string, float> m_Speeds = new Dictionary<string, float>();
            private readonly System.Action<string> m_Log;
            private readonly string m_Unit;

            public LoggedClips(System.Action<string> log, string unit)
            {
                m_Log = log;
                m_Unit = unit;
            }

            public bool HasState(string clip) { return clip != null && m_Lengths.ContainsKey(clip); }
            public float GetLength(string clip) { return m_Lengths[clip]; }

            public float GetSpeed(string clip)
            {
                float speed;
                return m_Speeds.TryGetValue(clip, out speed) ? speed : 1f;
            }

            public void SetSpeed(string clip, float speed) { m_Speeds[clip] = speed; }
            public void SetWrapMode(string clip, int wrapMode) { }
            public void Play(string clip) { m_Log(clip + ":" + m_Unit); }
            public void CrossFade(string clip, float fadeLength) { Play(clip); }
            public void StopAll() { }
        }

        private ReplayStage m_Stage;
        private BattleSceneWorld m_World;
        private readonly StoreRecords m_Records = new StoreRecords();
        private readonly List<string> m_Log = new List<string>();
        // The frame each entry of the log came in.
        private readonly List<int> m_LogFrames = new List<int>();
        private int m_Frame;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        private void Log(string entry)
        {
            m_Log.Add(entry);
            m_LogFrames.Add(m_Frame);
        }

        [SetUp]
        public void SetTheGroundUp()
        {
            m_Log.Clear();
            m_LogFrames.Clear();
            m_Frame = 0;
            m_Stage = new ReplayStage();
            m_World = new BattleSceneWorld();
            m_Stage.Manager.Start();
            CameraManager.Instance.Register();
            RecordTables.Install(SampleGameContent.ActionListTableText());
            // Every unit a model of logged clips at its place; each one's head
            // bar from the game's head bar prefab.
            BattleHooks.LoadModel = info =>
            {
                GameObject model = Keep(new GameObject(Name(info.side)));
                model.transform.position = info.position;
                model.transform.rotation = Quaternion.Euler(info.rotation);
                model.AddComponent<SpriteAnimator>().ClipPlayer = new LoggedClips(Log, Name(info.side));
                return model;
            };
            PrefabBuilder build = new PrefabBuilder();
            TestPrefabs.Register(SpriteHeadBar.PrefabPath, Keep(BattlePrefabs.HeadBar(build)));
            Keep(build.Holder);
            StrikeHooks.ShowNumber = (unit, value, style) =>
                Log("number " + value.ToString(CultureInfo.InvariantCulture) + ":" + Name(unit.Side));
            TestRandom.Seed(4242u);
        }

        [TearDown]
        public void Clear()
        {
            StrikeHooks.Reset();
            m_World.Dispose();
            foreach (int id in SampleGameContent.BattleScriptIds)
                PrototypeManager.Instance.RecordsById.Remove(id);
            m_Records.Dispose();
            TestPrefabs.Clear();
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            m_Stage.Dispose();
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        private static string Name(int side)
        {
            return side == 1 ? "striker" : "target";
        }

        // One skill of one step on the range, played by a script of the
        // sample game, with a sound of its own as the sample's skills have
        // (their scripts sound it).
        private void Skill(int id, EnumAttackRangeType range, int kind, int script)
        {
            SkillPrototype skill = new SkillPrototype();
            skill.Id = id;
            BattleTestScope.AddStep(skill, (int)range, kind, 1f, 1f, script);
            SkillParamMap sound = new SkillParamMap();
            sound.Parse(SampleGameContent.SkillSoundParam(0));
            skill.ParamMaps.Add(sound);
            m_World.Scope.Put(skill);
        }

        // The player's unit at z 0 facing the opponent's at z 8; only the
        // player's unit has a skill, so the opponent's turns change nothing.
        private BattleScene Fight(int skill, float targetHealth)
        {
            TableUnitInfo striker = BattleTestScope.Info(1, 0, BattleTestScope.Hero(StrikerHero, skill));
            striker.Set(100011, 2000f).Set(100012, 400f).Set(100021, 1f);
            striker.position = Vector3.zero;
            TableUnitInfo target = BattleTestScope.Info(0, 0, BattleTestScope.Hero(TargetHero));
            target.Set(100011, targetHealth).Set(100021, 1f);
            target.position = new Vector3(0f, 0f, 8f);
            target.rotation = new Vector3(0f, 180f, 0f);
            m_World.AddWave(target);
            m_World.Source.SideOne.Add(striker);
            BattleScene scene = m_World.Start();
            m_World.GoAhead();
            return scene;
        }

        // Frames until the condition holds, watching the bars, the places and
        // the falls at the end of each frame; what changed is logged.
        private void PlayUntil(BattleScene scene, System.Func<bool> done, int limit)
        {
            FightSprite striker = scene.GetUnit(1, 0);
            FightSprite target = scene.GetUnit(0, 0);
            Vector3 home = striker.Transform.position;
            float bar = target.headBar.healthBar.fillAmount;
            bool away = false, gone = false;
            for (int frame = 0; frame < limit && !done(); frame++)
            {
                m_Frame++;
                TestFrames.Run(BattleSceneWorld.FrameTime);
                scene.OnUpdate(BattleSceneWorld.FrameTime);
                float now = target.headBar.healthBar.fillAmount;
                if (now != bar)
                    Log((now < bar ? "bar down" : "bar up") + ":target");
                bar = now;
                bool atHome = Vector3.Distance(striker.Transform.position, home) < 0.01f;
                if (!atHome && !away)
                    Log("left home:striker");
                else if (atHome && away)
                    Log("back home:striker");
                away = !atHome;
                if (target.GetLifeState() == 2 && !gone)
                    Log("gone:target");
                gone = target.GetLifeState() == 2;
            }
        }

        // The log from the first time the entry appears, without the rests
        // between (the idle clips) and repeats of one entry.
        private List<string> Story()
        {
            List<string> story = new List<string>();
            foreach (string entry in m_Log)
            {
                if (entry.StartsWith(FightSprite.IdleClip + ":") || story.Contains(entry))
                    continue;
                story.Add(entry);
            }
            return story;
        }

        [Test]
        public void ALethalBlow_RunsStrikesHitsShowsTheNumberLowersTheBar_ThenTheTargetFallsAndLeaves()
        {
            Skill(MeleeSkill, EnumAttackRangeType.RangeSingleFront, 0, SampleGameContent.MeleeScript);
            BattleScene scene = Fight(MeleeSkill, 100f);
            PlayUntil(scene, () => m_World.Notices.Exists(n => n.StartsWith("7:")), 400);

            List<string> story = Story();
            string number = story.Find(e => e.StartsWith("number "));
            Assert.IsNotNull(number, string.Join(" | ", story.ToArray()));
            // In the blow's frame the target takes the hit, its fall begins
            // (its health is spent before its number shows) and its bar
            // falls; it leaves once it has fallen, after the striker is home.
            CollectionAssert.AreEqual(
                new[]
                {
                    "run:striker", "left home:striker", "attack:striker", "hit:target", "die:target", number,
                    "bar down:target", "back home:striker", "gone:target",
                },
                story);
            StringAssert.StartsWith("number -", number, "a blow shows as damage");
            Assert.AreEqual(0f, scene.GetUnit(0, 0).headBar.healthBar.fillAmount, "the bar is empty");
            Assert.IsTrue(m_World.Has("7:True"), "the fight is won");
        }

        [Test]
        public void ABlowThatLeavesTheTargetStanding_PlaysItsHitToTheEnd_AndTheStrikerIsHomeBeforeTheNextTurn()
        {
            Skill(MeleeSkill, EnumAttackRangeType.RangeSingleFront, 0, SampleGameContent.MeleeScript);
            BattleScene scene = Fight(MeleeSkill, 1000000f);
            FightSprite striker = scene.GetUnit(1, 0);
            int turns = 0;
            striker.SpriteNotify += (sprite, type, data) =>
            {
                if (type == EnumSpriteNotifyType.TurnOver)
                    turns++;
            };
            PlayUntil(scene, () => turns >= 1, 400);

            List<string> story = Story();
            string number = story.Find(e => e.StartsWith("number -"));
            Assert.IsNotNull(number, string.Join(" | ", story.ToArray()));
            CollectionAssert.AreEqual(
                new[] { "run:striker", "left home:striker", "attack:striker", "hit:target", number, "bar down:target",
                        "back home:striker" },
                story);
            // The blow's number comes with the hit, the striker's way back
            // only once the target has taken the whole of its hit clip.
            int hit = m_Log.IndexOf("hit:target");
            int rest = m_Log.IndexOf(FightSprite.IdleClip + ":target", hit);
            Assert.Greater(rest, hit, "the target goes back to its rest after the hit");
            Assert.GreaterOrEqual((m_LogFrames[rest] - m_LogFrames[hit]) * BattleSceneWorld.FrameTime, 0.4f - 0.001f,
                                  "its hit clip (0.4 s) plays out first");
            Assert.Less(rest, m_Log.IndexOf("back home:striker"), "and before the striker is home");
            FightSprite target = scene.GetUnit(0, 0);
            Assert.IsFalse(target.IsDefeated());
            Assert.Less(target.headBar.healthBar.fillAmount, 1f);
        }

        [Test]
        public void AHeal_ShowsAPositiveNumberAndRaisesTheBar_WithoutAHit()
        {
            Skill(HealSkill, EnumAttackRangeType.RangeWeakestAlly, 2, SampleGameContent.HealScript);
            BattleScene scene = Fight(HealSkill, 1000000f);
            FightSprite striker = scene.GetUnit(1, 0);
            // The healer heals itself, the only one of its side: from half.
            striker.GetProperty(BattleUnitKeys.Health).SetValueSilently(1000f);
            striker.headBar.RefreshHealth();
            float before = striker.headBar.healthBar.fillAmount;
            int turns = 0;
            striker.SpriteNotify += (sprite, type, data) =>
            {
                if (type == EnumSpriteNotifyType.TurnOver)
                    turns++;
            };
            PlayUntil(scene, () => turns >= 1, 400);

            List<string> story = Story();
            Assert.Contains(SampleGameContent.SkillClip + ":striker", story);
            string number = story.Find(e => e.StartsWith("number "));
            Assert.IsNotNull(number, string.Join(" | ", story.ToArray()));
            StringAssert.DoesNotStartWith("number -", number, "a heal shows as a gain");
            StringAssert.EndsWith(":striker", number, "over the unit healed");
            Assert.Greater(story.IndexOf(number), story.IndexOf(SampleGameContent.SkillClip + ":striker"));
            CollectionAssert.DoesNotContain(story, "hit:striker");
            CollectionAssert.DoesNotContain(story, "left home:striker", "a healer casts from its place");
            Assert.Greater(striker.headBar.healthBar.fillAmount, before, "the bar rose");
        }
    }
}
