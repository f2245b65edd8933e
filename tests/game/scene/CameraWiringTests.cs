using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    // The camera services where the game reaches them: the scene camera's
    // registrar, the main behaviour's update list and the scenes' release.
    [TestFixture]
    public class CameraWiringTests : CameraFixture
    {
        [Test]
        public void TheRegistrar_MakesItsCameraTheMainCamera()
        {
            GameObject eye = NewObject("Scene Camera", new Vector3(1f, 2f, 3f));
            Camera camera = eye.AddComponent<Camera>();
            eye.AddComponent<MainCameraRegistrar>();
            CameraManager manager = CameraManager.Instance;
            Assert.AreSame(camera, manager.mainCamera);
            Assert.AreSame(camera, manager.GetCamera(CameraType.Main));
            AssertNear(new Vector3(1f, 2f, 3f), manager.homePosition, 1e-5f, "home");
        }

        [Test]
        public void TheMainBehaviour_UpdatesTheEffectsWhileTheGameRuns()
        {
            using (MainBehaviourScope scope = new MainBehaviourScope(false))
            {
                CameraManager manager = CameraManager.Instance;
                manager.Register();
                Assert.IsTrue(scope.Main.IsUpdating(manager));
                Camera camera = NewCamera("Scene Camera", Vector3.zero);
                manager.SetMainCamera(camera);
                int calls = 0;
                manager.Push(1000f, 0f, 2f, delegate { calls++; });
                scope.Main.gameState = GameMain.StateRunning;
                TestFrames.Run(Frame);
                Assert.AreEqual(1, calls);
                AssertNear(new Vector3(0f, 0f, 2f), camera.transform.position, 1e-4f, "pushed");
                scope.Main.RemoveUpdate(manager);
            }
        }

        // The main behaviour wires the scenes' release to the camera manager.
        [Test]
        public void ReleasingAScene_FinishesTheCameraEffectsWithoutTheirCallbacks()
        {
            using (new MainBehaviourScope(false))
            {
                CameraManager manager = CameraManager.Instance;
                manager.SetMainCamera(NewCamera("Scene Camera", Vector3.zero));
                int calls = 0;
                manager.Push(1f, 0f, 5f, delegate { calls++; });
                manager.SetLookTarget(NewObject("Target", Vector3.one));
                BaseScene scene = new BaseScene();
                scene.Start();
                scene.Release();
                Assert.AreEqual(0, manager.effects.Count);
                Assert.IsNull(manager.lookAtEffect);
                manager.UpdateEffects(1f);
                Assert.AreEqual(0, calls);
            }
        }
    }
}
