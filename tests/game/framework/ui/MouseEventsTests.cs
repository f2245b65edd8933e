using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    // Writes down every mouse message its object receives.
    public class MouseJournal : MonoBehaviour
    {
        public static readonly List<string> Messages = new List<string>();

        private void Note(string message)
        {
            Messages.Add(name + " " + message);
        }

        private void OnMouseDown() { Note("down"); }
        private void OnMouseUpAsButton() { Note("button"); }
        private void OnMouseUp() { Note("up"); }
        private void OnMouseDrag() { Note("drag"); }
        private void OnMouseEnter() { Note("enter"); }
        private void OnMouseOver() { Note("over"); }
        private void OnMouseExit() { Note("exit"); }
    }

    // The scripts' mouse messages as the player loop sends them once a frame,
    // through real cameras and ray casts against colliders.
    [TestFixture]
    public class MouseEventsTests
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private Camera m_Camera;
        private GameObject m_A;
        private GameObject m_B;

        [SetUp]
        public void MakeTheScene()
        {
            TestFrames.Begin();
            TestScreen.SetSize(640, 480);
            m_Camera = Make("Eye", new Vector3(0f, 0f, -10f)).AddComponent<Camera>();
            m_Camera.clearFlags = CameraClearFlags.SolidColor;
            m_A = Box("A", new Vector3(-2f, 0f, 0f));
            m_B = Box("B", new Vector3(2f, 0f, 0f));
            MouseJournal.Messages.Clear();
            // Whatever an earlier test left hovered or pressed is let go.
            TestInput.SetMousePosition(0f, 0f);
            Frame(false);
            MouseJournal.Messages.Clear();
        }

        [TearDown]
        public void RemoveTheScene()
        {
            TestInput.Reset();
            foreach (GameObject made in m_Made)
            {
                if (made != null)
                    Object.DestroyImmediate(made);
            }
            m_Made.Clear();
            Frame(false);
            TestFrames.End();
        }

        private GameObject Make(string name, Vector3 position)
        {
            GameObject made = new GameObject(name);
            made.transform.position = position;
            m_Made.Add(made);
            return made;
        }

        private GameObject Box(string name, Vector3 position)
        {
            GameObject box = Make(name, position);
            box.AddComponent<BoxCollider>().size = new Vector3(2f, 2f, 2f);
            box.AddComponent<MouseJournal>();
            return box;
        }

        private void PointAt(GameObject target, Camera camera)
        {
            Vector3 screen = camera.WorldToScreenPoint(target.transform.position);
            TestInput.SetMousePosition(screen.x, screen.y);
        }

        // The messages of one frame, which ends with the button's changes
        // of this frame behind it.
        private string[] Frame(bool guiUsedMouse)
        {
            MouseJournal.Messages.Clear();
            TestGUI.SendMouseEvents(guiUsedMouse);
            string[] sent = MouseJournal.Messages.ToArray();
            TestFrames.Run(0.02f);
            return sent;
        }

        [Test]
        public void HoveringAnObject_EntersThenHovers_AndMovingOnExitsItBeforeEnteringTheNext()
        {
            PointAt(m_A, m_Camera);
            CollectionAssert.AreEqual(new[] { "A enter", "A over" }, Frame(false));
            CollectionAssert.AreEqual(new[] { "A over" }, Frame(false));
            PointAt(m_B, m_Camera);
            CollectionAssert.AreEqual(new[] { "A exit", "B enter", "B over" }, Frame(false));
            TestInput.SetMousePosition(320f, 460f);
            CollectionAssert.AreEqual(new[] { "B exit" }, Frame(false), "nothing under the top of the screen");
        }

        [Test]
        public void APressReleasedOverItsObject_IsAButton_ElsewhereOnlyAnUp()
        {
            PointAt(m_A, m_Camera);
            Frame(false);
            TestInput.SetMouseButton(0, true);
            CollectionAssert.AreEqual(new[] { "A down", "A over" }, Frame(false));
            CollectionAssert.AreEqual(new[] { "A drag", "A over" }, Frame(false));
            TestInput.SetMouseButton(0, false);
            CollectionAssert.AreEqual(new[] { "A button", "A up", "A over" }, Frame(false));

            TestInput.SetMouseButton(0, true);
            Frame(false);
            PointAt(m_B, m_Camera);
            TestInput.SetMouseButton(0, false);
            CollectionAssert.AreEqual(new[] { "A up", "A exit", "B enter", "B over" }, Frame(false));
        }

        // With the GUI holding the mouse no object is under it: the held
        // press ends without a button and the hovered object is left.
        [Test]
        public void TheGUITakingTheMouse_IsAsIfNothingWereHit()
        {
            PointAt(m_A, m_Camera);
            TestInput.SetMouseButton(0, true);
            CollectionAssert.AreEqual(new[] { "A down", "A enter", "A over" }, Frame(false));
            CollectionAssert.AreEqual(new[] { "A drag", "A exit" }, Frame(true));
            TestInput.SetMouseButton(0, false);
            CollectionAssert.AreEqual(new[] { "A up" }, Frame(true));
        }

        private GameObject Flat(string name, Vector3 position)
        {
            GameObject flat = Make(name, position);
            TestPhysics2D.AddBox(flat, 2f, 2f);
            flat.AddComponent<MouseJournal>();
            return flat;
        }

        // The 2D kind of hit goes by itself beside the 3D one: a flat object
        // alone under the pointer is hovered and pressed. The 2D query fills
        // a buffer of one, so where the ray meets two flat objects it reports
        // the nearer alone, and that one is the hit.
        [Test]
        public void AFlatObject_IsHitOnItsOwn_AndOfTwoUnderThePointerTheNearer()
        {
            GameObject flat = Flat("C", new Vector3(0f, 2f, 0f));
            PointAt(flat, m_Camera);
            CollectionAssert.AreEqual(new[] { "C enter", "C over" }, Frame(false));
            TestInput.SetMouseButton(0, true);
            CollectionAssert.AreEqual(new[] { "C down", "C over" }, Frame(false));
            TestInput.SetMouseButton(0, false);
            CollectionAssert.AreEqual(new[] { "C button", "C up", "C over" }, Frame(false));

            GameObject behind = Flat("E", new Vector3(0f, -2f, 1f));
            Flat("D", new Vector3(0f, -2f, 0f));
            PointAt(behind, m_Camera);
            CollectionAssert.AreEqual(new[] { "C exit", "D enter", "D over" }, Frame(false));
            flat.layer = 2;
            PointAt(flat, m_Camera);
            CollectionAssert.AreEqual(new[] { "D exit" }, Frame(false), "a flat object on layer 2 is never hit");
        }

        // The player passes over a camera that draws into a texture (of the
        // screen's size, so that the pointer is inside its view): what it
        // shows is not under the pointer on the screen.
        [Test]
        public void ACameraDrawingIntoATexture_HitsNothing_UntilItDrawsOnTheScreenAgain()
        {
            PointAt(m_A, m_Camera);
            TestRendering.SetTextureTarget(m_Camera, 640, 480);
            try
            {
                Assert.IsNotNull(m_Camera.targetTexture);
                CollectionAssert.IsEmpty(Frame(false));
            }
            finally
            {
                TestRendering.SetTextureTarget(m_Camera, 0, 0);
            }
            Assert.IsNull(m_Camera.targetTexture);
            CollectionAssert.AreEqual(new[] { "A enter", "A over" }, Frame(false));
        }

        [Test]
        public void TheSameObjectThroughAnotherCamera_IsAnotherHit()
        {
            PointAt(m_A, m_Camera);
            Frame(false);
            // A second camera at the same place, later in the camera order.
            Camera second = Make("Second eye", new Vector3(0f, 0f, -10f)).AddComponent<Camera>();
            second.depth = 5f;
            second.clearFlags = CameraClearFlags.SolidColor;
            CollectionAssert.AreEqual(new[] { "A exit", "A enter", "A over" }, Frame(false));
        }

        // Layer 2 is never hit; a later camera that hits nothing leaves the
        // earlier camera's hit when it keeps the screen, and ends it when it
        // clears the screen.
        [Test]
        public void IgnoredLayersAndCamerasThatKeepTheScreen_LeaveTheHitAlone()
        {
            m_A.layer = 2;
            PointAt(m_A, m_Camera);
            CollectionAssert.IsEmpty(Frame(false));
            m_A.layer = 0;
            CollectionAssert.AreEqual(new[] { "A enter", "A over" }, Frame(false));

            Camera blind = Make("Blind eye", new Vector3(0f, 0f, -10f)).AddComponent<Camera>();
            blind.depth = 5f;
            blind.cullingMask = 0;
            blind.clearFlags = CameraClearFlags.Depth;
            CollectionAssert.AreEqual(new[] { "A over" }, Frame(false), "a camera of the depth alone keeps the hit");
            blind.clearFlags = CameraClearFlags.SolidColor;
            CollectionAssert.AreEqual(new[] { "A exit" }, Frame(false), "a clearing camera that hits nothing ends it");
        }
    }
}
