using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework.Scenes
{
    [TestFixture]
    public class SceneRegistryTests
    {
        private class ActivityOpeningScene : BaseScene
        {
        }

        private class ActivityScene : BaseScene
        {
        }

        private class StageScene : BaseScene
        {
        }

        private class SpecialStageScene : BaseScene
        {
        }

        private class TownScene : BaseScene
        {
        }

        private class TowerScene : BaseScene
        {
        }

        [SetUp]
        public void EmptyRegistry()
        {
            SceneRegistry.Release();
            SceneClasses.ActivityOpening = typeof(ActivityOpeningScene);
            SceneClasses.Activity = typeof(ActivityScene);
            SceneClasses.Stage = typeof(StageScene);
            SceneClasses.SpecialStage = typeof(SpecialStageScene);
            SceneClasses.Town = typeof(TownScene);
            SceneClasses.Tower = typeof(TowerScene);
        }

        [TearDown]
        public void DropEverything()
        {
            SceneRegistry.Release();
            PrototypeManager.Instance.Clear();
            SceneClasses.ActivityOpening = null;
            SceneClasses.Activity = null;
            SceneClasses.Stage = null;
            SceneClasses.SpecialStage = null;
            SceneClasses.Town = null;
            SceneClasses.Tower = null;
        }

        private static void AddTable(int number, Dictionary<int, BasePrototype> records)
        {
            PrototypeManager.Instance.RecordsByTable[number] = records;
        }

        [Test]
        public void Register_KeepsTheFirstEntryOfAnId()
        {
            SceneRegistry registry = SceneRegistry.Instance;
            registry.Register(3, "First", typeof(TownScene), null);
            registry.Register(3, "Second", typeof(StageScene), null);

            SceneInfo info = registry.Get(3);
            Assert.AreEqual("First", info.ResourceName);
            Assert.AreEqual(typeof(TownScene), info.SceneType);
            Assert.IsNull(info.Extra);
        }

        [Test]
        public void Lookups_OfAnUnknownId_GiveNullAndFalse()
        {
            SceneRegistry registry = SceneRegistry.Instance;
            Assert.IsNull(registry.Get(99));
            Assert.IsNull(registry.GetResourceName(99));
            Assert.IsFalse(registry.Contains(99));

            registry.Register(99, "Ninety-nine", null, null);
            registry.Unregister(99);
            Assert.IsFalse(registry.Contains(99));
        }

        [Test]
        public void FixedScenes_OneFourAndFifteenHaveNoSceneType()
        {
            SceneRegistry registry = SceneRegistry.Instance;
            registry.RegisterFixedScenes();

            foreach (int id in new[] { 1, 4, 15 })
            {
                Assert.IsTrue(registry.Contains(id), "scene " + id);
                Assert.IsNull(registry.Get(id).SceneType, "scene " + id);
            }
            Assert.AreEqual(typeof(TownScene), registry.Get(3).SceneType);
            Assert.AreEqual(SceneRegistry.LoadingSceneName, registry.GetResourceName(4));
        }

        [Test]
        public void TableScenes_TakeTheirClassByIdAndTheirResourceFromTheRecord()
        {
            AddTable(SceneRegistry.ActivityTable, new Dictionary<int, BasePrototype>
            {
                { 10512, new ActiveDungeonPrototype { SceneParam = 41 } },
                { 10513, new ActiveDungeonPrototype { SceneParam = 42 } },
            });
            AddTable(SceneRegistry.StageTable, new Dictionary<int, BasePrototype>
            {
                { SceneRegistry.SpecialStageB, new DungeonPrototype { SceneParam = 7 } },
                { 10100001, new DungeonPrototype { SceneParam = 8 } },
                // A table record under a fixed id keeps the table's entry.
                { 5, new DungeonPrototype { SceneParam = 9 } },
            });
            AddTable(SceneRegistry.TowerTable, new Dictionary<int, BasePrototype>
            {
                { 10480001, new TowerPrototype { SceneParam = "TowerFloor" } },
            });

            SceneRegistry registry = SceneRegistry.Instance;
            TableScenes.Register(registry);

            var expected = new[]
            {
                new { Id = 10512, Name = "41", Type = typeof(ActivityOpeningScene) },
                new { Id = 10513, Name = "42", Type = typeof(ActivityScene) },
                new { Id = SceneRegistry.SpecialStageB, Name = "7", Type = typeof(SpecialStageScene) },
                new { Id = 10100001, Name = "8", Type = typeof(StageScene) },
                new { Id = 5, Name = "9", Type = typeof(StageScene) },
                new { Id = 10480001, Name = "TowerFloor", Type = typeof(TowerScene) },
            };
            foreach (var scene in expected)
            {
                SceneInfo info = registry.Get(scene.Id);
                Assert.IsNotNull(info, "scene " + scene.Id);
                Assert.AreEqual(scene.Name, info.ResourceName, "scene " + scene.Id);
                Assert.AreEqual(scene.Type, info.SceneType, "scene " + scene.Id);
            }
            // The fixed entries after the tables.
            Assert.AreEqual(SceneRegistry.GuildSceneName, registry.GetResourceName(14));
            Assert.AreEqual(SceneRegistry.BattleSceneName, registry.GetResourceName(12));
        }

        [Test]
        public void Release_DropsTheRegistry()
        {
            SceneRegistry first = SceneRegistry.Instance;
            first.RegisterFixedScenes();
            SceneRegistry.Release();
            Assert.AreNotSame(first, SceneRegistry.Instance);
            Assert.IsFalse(SceneRegistry.Instance.Contains(3));
        }
    }
}
