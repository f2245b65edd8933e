using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class HudFollowerTests : WindowFixture
    {
        // The test screen is 720 x 1280. The main camera at the origin looks
        // along +z with a vertical field of view of 60 degrees; the UI camera
        // is orthographic, one world unit per pixel, centred on the origin.
        private const float Width = 720f;
        private const float Height = 1280f;

        private Camera m_Main;
        private Camera m_UI;
        private UICamera m_UIInput;

        [SetUp]
        public void MakeTheCameras()
        {
            GameObject eye = NewObject("Main Camera");
            eye.tag = "MainCamera";
            m_Main = eye.AddComponent<Camera>();
            m_Main.fieldOfView = 60f;
            GameObject ui = NewObject("UI Camera");
            ui.transform.position = new Vector3(0f, 0f, -100f);
            m_UI = ui.AddComponent<Camera>();
            m_UI.orthographic = true;
            m_UI.orthographicSize = Height / 2f;
            m_UIInput = ui.AddComponent<UICamera>();
        }

        // Where a world point seen by the main camera lands on the UI: its
        // pixel, counted from the screen's centre.
        private static Vector2 UIPointOf(Vector3 world)
        {
            float tanHalf = (float)System.Math.Tan(System.Math.PI / 6.0);
            float x = world.x / world.z / (tanHalf * (Width / Height)) * (Width / 2f);
            float y = world.y / world.z / tanHalf * (Height / 2f);
            return new Vector2(x, y);
        }

        private GameObject NewTarget(Vector3 position)
        {
            GameObject target = NewObject("Target");
            target.transform.position = position;
            target.AddComponent<BoxCollider>().size = new Vector3(1f, 2f, 1f);
            return target;
        }

        private HudFollower NewFollower(out GameObject panel)
        {
            panel = NewObject("Panel");
            panel.transform.position = new Vector3(0f, 0f, 5f);
            GameObject label = NewObject("Label");
            label.transform.parent = panel.transform;
            return label.AddComponent<HudFollower>();
        }

        private static void AssertAt(Vector2 expected, HudFollower follower, string what)
        {
            Vector3 at = follower.transform.position;
            Assert.AreEqual(expected.x, at.x, 0.05f, what + " x");
            Assert.AreEqual(expected.y, at.y, 0.05f, what + " y");
            Assert.AreEqual(HudFollower.LocalDepth, follower.transform.localPosition.z, 1e-5f, what + ": in front of its parent");
        }

        [Test]
        public void Refresh_PlacesTheElementOverTheCollidersTop_AndUpdateFollowsTheTarget()
        {
            GameObject target = NewTarget(new Vector3(1f, 0f, 10f));
            GameObject panel;
            HudFollower follower = NewFollower(out panel);
            follower.SetTarget(target);
            Assert.AreSame(target.GetComponent<BoxCollider>(), follower.targetCollider);

            follower.Refresh();
            Assert.AreSame(m_Main, follower.mainCamera);
            Assert.AreSame(m_UI, follower.uiCamera);
            // The collider reaches 1 above the target's centre, and the margin adds 0.1.
            AssertAt(UIPointOf(new Vector3(1f, 1.1f, 10f)), follower, "placed once");

            target.transform.position = new Vector3(-2f, 3f, 20f);
            Frame();
            AssertAt(UIPointOf(new Vector3(-2f, 4.1f, 20f)), follower, "followed in the frame");

            // A destroyed target leaves the element where it was.
            Vector3 last = follower.transform.position;
            Object.DestroyImmediate(target);
            Assert.DoesNotThrow(Frame);
            Assert.AreEqual(last, follower.transform.position);
        }

        [Test]
        public void WithoutACamera_TheElementStaysWhereItIs()
        {
            GameObject target = NewTarget(new Vector3(1f, 0f, 10f));
            GameObject panel;
            HudFollower follower = NewFollower(out panel);
            follower.transform.localPosition = new Vector3(7f, 8f, 9f);
            follower.SetTarget(target);

            m_UIInput.enabled = false;
            follower.Refresh();
            Frame();
            Assert.AreEqual(new Vector3(7f, 8f, 9f), follower.transform.localPosition, "no UI camera");

            m_UIInput.enabled = true;
            m_Main.gameObject.tag = "Untagged";
            follower.Refresh();
            Assert.IsTrue(follower.mainCamera == null);
            Frame();
            Assert.AreEqual(new Vector3(7f, 8f, 9f), follower.transform.localPosition, "no main camera");

            // A target without a collider is not followed either.
            m_Main.gameObject.tag = "MainCamera";
            follower.SetTarget(NewObject("Bare"));
            Assert.IsNull(follower.targetCollider);
            follower.Refresh();
            Frame();
            Assert.AreEqual(new Vector3(7f, 8f, 9f), follower.transform.localPosition, "no collider");
            Assert.DoesNotThrow(() => follower.SetTarget(null));
        }

        [Test]
        public void RenderQueueSetter_LiftsEveryOwnMaterialOfTheActiveTree_AtStart()
        {
            GameObject effect = NewObject("Effect");
            effect.SetActive(false);
            MeshRenderer own = TestRenderers.Add(effect, Color.white, Color.white);
            GameObject child = NewObject("Child");
            child.transform.parent = effect.transform;
            MeshRenderer below = TestRenderers.Add(child, Color.white);
            GameObject hidden = NewObject("Hidden");
            hidden.transform.parent = effect.transform;
            MeshRenderer off = TestRenderers.Add(hidden, Color.white);
            hidden.SetActive(false);
            Material shared = below.sharedMaterial;
            int before = shared.renderQueue;
            effect.AddComponent<RenderQueueSetter>().queueOffset = 5;

            effect.SetActive(true);
            Assert.AreEqual(before, own.materials[0].renderQueue, "not before Start");
            Frame();

            foreach (MeshRenderer renderer in new[] { own, below })
            {
                foreach (Material material in renderer.materials)
                    Assert.AreEqual(3005, material.renderQueue);
            }
            Assert.AreEqual(before, shared.renderQueue, "the shared material keeps its queue");
            Assert.AreEqual(before, off.sharedMaterial.renderQueue, "an inactive branch is left alone");
        }
    }
}
