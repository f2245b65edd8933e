using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Role
{
    // The role-creation scene's stage behind the role window: the two roles'
    // sample models from the sample data's role records, the chosen one in
    // front, its presentation clip, effects and voice.
    [TestFixture]
    public class RoleCreateStageTests
    {
        private WindowBench m_Bench;
        private ServerManager m_Server;
        private WindowScene547 m_Scene;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(RoleCreateWindow.WindowType);
            m_Bench.RegisterPart(RoleCreateStage.PrefabPath);
            foreach (string effect in RoleCreateModel.EffectNames)
                m_Bench.RegisterPart(RoleCreateModel.EffectFolder + effect);
            RecordTables.Install(SampleGameContent.RoleHeroTableText());
            m_Bench.Requests.Catch(RewardCenterManager.TextListsRequest);
            m_Bench.Manager<RewardCenterManager>();
            m_Server = m_Bench.Manager<ServerManager>();
            ManagerRegistry.Instance.AddManager(m_Server);
            RoleCreateStage.Instance = null;
        }

        [TearDown]
        public void StopBench()
        {
            if (m_Scene != null)
                m_Scene.Release();
            m_Scene = null;
            ManagerRegistry.Instance.RemoveManager(m_Server);
            m_Server.Release();
            m_Bench.Dispose();
            RoleCreateStage.Instance = null;
        }

        // The scene as the role-creation level starts it, and its first
        // frames, with the sample models of the first roles.
        private RoleCreateStage StartScene(int models = 2)
        {
            for (int i = 0; i < models; i++)
            {
                string model = SampleGameContent.RoleModels[i];
                m_Bench.Register(model, SampleUnitModel.RoleModel(m_Bench.Build, model, SampleUnitModel.BodyColours[i]));
            }
            m_Scene = new WindowScene547();
            m_Scene.Start();
            m_Bench.Frames(2);
            return RoleCreateStage.Instance;
        }

        private RoleCreateWindow Window()
        {
            return UIManager.Instance.GetWindow<RoleCreateWindow>(RoleCreateWindow.WindowType);
        }

        // The sounds played but the buttons' click.
        private List<int> Voices()
        {
            return m_Bench.Sounds.FindAll(id => id == 103197 || id == 103198);
        }

        // The engine's mouse message for a tap on the model's collider.
        private static void Tap(GameObject model)
        {
            model.SendMessage("OnMouseUpAsButton", SendMessageOptions.DontRequireReceiver);
        }

        // Where the stage put the model; its clips move it up and down.
        private static Vector3 Place(GameObject model)
        {
            Vector3 place = model.transform.localPosition;
            return new Vector3(place.x, 0f, place.z);
        }

        [Test]
        public void TheScene_SetsUpBothRolesModels_TheFirstInFront()
        {
            RoleCreateStage stage = StartScene();

            Assert.IsNotNull(stage, "the scene made the stage");
            Assert.IsNotNull(Window(), "the scene opened the role window");
            Assert.AreEqual(SampleGameContent.RoleModels[0] + "(Clone)", stage.model1.name);
            Assert.AreEqual(SampleGameContent.RoleModels[1] + "(Clone)", stage.model2.name);
            foreach (GameObject model in new[] { stage.model1, stage.model2 })
            {
                Assert.AreSame(stage.modelRoot.transform, model.transform.parent);
                Assert.AreEqual(RoleCreateStage.ModelLayer, model.layer);
                Assert.AreEqual(RoleCreateStage.ModelLayer, model.transform.GetChild(0).gameObject.layer, "children too");
                Assert.AreEqual(Vector3.one, model.GetComponent<BoxCollider>().size);
                // Made facing the camera; the row they stand in may turn.
                Assert.AreEqual(180f, model.transform.eulerAngles.y, 0.01f);
            }
            Assert.AreEqual(new[] { 1, 2 }, new[] { stage.model1.GetComponent<RoleCreateModel>().mode,
                                                    stage.model2.GetComponent<RoleCreateModel>().mode });
            Assert.AreEqual(RoleCreateStage.FrontPlace, Place(stage.model1));
            Assert.AreEqual(RoleCreateStage.BackPlace, Place(stage.model2));
            // The second role's anchors: its two mounts and the model itself.
            SpriteMountPoints points = stage.model2.GetComponent<SpriteMountPoints>();
            Assert.AreSame(stage.model1, stage.effectAnchor1);
            Assert.AreSame(points.firstMount, stage.effectAnchor2a);
            Assert.AreSame(points.secondMount, stage.effectAnchor2b);
            Assert.AreSame(stage.model2, stage.effectAnchor2c);
            // The stage's camera draws the models' layer only.
            Assert.AreEqual(1 << RoleCreateStage.ModelLayer, stage.stageCamera.cullingMask);
            Assert.AreSame(stage.cameraPlace, stage.stageCamera.gameObject);
            // At rest both play their idle clip.
            foreach (GameObject model in new[] { stage.model1, stage.model2 })
                Assert.IsTrue(model.GetComponent<Animation>().IsPlaying(RoleCreateModel.IdleClip), model.name);
        }

        [Test]
        public void ChoosingTheSecondRole_BringsItToTheFront_WithItsClipEffectsAndVoice()
        {
            RoleCreateStage stage = StartScene();
            RoleCreateWindow window = Window();

            m_Bench.Tap(window.roleButton2);
            m_Bench.Frame();

            Assert.AreEqual(RoleCreateStage.FrontPlace, Place(stage.model2));
            Assert.AreEqual(RoleCreateStage.BackPlace, Place(stage.model1));
            Assert.AreEqual(2, stage.currentRole);
            RoleCreateModel second = stage.model2.GetComponent<RoleCreateModel>();
            Assert.IsTrue(second.animation.IsPlaying(RoleCreateModel.ShowClip));
            Assert.AreEqual(WrapMode.Once, second.animation[RoleCreateModel.ShowClip].wrapMode);
            Assert.IsFalse(stage.model1.GetComponent<Animation>().IsPlaying(RoleCreateModel.ShowClip), "only the chosen one");
            GameObject[] effects = { second.effect2a, second.effect2b, second.effect2c };
            GameObject[] anchors = { stage.effectAnchor2a, stage.effectAnchor2b, stage.effectAnchor2c };
            string[] names = { RoleCreateModel.EffectNames[1], RoleCreateModel.EffectNames[1], RoleCreateModel.EffectNames[2] };
            for (int i = 0; i < effects.Length; i++)
            {
                Assert.IsNotNull(effects[i], names[i]);
                Assert.AreSame(anchors[i].transform, effects[i].transform.parent);
                Assert.AreEqual(Vector3.zero, effects[i].transform.localPosition);
                Assert.AreEqual(RoleCreateStage.ModelLayer, effects[i].layer);
                StringAssert.StartsWith(names[i], effects[i].name);
            }
            CollectionAssert.AreEqual(new[] { 103198 }, Voices());

            // Pressed again: no second notification, nothing replayed.
            m_Bench.Tap(window.roleButton2);
            CollectionAssert.AreEqual(new[] { 103198 }, Voices());

            // Back to the first role: it comes to the front with its own effect.
            m_Bench.Tap(window.roleButton1);
            m_Bench.Frame();
            Assert.AreEqual(RoleCreateStage.FrontPlace, Place(stage.model1));
            Assert.AreEqual(RoleCreateStage.BackPlace, Place(stage.model2));
            RoleCreateModel first = stage.model1.GetComponent<RoleCreateModel>();
            Assert.AreSame(stage.effectAnchor1.transform, first.effect1.transform.parent);
            Assert.AreEqual(180f, first.effect1.transform.eulerAngles.y, 0.01f);
            CollectionAssert.AreEqual(new[] { 103198, 103197 }, Voices());
        }

        // A tap on a model replays its presentation and replaces its effects;
        // once the presentation ends the model rests in its idle clip again.
        [Test]
        public void TappingAModel_ReplaysItsPresentation_ThenItRestsAgain()
        {
            RoleCreateStage stage = StartScene();
            RoleCreateModel first = stage.model1.GetComponent<RoleCreateModel>();
            Tap(stage.model1);
            GameObject shown = first.effect1;
            Tap(stage.model1);
            m_Bench.Frame();

            Assert.IsTrue(shown == null, "the earlier effect is gone");
            Assert.IsNotNull(first.effect1);
            Assert.IsTrue(first.animation.IsPlaying(RoleCreateModel.ShowClip));
            m_Bench.Wait(SampleUnitModel.RoleClips[1].seconds + 0.1f);
            m_Bench.Frames(2);
            Assert.IsFalse(first.animation.IsPlaying(RoleCreateModel.ShowClip));
            Assert.IsTrue(first.animation.IsPlaying(RoleCreateModel.IdleClip));
        }

        // Other values move nothing; a role without its model is logged and
        // the other still stands.
        [Test]
        public void AValueThatIsNoRole_MovesNothing_AndAMissingModelIsLogged()
        {
            RoleCreateStage stage = StartScene(1);
            Assert.IsNull(stage.model2);
            Assert.AreEqual(1, TestLog.CountContaining(RoleCreateStage.NoModelText + RoleCreateStage.RoleRecords[1], TestLog.Error));
            TestLog.Clear();

            NotificationCenter.Instance.PostNotification(RoleCreateWindow.RoleChosenNotification, this, 7);
            NotificationCenter.Instance.PostNotification(RoleCreateWindow.RoleChosenNotification, this, "2");
            Assert.AreEqual(1, stage.currentRole);
            Assert.AreEqual(RoleCreateStage.FrontPlace, Place(stage.model1));
            NotificationCenter.Instance.PostNotification(RoleCreateWindow.RoleChosenNotification, this, 2);
            Assert.AreEqual(RoleCreateStage.BackPlace, Place(stage.model1));
        }

        // Leaving the scene takes the stage and its models with it.
        [Test]
        public void LeavingTheScene_RemovesTheStage()
        {
            RoleCreateStage stage = StartScene();
            GameObject model = stage.model1;
            m_Scene.Release();
            m_Scene = null;
            m_Bench.Frame();
            Assert.IsTrue(stage == null && model == null);
        }
    }
}
