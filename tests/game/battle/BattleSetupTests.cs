using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The records, managers and prefabs a battle setup reads, made in code:
    // hero records with plain base values, stage records, the lineup, the
    // heroes and the campaign's selection.
    internal sealed class SetupWorld : System.IDisposable
    {
        public const int SharedSkill = 7001;
        public const int OwnSkill = 7002;
        public const int SharedScript = 7101;
        public const int OwnScript = 7102;

        public readonly List<int> Records = new List<int>();
        public readonly List<string> Guides = new List<string>();
        public readonly RecordingOutput Output = new RecordingOutput();
        public readonly FeatureManager468 Campaign = new FeatureManager468();
        public readonly FeatureManager518 Lineup = new FeatureManager518();
        public readonly HeroManager Heroes = new HeroManager();
        public readonly FeatureManager420 Progress = new FeatureManager420();
        private readonly List<GameObject> m_Prefabs = new List<GameObject>();

        public SetupWorld()
        {
            BattleSceneHooks.Reset();
            BattleSceneHooks.Output = Output;
            SkillActionHooks.StartGuide = (id, scene, done, args, flag) =>
            {
                Guides.Add(id + (scene != null ? " in " + scene.GetType().Name : ""));
                return null;
            };
            Campaign.Start();
            Lineup.Start();
            Heroes.Start();
            Progress.Start();
        }

        public void Dispose()
        {
            foreach (int id in Records)
                PrototypeManager.Instance.RecordsById.Remove(id);
            PoolGroup pool = Pool();
            if (pool != null)
            {
                ObjectPoolHelper.Instance.DestroyPool(BattleSetup.PoolName);
                Object.DestroyImmediate(pool.gameObject);
            }
            TestPrefabs.Clear();
            foreach (GameObject prefab in m_Prefabs)
                Object.DestroyImmediate(prefab);
            SkillActionHooks.Reset();
            BattleSceneHooks.Reset();
            ManagerRegistry.Instance.RemoveAll();
        }

        public T Put<T>(T record) where T : BasePrototype
        {
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            Records.Add(record.Id);
            return record;
        }

        // A hero record with base values, its model and the given skills.
        public HeroPrototype Hero(int id, params int[] skills)
        {
            HeroPrototype hero = BattleTestScope.Hero(id, skills);
            hero.BaseHp = 1000f;
            hero.BaseAttack = 100f;
            hero.BaseDefence0 = 10f;
            hero.BaseDefence1 = 10f;
            return Put(hero);
        }

        // A skill whose one step plays a script naming effects.
        public void Skill(int skillId, int scriptId, params string[] effects)
        {
            SkillPrototype skill = new SkillPrototype();
            skill.Id = skillId;
            BattleTestScope.AddStep(skill, 1, 0, 1f, 1f, scriptId);
            Put(skill);
            ActionListPrototype script = new ActionListPrototype();
            script.Id = scriptId;
            script.TextsByClass["EffectAction"] = new List<string>(effects);
            Put(script);
        }

        public DungeonPrototype Stage(int id, params string[] waves)
        {
            DungeonPrototype stage = new DungeonPrototype();
            stage.Id = id;
            stage.Waves = new List<string>(waves);
            return Put(stage);
        }

        // The lineup's ids by place, each with its hero record.
        public void SetLineup(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
                list.Add(id);
            Lineup.ReadLineup(new Dictionary<string, object>
            {
                { FeatureManager517.LineupSectionKey, new Dictionary<string, object> { { FeatureManager517.LineupKey, list } } }
            });
        }

        public HeroItemData OwnHero(long id, int prototypeId)
        {
            HeroItemData hero = new HeroItemData(id, 1, 0, 0, prototypeId, null);
            Heroes.PutHero(id, hero);
            return hero;
        }

        public void Prefab(string path)
        {
            GameObject prefab = TestPrefabs.New(path.Substring(path.LastIndexOf('/') + 1));
            m_Prefabs.Add(prefab);
            TestPrefabs.Register(path, prefab);
        }

        public static BattleSetup Started(BattleSetup setup)
        {
            setup.Start();
            return setup;
        }

        public static PoolGroup Pool()
        {
            PoolGroup pool;
            return PoolRegistry.Groups.TryGet(BattleSetup.PoolName, out pool) ? pool : null;
        }

        // Each pooled prefab's name and its instances.
        public static Dictionary<string, int> Pooled()
        {
            Dictionary<string, int> counts = new Dictionary<string, int>();
            PoolGroup pool = Pool();
            if (pool != null)
                foreach (KeyValuePair<string, PrefabInstancePool> entry in pool.prefabPools)
                    counts[entry.Key] = entry.Value.totalCount;
            return counts;
        }

        public static string Placement(BaseUnitInfo info)
        {
            return info.side + "/" + info.index + "/" + info.slot + "/" + info.prototypeId;
        }

        public static List<string> Placements(IEnumerable<BaseUnitInfo> infos)
        {
            List<string> list = new List<string>();
            foreach (BaseUnitInfo info in infos)
                list.Add(Placement(info));
            return list;
        }
    }

    // Who fights: the stage battle's team and waves, its script and its pools,
    // and every other kind's own source of units.
    [TestFixture]
    public class BattleSetupTests
    {
        private SetupWorld m_World;

        [SetUp]
        public void MakeWorld()
        {
            m_World = new SetupWorld();
        }

        [TearDown]
        public void DropWorld()
        {
            m_World.Dispose();
        }

        // ---- the stage battle ----

        [Test]
        public void TheStageBattle_PlacesTheLineupAndTheWavesEnemies_ByTheirPlaces()
        {
            m_World.Hero(3001);
            m_World.Hero(3002);
            m_World.Hero(501);
            m_World.Stage(10205, "0,3001,0", "3002,0,3001");
            m_World.Campaign.SelectStage(10205);
            m_World.OwnHero(11, 501);
            m_World.SetLineup(0, 11);

            BattleSetup setup = SetupWorld.Started(new BattleSetup());

            Assert.AreEqual(2, setup.waves.Count);
            CollectionAssert.AreEqual(new[] { "0/1/8/3001" }, SetupWorld.Placements(setup.waves[0].units),
                                      "one enemy, in place 1 as slot 8");
            CollectionAssert.AreEqual(new[] { "0/0/7/3002", "0/2/9/3001" }, SetupWorld.Placements(setup.waves[1].units));
            CollectionAssert.AreEqual(new[] { "1/1/2/501" }, SetupWorld.Placements(setup.heroes),
                                      "place 0 is empty: the hero at place 1 is slot 2");
            HeroUnitInfo hero = (HeroUnitInfo)setup.heroes[0];
            Assert.AreEqual(11L, hero.heroId);
            Assert.AreSame(m_World.Heroes.GetHero(11), hero.record);
            Assert.AreEqual(Vector3.zero, hero.rotation);
            EnemyUnitInfo enemy = (EnemyUnitInfo)setup.waves[0].units[0];
            Assert.AreEqual(new Vector3(0f, 180f, 0f), enemy.rotation);
            Assert.IsInstanceOf<StageEnemyItemData>(enemy.record);
            Assert.AreEqual(8L, enemy.record.id);
            Assert.AreEqual(3001, enemy.record.prototypeId);
            Assert.AreSame(PrototypeManager.Instance.RecordsById[10205], setup.stage);
        }

        [TestCase(1, 0f)]
        [TestCase(2, 20f)]
        [TestCase(3, 40f)]
        public void TheTierFought_RaisesEveryEnemysRatios(int tier, float bonus)
        {
            m_World.Hero(3001);
            m_World.Stage(10205, "3001,3001");
            m_World.Campaign.SelectStage(10205);
            m_World.Campaign.selectedGrade = tier;

            BattleSetup setup = SetupWorld.Started(new BattleSetup());

            foreach (BaseUnitInfo info in setup.waves[0].units)
            {
                Assert.AreEqual(bonus, ((StageEnemyItemData)info.record).bonus);
                Assert.AreEqual(bonus, info.GetAttribute10004() - ((StageEnemyItemData)info.record).GetAttribute(0, 10004),
                                1e-4f, "the bonus is added to the ratio");
            }
        }

        [Test]
        public void WavePiecesWithoutANumberOrARecord_LeaveTheirPlacesEmpty()
        {
            m_World.Hero(3001);
            m_World.Stage(10205, "3001, x ,9999,3001");
            m_World.Campaign.SelectStage(10205);

            BattleSetup setup = SetupWorld.Started(new BattleSetup());

            CollectionAssert.AreEqual(new[] { "0/0/7/3001", "0/3/10/3001" }, SetupWorld.Placements(setup.waves[0].units));
        }

        [Test]
        public void AStageWithoutARecord_GivesNoWaveAndNoScript()
        {
            m_World.Campaign.SelectStage(10299);

            BattleSetup setup = SetupWorld.Started(new BattleSetup());

            CollectionAssert.IsEmpty(setup.waves);
            Assert.AreEqual("", setup.scriptIds);
            Assert.IsNull(setup.stage);
        }

        [TestCase(false, 20000, "first")]
        [TestCase(true, 10101, "first")]
        [TestCase(true, 10102, "replay")]
        public void AClearedStage_PlaysItsReplayScript_OnceTheTutorialIsFarEnough(bool cleared, int progress,
                                                                                 string script)
        {
            DungeonPrototype stage = m_World.Stage(10205);
            stage.CaptionK = "first";
            stage.CaptionL = "replay";
            m_World.Campaign.SelectStage(10205);
            PVESmallItemData record = new PVESmallItemData();
            record.Init(10205, cleared ? 1 : 0, 4, false);
            m_World.Campaign.SetStage(10205, record);
            m_World.Progress.ServerValue = progress;

            Assert.AreEqual(script, SetupWorld.Started(new BattleSetup()).scriptIds);
        }

        // ---- the pools ----

        [Test]
        public void EveryEffectAndModel_IsPooledOnce_SixEffectsAndOneModelEach()
        {
            m_World.Skill(SetupWorld.SharedSkill, SetupWorld.SharedScript, "Effects/hit", "Effects/flash");
            m_World.Skill(SetupWorld.OwnSkill, SetupWorld.OwnScript, "Effects/hit", "Effects/own");
            m_World.Hero(3001, SetupWorld.SharedSkill);
            m_World.Hero(501, SetupWorld.SharedSkill, SetupWorld.OwnSkill);
            foreach (string path in new[] { "Effects/hit", "Effects/flash", "Effects/own", "model3001", "model501" })
                m_World.Prefab(path);
            m_World.Stage(10205, "3001,3001");
            m_World.Campaign.SelectStage(10205);
            m_World.OwnHero(11, 501);
            m_World.SetLineup(11);

            BattleSetup setup = SetupWorld.Started(new BattleSetup());

            CollectionAssert.AreEqual(new[] { "Effects/hit", "Effects/flash", "Effects/own" }, setup.effectNames,
                                      "heroes first, each name once");
            CollectionAssert.AreEqual(new[] { "model501", "model3001" }, setup.modelNames);
            Dictionary<string, int> pooled = SetupWorld.Pooled();
            Assert.AreEqual(6, pooled["hit"]);
            Assert.AreEqual(6, pooled["flash"]);
            Assert.AreEqual(6, pooled["own"]);
            Assert.AreEqual(1, pooled["model3001"]);
            Assert.AreEqual(1, pooled["model501"]);
            Assert.AreEqual(5, pooled.Count);
            Assert.AreSame(SetupWorld.Pool(), ObjectPoolHelper.Instance.CurrentPool, "the battle's effects spawn from it");

            // Units made later: only what is new is prepared.
            m_World.Skill(7003, 7103, "Effects/own", "Effects/late");
            m_World.Hero(3009, 7003);
            m_World.Prefab("Effects/late");
            m_World.Prefab("model3009");
            setup.PreloadUnits(new List<int> { 0, 3009 }, new List<int> { -2, 3001 });
            CollectionAssert.AreEqual(new[] { "Effects/hit", "Effects/flash", "Effects/own", "Effects/late" },
                                      setup.effectNames);
            Assert.AreEqual(6, SetupWorld.Pooled()["late"]);
            Assert.AreEqual(1, SetupWorld.Pooled()["model3009"]);
            Assert.AreEqual(7, SetupWorld.Pooled().Count);

            PoolGroup battlePool = SetupWorld.Pool();
            setup.Stop();
            Assert.AreNotSame(battlePool, ObjectPoolHelper.Instance.CurrentPool, "the stopped setup's pool is gone");
        }

        [TestCase(true)]
        [TestCase(false)]
        public void TheKindsThatPoolOnlyWhenAsked_PoolNothingOtherwise(bool boss)
        {
            m_World.Hero(BossBattleSetup.SecondBoss);
            m_World.Prefab("model" + BossBattleSetup.SecondBoss);
            m_World.Hero(501);
            m_World.Prefab("model501");
            FeatureManager519 rival = new FeatureManager519();
            rival.Start();
            rival.SetUnits(new List<BaseItemData> { new HeroItemData(21, 1, 0, 0, 501, null) });
            rival.SetLists(new List<long> { 21 }, new List<long>());
            BattleSetup setup;
            if (boss)
                setup = new BossBattleSetup { preloadEnabled = false };
            else
                setup = new RivalTeamBattleSetup { preloadEnabled = false };

            setup.Start();

            Assert.AreEqual(1, setup.waves[0].units.Count);
            CollectionAssert.IsEmpty(SetupWorld.Pooled());
            CollectionAssert.IsEmpty(setup.modelNames, "nothing was even collected");
        }

        // ---- the battle script ----

        [TestCase("", new string[0], false)]
        [TestCase(BattleSetup.DefaultScript, new string[0], false)]
        [TestCase("5, 0,7", new[] { "5 in BattleScene", "7 in BattleScene" }, true)]
        public void TheScript_StartsItsGuidesAndTriggers_AndFadesUnlessItIsTheDefault(string script, string[] guides,
                                                                                   bool fade)
        {
            m_World.Put(new BasePrototype { Id = 7 });
            List<int> triggers = new List<int>();
            BattleSceneHooks.CreateTrigger = (scene, id) =>
            {
                triggers.Add(id);
                return null;
            };
            BattleSetup setup = new BattleSetup();
            setup.scene = new BattleScene();
            setup.scriptIds = script;

            setup.StartBattleScript();

            CollectionAssert.AreEqual(guides, m_World.Guides);
            CollectionAssert.AreEqual(script == "5, 0,7" ? new[] { 7 } : new int[0], triggers,
                                      "a trigger for each id with a record");
            Assert.AreEqual(fade, m_World.Output.Has("fade in"));
        }

        [Test]
        public void TheKindsScripts_RunInTheirOwnOrTheCurrentScene_WithoutAFade()
        {
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                BattleScene current = new RankingBattleScene();
                main.Main.SceneObject = current;
                BattleScene own = new StageBattleScene();
                foreach (BattleSetup setup in new BattleSetup[]
                         {
                             new BossBattleSetup(), new PlainStageBattleSetup(), new ListedEnemyBattleSetup(),
                             new SecondStageBattleSetup(), new SnapshotBattleSetup(), new RivalTeamBattleSetup(),
                             new ScriptedBattleSetup(), new AltListedEnemyBattleSetup(), new ThirdStageBattleSetup(),
                         })
                {
                    setup.scene = own;
                    setup.scriptIds = "9";
                    setup.StartBattleScript();
                }
                main.Main.SceneObject = null;
            }

            CollectionAssert.AreEqual(new[]
            {
                "9 in StageBattleScene", "9 in StageBattleScene", "9 in RankingBattleScene", "9 in RankingBattleScene",
                "9 in RankingBattleScene", "9 in RankingBattleScene", "9 in RankingBattleScene",
                "9 in RankingBattleScene", "9 in RankingBattleScene",
            }, m_World.Guides, "the boss and the plain stage in their own, the others in the current scene");
            Assert.IsFalse(m_World.Output.Has("fade in"));
        }

        // ---- the kinds ----

        // The bonus is the battle soul event's boost percentage (five boosts
        // bought: 25); without the event's manager the heroes get none. The
        // boss is the first only while the battle soul's official event is
        // current; no official events manager (-1) fights the second.
        [TestCase(BossBattleSetup.FirstBossKind, BossBattleSetup.FirstBoss, 5, 0.25f)]
        [TestCase(1105004, BossBattleSetup.SecondBoss, 1, 0.05f)]
        [TestCase(0, BossBattleSetup.SecondBoss, 1, 0.05f)]
        [TestCase(-1, BossBattleSetup.SecondBoss, -1, 0f)]
        public void TheBoss_StandsAloneInPlaceOne_AndTheHeroesTakeItsBonus(int currentEvent, int boss, int boosts,
                                                                          float bonus)
        {
            m_World.Hero(BossBattleSetup.FirstBoss);
            m_World.Hero(BossBattleSetup.SecondBoss);
            m_World.Hero(501);
            m_World.OwnHero(11, 501);
            m_World.OwnHero(12, 501);
            m_World.SetLineup(11, 0, 12);
            if (currentEvent >= 0)
            {
                OfficialEventsManager events = new OfficialEventsManager();
                events.SetCurrentEvent(currentEvent);
                ManagerRegistry.Instance.AddManager(events);
            }
            if (boosts >= 0)
            {
                ChallengeEventManager soul = new ChallengeEventManager();
                soul.scaledInt2 = 5.0f * boosts;
                ManagerRegistry.Instance.AddManager(soul);
            }

            BattleSetup setup = SetupWorld.Started(new BossBattleSetup());

            CollectionAssert.AreEqual(new[] { "0/1/8/" + boss }, SetupWorld.Placements(setup.waves[0].units));
            Assert.IsInstanceOf<UnitItemData528>(setup.waves[0].units[0].record);
            Assert.AreEqual(8L, setup.waves[0].units[0].record.id);
            Assert.AreEqual(2, setup.heroes.Count);
            foreach (BaseUnitInfo hero in setup.heroes)
                Assert.AreEqual(bonus, ((HeroUnitInfo)hero).bonusFactor);
            Assert.AreEqual(BattleSetup.DefaultScript, setup.scriptIds);
        }

        // The current event comes as the player's game gets it: the server's
        // official events answer to the registered manager. The battle soul
        // scene's setup reads it at each fight, so a later answer naming
        // another event, or none, brings the second boss.
        [Test]
        public void TheBattleSoulScenesBoss_FollowsTheOfficialEventsAnswer()
        {
            m_World.Hero(BossBattleSetup.FirstBoss);
            m_World.Hero(BossBattleSetup.SecondBoss);
            m_World.Hero(501);
            m_World.OwnHero(11, 501);
            m_World.SetLineup(11);
            OfficialEventsManager events = new OfficialEventsManager();
            events.Start();
            ManagerRegistry.Instance.AddManager(events);
            BattleSoulBattleScene scene = new BattleSoulBattleScene();
            List<int> bosses = new List<int>();
            try
            {
                foreach (string current in new[] { "1105001", "1105004", "1105001", "0" })
                {
                    Notification answer = new Notification(OfficialEventsManager.EventsRequest, null,
                                                           new Dictionary<string, object>
                                                           {
                                                               { OfficialEventsManager.CurrentEventKey, current },
                                                           });
                    NotificationCenter.Instance.Dispatch(answer, false);
                    BattleSetup setup = SetupWorld.Started(scene.CreateBattleSetup());
                    bosses.Add(setup.waves[0].units[0].prototypeId);
                }
            }
            finally
            {
                events.Release();
            }

            CollectionAssert.AreEqual(new[]
            {
                BossBattleSetup.FirstBoss, BossBattleSetup.SecondBoss, BossBattleSetup.FirstBoss, BossBattleSetup.SecondBoss,
            }, bosses);
        }

        [Test]
        public void TheScriptedBattle_HasItsFixedHeroAlone_AndNobodyCanFall()
        {
            m_World.Hero(3001);
            m_World.Hero(ScriptedBattleSetup.HeroPrototypeId);
            DungeonPrototype stage = m_World.Stage(ScriptedBattleSetup.ScriptedStage, "3001,0,3001");
            stage.CaptionK = "41";
            m_World.Hero(501);
            m_World.OwnHero(11, 501);
            m_World.SetLineup(11);

            BattleSetup plain = SetupWorld.Started(new ScriptedBattleSetup());
            m_World.Heroes.entryMode = ScriptedBattleSetup.ScriptMode;
            BattleSetup tutorial = SetupWorld.Started(new ScriptedBattleSetup());

            Assert.AreEqual("", plain.scriptIds, "outside the tutorial's mode there is no script");
            Assert.AreEqual("41", tutorial.scriptIds);
            CollectionAssert.AreEqual(new[] { "1/1/2/" + ScriptedBattleSetup.HeroPrototypeId },
                                      SetupWorld.Placements(tutorial.heroes), "no lineup is read");
            HeroUnitInfo hero = (HeroUnitInfo)tutorial.heroes[0];
            Assert.AreEqual(ScriptedBattleSetup.HeroId, hero.heroId);
            Assert.AreEqual(1.0e9f, hero.record.GetAttribute(0, BattleUnitKeys.Health));
            Assert.AreSame(hero.record, m_World.Heroes.GetHero(ScriptedBattleSetup.HeroId));
            Assert.AreEqual(ScriptedBattleSetup.HeroId, m_World.Heroes.leadHeroId);
            Assert.AreEqual(2, tutorial.waves[0].units.Count);
            foreach (BaseUnitInfo enemy in tutorial.waves[0].units)
                Assert.AreEqual(1.0e9f, enemy.record.GetAttribute(0, BattleUnitKeys.Health));
            Assert.IsNull(tutorial.stage);
            CollectionAssert.IsEmpty(tutorial.modelNames, "nothing pooled");
        }

        [Test]
        public void TheRivalTeam_StandsByItsLineupsPlaces_WithTheRivalsOwnRecords()
        {
            m_World.Hero(501);
            m_World.Hero(502);
            FeatureManager519 rival = new FeatureManager519();
            rival.Start();
            HeroItemData first = new HeroItemData(21, 5, 0, 0, 501, null);
            HeroItemData second = new HeroItemData(23, 5, 0, 0, 502, null);
            rival.SetUnits(new List<BaseItemData> { first, second });
            rival.SetLists(new List<long> { 21, 22, 0, 23 }, new List<long>());

            BattleSetup setup = SetupWorld.Started(new RivalTeamBattleSetup());

            CollectionAssert.AreEqual(new[] { "0/0/7/501", "0/3/10/502" }, SetupWorld.Placements(setup.waves[0].units),
                                      "an empty place and an id without a record give no unit");
            Assert.AreSame(second, setup.waves[0].units[1].record);
            Assert.AreEqual(23L, setup.waves[0].units[1].heroId);
        }

        [Test]
        public void TheSnapshotTeams_StandWhereTheirSnapshotsSay()
        {
            m_World.Hero(501);
            m_World.Hero(3001);
            BattleTestScope scope = new BattleTestScope();
            try
            {
                scope.Record.unitsSide0 = new List<BattleUnitSnapshot> { Snapshot(4, 3001), Snapshot(1, 3001) };
                scope.Record.unitsSide1 = new List<BattleUnitSnapshot> { Snapshot(2, 501), Snapshot(9, 501) };

                BattleSetup setup = SetupWorld.Started(new SnapshotBattleSetup());

                CollectionAssert.AreEqual(new[] { "0/4/11/3001", "0/1/8/3001" }, SetupWorld.Placements(setup.waves[0].units),
                                          "by the snapshot's place, in the list's order");
                CollectionAssert.AreEqual(new[] { "1/2/3/501" }, SetupWorld.Placements(setup.heroes),
                                          "a place outside the six is left out");
                Assert.AreSame(scope.Record.unitsSide1[0], ((SnapshotUnitInfo)setup.heroes[0]).snapshot);
            }
            finally
            {
                scope.Dispose();
            }
        }

        private static BattleUnitSnapshot Snapshot(int place, int prototype)
        {
            BattleUnitSnapshot snapshot = new BattleUnitSnapshot();
            snapshot.AddInt(SnapshotBattleSetup.PlaceKey, place);
            snapshot.AddInt(SnapshotBattleSetup.PrototypeKey, prototype);
            return snapshot;
        }

        [Test]
        public void TheTowerKinds_FightTheEntryOrTheFloor_AsOneWave()
        {
            m_World.Hero(3001);
            m_World.Hero(3002);
            FeatureManager534 tower = new FeatureManager534();
            tower.Start();
            TowerPrototype floor = new TowerPrototype { Id = 104801 };
            floor.Waves.AddRange(new[] { 0, 3002 });
            HideTowerPrototype entry = new HideTowerPrototype { Id = 108501 };
            entry.Waves.AddRange(new[] { 3001, 0, 3001 });
            tower.stage = floor;
            tower.selectedStage = entry;

            BattleSetup listed = SetupWorld.Started(new ListedEnemyBattleSetup());
            BattleSetup floorFight = SetupWorld.Started(new AltListedEnemyBattleSetup());

            CollectionAssert.AreEqual(new[] { "0/0/7/3001", "0/2/9/3001" }, SetupWorld.Placements(listed.waves[0].units));
            CollectionAssert.AreEqual(new[] { "0/1/8/3002" }, SetupWorld.Placements(floorFight.waves[0].units));
            Assert.AreEqual(0f, ((StageEnemyItemData)floorFight.waves[0].units[0].record).bonus);
            Assert.AreEqual(BattleSetup.DefaultScript, listed.scriptIds);
        }

        [Test]
        public void TheEliteAndActivityStages_ReadTheirOwnTables_WithoutTheTierBonus()
        {
            m_World.Hero(3001);
            DungeonElitePrototype elite = new DungeonElitePrototype { Id = 103201 };
            elite.Waves = new List<string> { "3001", "0,3001" };
            m_World.Put(elite);
            ActiveDungeonPrototype activity = new ActiveDungeonPrototype { Id = 105101 };
            activity.Waves = new List<string> { "0,0,3001" };
            m_World.Put(activity);
            m_World.Campaign.selectedElite = 103201;
            m_World.Campaign.selectedDungeon = 105101;
            m_World.Campaign.selectedGrade = 3;

            BattleSetup second = SetupWorld.Started(new SecondStageBattleSetup());
            BattleSetup third = SetupWorld.Started(new ThirdStageBattleSetup());

            Assert.AreSame(elite, second.stage);
            Assert.AreEqual(2, second.waves.Count);
            CollectionAssert.AreEqual(new[] { "0/1/8/3001" }, SetupWorld.Placements(second.waves[1].units));
            Assert.AreSame(activity, third.stage);
            CollectionAssert.AreEqual(new[] { "0/2/9/3001" }, SetupWorld.Placements(third.waves[0].units));
            Assert.AreEqual(0f, ((StageEnemyItemData)second.waves[0].units[0].record).bonus, "no tier bonus");
        }

        [Test]
        public void ThePlainStage_KeepsItsEnemiesPlain_AndAlwaysPlaysItsFirstScript()
        {
            m_World.Hero(3001);
            DungeonPrototype stage = m_World.Stage(10109999, "3001");
            stage.CaptionK = "first";
            stage.CaptionL = "replay";
            m_World.Campaign.SelectStage(10109999);
            m_World.Campaign.selectedGrade = 3;
            PVESmallItemData record = new PVESmallItemData();
            record.Init(10109999, 3, 4, false);
            m_World.Campaign.SetStage(10109999, record);
            m_World.Progress.ServerValue = 20000;

            BattleSetup setup = SetupWorld.Started(new PlainStageBattleSetup());

            Assert.AreEqual("first", setup.scriptIds);
            Assert.AreEqual(0f, ((StageEnemyItemData)setup.waves[0].units[0].record).bonus);
        }

        // ---- a scene placement file ----

        [Test]
        public void APlacementFile_FillsTheSetupsWaves_AndItsTextIsTheScript()
        {
            HeroPrototype placed = m_World.Hero(3001);
            TestResources.AddText(ScenePlacementLoader.PathPrefix + "setup",
                                  SampleConfigSet.Declaration +
                                  "<Scene Text=\"5,7\"><Groups>" +
                                  "<G><Unit Position=\"1,0,8\" RecordId=\"3001\" ValueA=\"0\" ValueB=\"1\"/>" +
                                  "<Unit RecordId=\"3001\" ValueA=\"0\" ValueB=\"4\"/></G>" +
                                  "<G/></Groups></Scene>");
            BattleSetup setup = new BattleSetup();

            ScenePlacementLoader.Load("setup", setup);

            Assert.AreEqual(2, setup.waves.Count, "a wave per group, the empty one too");
            CollectionAssert.AreEqual(new[] { "0/1/8/3001", "0/4/11/3001" }, SetupWorld.Placements(setup.waves[0].units),
                                      "side, index and the slot past the player's six");
            CollectionAssert.IsEmpty(setup.waves[1].units);
            BaseUnitInfo first = setup.waves[0].units[0];
            Assert.AreEqual(new Vector3(1f, 0f, 8f), first.position);
            Assert.AreSame(placed, first.prototype, "the record id fetches the unit's record");
            Assert.IsNull(first.record);
            Assert.AreEqual("5,7", setup.scriptIds);
        }
    }
}
