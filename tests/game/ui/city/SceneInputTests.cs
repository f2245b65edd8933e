using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.City
{
    // The city scene's input: the dragged camera with its bounds, the tap
    // detector that tells taps on buildings from drags, and the touch
    // controller's scene events and camera switching behind windows.
    [TestFixture]
    public class SceneInputTests
    {
        // An orthographic camera of size 5 on a 720 x 1280 screen sees
        // 2.8125 units to each side.
        private const float HalfWidth = 2.8125f;
        private const float Near = 1e-3f;

        private CityBench m_City;
        private WindowBench m_Bench;
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private readonly List<KeyValuePair<EnumSceneNotifyType, object>> m_Events =
            new List<KeyValuePair<EnumSceneNotifyType, object>>();
        private Camera m_Camera;
        private DragCameraController m_Drag;
        private SceneTapDetector m_Taps;

        [SetUp]
        public void MakeTheCity()
        {
            m_City = new CityBench();
            m_Bench = m_City.bench;
            m_Bench.Screen(720, 1280);
            GameObject eye = Make("Main Camera", new Vector3(0f, 50f, -10f));
            eye.tag = "MainCamera";
            m_Camera = eye.AddComponent<Camera>();
            m_Camera.orthographic = true;
            m_Camera.orthographicSize = 5f;
            m_Drag = eye.AddComponent<DragCameraController>();
            m_Taps = eye.AddComponent<SceneTapDetector>();
            GameObject building = Make("Building", new Vector3(0f, 50f, 0f));
            building.layer = LayerSetter.BuildingLayer;
            building.AddComponent<BoxCollider>().size = new Vector3(4f, 4f, 1f);
            building.AddComponent<SceneBuilding>().buildingId = 2;
            Make("Touches", Vector3.zero).AddComponent<SceneTouchController>();
            m_Bench.Main.SceneObject = new BaseScene();
            m_Bench.Main.SceneObject.SceneNotify += (scene, type, data) =>
                m_Events.Add(new KeyValuePair<EnumSceneNotifyType, object>(type, data));
            m_Events.Clear();
            CameraManager.Instance.SetMainCamera(m_Camera);
            m_Bench.Frame();
        }

        [TearDown]
        public void RemoveTheCity()
        {
            TestInput.Reset();
            CameraManager.Instance.cameras.Clear();
            CameraManager.Instance.cameraDatas.Clear();
            CameraManager.Instance.mainCamera = null;
            foreach (GameObject made in m_Made)
            {
                if (made != null)
                    Object.DestroyImmediate(made);
            }
            m_Made.Clear();
            m_City.Dispose();
        }

        private GameObject Make(string name, Vector3 position)
        {
            GameObject made = new GameObject(name);
            made.transform.position = position;
            m_Made.Add(made);
            return made;
        }

        // The pointer at the screen's centre, over the building.
        private void PointerAt(float x, float y)
        {
            TestInput.SetMousePosition(x, y);
        }

        private void Button(bool down)
        {
            TestInput.SetMouseButton(0, down);
            m_Bench.Frame();
        }

        private float CameraX
        {
            get { return m_Camera.transform.position.x; }
        }

        [Test]
        public void TheBounds_ArePlain_AndWidenWhilePressed_TheMoreTheFasterTheLastDrag()
        {
            Assert.AreEqual(new Vector3(-25f, 30f, 0f), m_Drag.bounds.min);
            Assert.AreEqual(new Vector3(25f, 70f, 0f), m_Drag.bounds.max);

            m_Drag.momentum3 = new Vector3(1f, 1f, 0f);
            m_Drag.Press(true);
            // 10 + 8 x |(1, 1)|^2 = 26.
            Assert.AreEqual(new Vector3(-51f, 4f, 0f), m_Drag.bounds.min);
            Assert.AreEqual(new Vector3(51f, 96f, 0f), m_Drag.bounds.max);
            Assert.AreEqual(Vector3.zero, m_Drag.momentum3);

            m_Drag.Press(false);
            Assert.AreEqual(new Vector3(-25f, 30f, 0f), m_Drag.bounds.min);
        }

        [Test]
        public void TheFirstDragAfterAPress_IsSwallowed_ThenTheCameraMovesAgainstTheFinger_AndStopsAtItsBounds()
        {
            m_Drag.Press(true);
            m_Drag.Drag(new Vector2(10f, 0f));
            Assert.AreEqual(0f, CameraX, Near);
            Assert.IsTrue(m_Drag.dragStarted);

            m_Drag.Drag(new Vector2(10f, 0f));
            Assert.AreEqual(-10f, CameraX, Near);
            Assert.AreEqual(-10f * 0.35f * 0.67f, m_Drag.momentum.x, Near);

            // Past the elastic bounds the view is put back at once and the
            // momentum dies.
            m_Drag.Drag(new Vector2(100f, 0f));
            Assert.AreEqual(-35f + HalfWidth, CameraX, Near);
            Assert.AreEqual(Vector2.zero, m_Drag.momentum);
        }

        [Test]
        public void TheRelease_SpringsTheViewBackIntoThePlainBounds_InWorldSpaceOnRealTime()
        {
            m_Drag.Press(true);
            m_Camera.transform.position = new Vector3(30f, 50f, -10f);

            m_Drag.Press(false);

            SpringPosition spring = m_Camera.GetComponent<SpringPosition>();
            Assert.IsTrue(spring.enabled);
            Assert.AreEqual(DragCameraController.SpringStrength, spring.strength);
            Assert.IsTrue(spring.worldSpace);
            Assert.IsTrue(spring.ignoreTimeScale);
            Assert.AreEqual(25f - HalfWidth, spring.target.x, Near);
            Assert.AreEqual(50f, spring.target.y, Near);
            Assert.AreEqual(30f, CameraX, "the spring moves it");
            m_Bench.Wait(1f);
            Assert.AreEqual(25f - HalfWidth, CameraX, Near);
            Assert.IsFalse(spring.enabled, "arrived");

            // A new press stops a running spring.
            m_Camera.transform.position = new Vector3(30f, 50f, -10f);
            m_Drag.Press(false);
            Assert.IsTrue(spring.enabled);
            m_Drag.Press(true);
            m_Bench.Frame();
            Assert.IsFalse(spring.enabled);
        }

        [Test]
        public void ATapOnABuilding_SendsThePressAndReleaseEvents_AndCountsTheBuildingsEvent()
        {
            PointerAt(360f, 640f);
            Button(true);
            Button(false);

            Assert.AreEqual(2, m_Events.Count);
            Assert.AreEqual(SceneTouchController.PressEvent, m_Events[0].Key);
            Assert.AreEqual(2, m_Events[0].Value);
            Assert.AreEqual(SceneTouchController.ReleaseEvent, m_Events[1].Key);
            Assert.AreEqual(2, m_Events[1].Value);
            CollectionAssert.IsEmpty(m_City.gateBoxes);
            CollectionAssert.Contains(LocalPushScheduler.Instance.EventLabels(), SceneTouchController.BuildingEvents[2]);
            // A release over the building it was pressed on leaves the camera
            // pressed: its release waits for one elsewhere.
            Assert.IsTrue(m_Drag.pressed);
        }

        [Test]
        public void AClosedBuildingGate_KeepsTheReleaseEvent()
        {
            m_City.CloseBuildingGate(SceneTouchController.BuildingGateKey);
            PointerAt(360f, 640f);
            Button(true);
            Button(false);
            Assert.AreEqual(1, m_Events.Count);
            Assert.AreEqual(SceneTouchController.PressEvent, m_Events[0].Key);
            CollectionAssert.AreEqual(new[] { "T" + HiddenLevelManager.NormalText }, m_City.gateBoxes);
        }

        [Test]
        public void WhileTheCityTouchesAreOff_ATapDoesNothing()
        {
            SceneTouchController.SceneTouchEnabled = false;
            PointerAt(360f, 640f);
            Button(true);
            Button(false);
            CollectionAssert.IsEmpty(m_Events);
        }

        // More than sqrt(3) pixels after a press on a building the tap is a
        // drag: the camera follows (the first step swallowed).
        [Test]
        public void APressOnABuilding_ThatMovesTooFar_BecomesADragOfTheCamera()
        {
            PointerAt(360f, 640f);
            Button(true);
            Assert.IsTrue(m_Taps.pickedDown);
            PointerAt(361f, 640f);
            m_Bench.Frame();
            Assert.IsTrue(m_Taps.pickedDown, "a pixel is still a tap");
            Assert.AreEqual(0f, CameraX, Near);

            PointerAt(362f, 640f);
            m_Bench.Frame();
            Assert.IsFalse(m_Taps.pickedDown);
            PointerAt(462f, 640f);
            m_Bench.Frame();
            PointerAt(562f, 640f);
            m_Bench.Frame();
            Assert.AreEqual(-200f * m_Taps.dragFactor, CameraX, Near);
        }

        [Test]
        public void BehindMostWindows_TheCityIsNotDrawn_UntilAllAreClosed()
        {
            float near = m_Camera.nearClipPlane;
            float far = m_Camera.farClipPlane;
            m_Bench.Open<RecordingWindow>(EnumUIType.Window155, new object[0]);
            Assert.IsFalse(SceneTouchController.SceneTouchEnabled);
            Assert.AreEqual(near, m_Camera.nearClipPlane, "the city stays drawn behind window 155");
            Assert.AreEqual(far, m_Camera.farClipPlane);

            m_Bench.Open<RecordingWindow>(EnumUIType.Window7, new object[0]);
            Assert.AreEqual(near, m_Camera.nearClipPlane, "155 is still open");
            UIManager.Instance.CloseAllWindows();
            m_Bench.Open<RecordingWindow>(EnumUIType.Window7, new object[0]);
            Assert.AreEqual(0f, m_Camera.nearClipPlane);
            Assert.AreEqual(0f, m_Camera.farClipPlane);

            UIManager.Instance.CloseAllWindows();
            Assert.IsTrue(SceneTouchController.SceneTouchEnabled);
            Assert.AreEqual(near, m_Camera.nearClipPlane);
            Assert.AreEqual(far, m_Camera.farClipPlane);
        }

        [Test]
        public void AMessageBox_PausesTheCityTouches_UntilItClosesWithNoWindowOpen()
        {
            UIManager.Instance.ShowMessageBox("text");
            Assert.IsFalse(SceneTouchController.SceneTouchEnabled);
            UIManager.Instance.CloseMessageBox();
            Assert.IsTrue(SceneTouchController.SceneTouchEnabled);
        }

        // Closing every window at once ends the detector's pause as well.
        [Test]
        public void TheTapDetector_PausesBehindWindows()
        {
            m_Bench.Open<RecordingWindow>(EnumUIType.Window7, new object[0]);
            Assert.IsFalse(m_Taps.inputEnabled);
            UIManager.Instance.CloseAllWindows();
            Assert.IsTrue(m_Taps.inputEnabled);
            m_Bench.Open<RecordingWindow>(EnumUIType.Window7, new object[0]);
            m_Bench.Close(EnumUIType.Window7);
            Assert.IsTrue(m_Taps.inputEnabled);
        }

        [Test]
        public void TheSmallHelpers_HideTheirObject_AndPutItOnTheBuildingLayer()
        {
            GameObject hidden = Make("Hidden", Vector3.zero);
            hidden.AddComponent<SelfHider>().Hide();
            Assert.IsFalse(hidden.activeSelf);
            GameObject layered = Make("Layered", Vector3.zero);
            layered.AddComponent<LayerSetter>();
            m_Bench.Frame();
            Assert.AreEqual(LayerSetter.BuildingLayer, layered.layer);
        }
    }
}
