using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle ground: the formation carried from point to point with the
    // camera over it, the walk between two points, the spinning ground, and
    // the ground as the battle scene's view.
    [TestFixture]
    public class BattleGroundTests
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private MainBehaviourScope m_Main;
        private Camera m_Camera;

        [SetUp]
        public void MakeStage()
        {
            TestFrames.Begin();
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            m_Camera = Keep(new GameObject("main camera")).AddComponent<Camera>();
            CameraManager.Clear();
            CameraManager.Instance.Register();
            CameraManager.Instance.SetMainCamera(m_Camera);
        }

        [TearDown]
        public void DropStage()
        {
            CameraManager.Clear();
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            m_Main.Dispose();
            TestFrames.End();
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        private GameObject Child(GameObject parent, string name, Vector3 at)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            child.transform.localPosition = at;
            return child;
        }

        // A ground whose points stand on the z axis at the given distances;
        // its formation has side 1's places along x at z 0, side 0's at z 8,
        // and its centre 5 up and 6 back, looking down the field.
        private BattleGround Ground(params float[] pointZ)
        {
            GameObject root = Keep(new GameObject("ground"));
            for (int i = 0; i < pointZ.Length; i++)
                Child(root, BattleGround.PointPrefix + (i + 1), new Vector3(0f, 0f, pointZ[i]));
            GameObject formation = Keep(new GameObject("formation"));
            FormationPoints points = formation.AddComponent<FormationPoints>();
            for (int i = 0; i < 6; i++)
            {
                points.playerPoints[i] = Child(formation, "player" + i, new Vector3(i * 2f, 0f, 0f));
                points.enemyPoints[i] = Child(formation, "enemy" + i, new Vector3(i * 2f, 0f, 8f));
            }
            points.centre = Child(formation, "centre", new Vector3(0f, 5f, -6f));
            points.centre.transform.rotation = Quaternion.Euler(30f, 0f, 0f);
            BattleGround ground = Keep(new GameObject("battle ground")).AddComponent<BattleGround>();
            ground.root = root;
            ground.formation = formation;
            TestFrames.Run(0.05f);
            Keep(ground.root);
            Keep(ground.formation);
            return ground;
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.Less(Vector3.Distance(expected, actual), 0.001f, what + ": " + actual + " for " + expected);
        }

        [Test]
        public void TheFirstPoint_CarriesTheFormationAndTheCamera_AndAWalkFromNowhereKeepsItsTime()
        {
            BattleGround ground = Ground(10f, 22f);
            ground.AdvanceToNextPoint();

            Assert.AreEqual(1, ground.pointNumber);
            Assert.AreEqual(BattleGround.PointPrefix + "1", ground.currentPoint.name);
            Assert.IsNull(ground.previousPoint);
            AssertNear(new Vector3(0f, 0f, 10f), ground.formation.transform.position, "the formation");
            AssertNear(new Vector3(0f, 5f, 4f), m_Camera.transform.position, "the camera over the centre");
            AssertNear(new Vector3(0f, 5f, 4f), CameraManager.Instance.homePosition, "its home");
            AssertNear(new Vector3(2f, 0.01f, 18f), ground.GetAnchor(0, 1), "side 0's place 1");

            ground.AdvanceWalk();
            Assert.AreEqual(BattleGround.FirstWalkTime, ground.walkTime);
        }

        [Test]
        public void AWalkOfTwelveUnits_TakesTwoSeconds_AndEndsWithTheWalkersOnTheirNewPlaces()
        {
            BattleGround ground = Ground(0f, 12f);
            PresentationKit units = null;
            try
            {
                units = new PresentationKit(3, null);
                FightSprite[] walkers = { units.Unit(1, 0), null, units.Unit(1, 2), null, null, null };
                units.Unit(1, 2).lifeState = 2;
                FightSprite idle = units.Unit(1, 1);
                Vector3 idlePlace = idle.Transform.position;
                ground.SetSideOne(walkers);
                int arrivals = 0;
                ground.Arrived += () => arrivals++;
                ground.AdvanceToNextPoint();
                ground.AdvanceToNextPoint();
                ground.AdvanceWalk();
                Assert.AreEqual(2f, ground.walkTime, 1e-5f);

                for (int i = 0; i < 21; i++)
                    TestFrames.Run(0.05f);
                Assert.IsTrue(ground.walking, "the walk starts after its delay");
                Transform eye = CameraManager.Instance.GetCamera(CameraType.Main).transform;
                Assert.AreSame(units.Unit(1, 0).Transform, eye.parent, "the last living walker leads");
                for (int i = 0; i < 19; i++)
                    ground.UpdateGround(0.1f);
                Assert.AreEqual(0, arrivals, "1.9 s of the 2 s walk");
                ground.UpdateGround(0.11f);
                Assert.AreEqual(1, arrivals);
                Assert.IsFalse(ground.walking);
                Assert.AreEqual(BattleGround.NextWalkTime, ground.walkTime);
                AssertNear(new Vector3(0f, 0.01f, 12f), units.Unit(1, 0).Transform.position, "place 0 of the new point");
                AssertNear(new Vector3(0f, 0.01f, 12f), (Vector3)units.Unit(1, 0).GetProperty(BattleUnitKeys.HomePosition).Value,
                           "its new home");
                AssertNear(idlePlace, idle.Transform.position, "a unit of no walking place stays");
                Assert.IsNull(eye.parent);
            }
            finally
            {
                if (units != null)
                    units.Dispose();
            }
        }

        [Test]
        public void ASpinningGround_RecyclesItsPiecesInTurn_AndWrapsAround()
        {
            BattleGround ground = Ground();
            ground.spinning = true;
            ground.segmentCount = 4;
            ground.segmentAngles = new[] { Vector3.zero, new Vector3(10f, 0f, 0f), new Vector3(10f, 0f, 0f),
                                           new Vector3(10f, 0f, 0f) };
            ground.pieces = new GameObject[4];
            for (int i = 0; i < 4; i++)
                ground.pieces[i] = Keep(new GameObject("piece" + i));
            ground.spinRate = new Vector3(60f, 0f, 0f);
            List<int> order = new List<int>();
            for (int i = 0; i < 40 && order.Count < 5; i++)
            {
                int before = ground.pieceIndex;
                ground.UpdateGround(0.05f);
                if (ground.pieceIndex != before)
                    order.Add(ground.pieceIndex);
            }
            CollectionAssert.AreEqual(new[] { 1, 2, 3, 0, 1 }, order);
            Assert.IsFalse(ground.walking);
            ground.AdvanceWalk();
            ground.StartWalk();
            Assert.IsFalse(ground.walking, "a spinning ground never walks");
        }

        [Test]
        public void AsTheScenesView_TheGroundPlacesTheUnits_AndTheirWalkToTheNextPointStartsTheNextWave()
        {
            BattleGround ground = Ground(0f, 12f);
            BattleSceneWorld world = new BattleSceneWorld();
            try
            {
                world.AddWave(BattleSceneWorld.Unit(0, 2, 10f, 1f));
                world.AddWave(BattleSceneWorld.Idler(0, 5));
                world.Source.SideOne.Add(BattleSceneWorld.Unit(1, 1, 5000f, 900f));
                BattleScene scene = new BattleScene();
                scene.View = ground;
                world.Start(scene);
                Assert.AreEqual(new Vector3(2f, 0.01f, 0f), scene.GetUnit(1, 1).unitInfo.position);
                Assert.AreEqual(new Vector3(4f, 0.01f, 8f), scene.GetUnit(0, 2).unitInfo.position);
                NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null);
                Assert.Contains("place camera 0", world.Output.Calls, "the camera starts over the centre");

                world.GoAhead();
                scene.StartPlayback();
                world.RunUntil(() => scene.GetWaveNumber() == 2, 4000);
                Assert.AreEqual(2, ground.pointNumber, "the next wave stands on the next point");
                Assert.AreEqual(new Vector3(10f, 0.01f, 20f), scene.GetUnit(0, 5).unitInfo.position);

                // The go-ahead of the advancing wave starts the walk; its end starts the playback.
                world.GoAhead();
                string secondPlayback = (int)EnumSceneNotifyType.PlaybackBegins + ":1";
                for (int i = 0; i < 100 && !world.Has(secondPlayback); i++)
                {
                    TestFrames.Run(0.05f);
                    scene.OnUpdate(0.05f);
                }
                Assert.IsTrue(world.Has(secondPlayback), "the arrival starts the second wave's playback");
                AssertNear(new Vector3(2f, 0.01f, 12f), scene.GetUnit(1, 1).Transform.position, "walked to the new point");
            }
            finally
            {
                world.Dispose();
            }
        }
    }
}
