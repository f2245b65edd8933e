using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIToolsColliderTests : SceneFixture
    {
        // A button of two widgets: a 40 x 20 one at the origin (depth 2) and
        // a 10 x 10 one whose centre is at (30, 0) (depth 5), so that the
        // widgets span x -20..35 and y -10..10.
        private GameObject NewButton()
        {
            GameObject button = NewObject("button");
            SizedWidget back = NewWidget(button, "back", Vector2.one, Vector3.zero);
            back.transform.localScale = new Vector3(40f, 20f, 1f);
            back.depth = 2;
            SizedWidget icon = NewWidget(button, "icon", Vector2.one, new Vector3(30f, 0f, 0f));
            icon.transform.localScale = new Vector3(10f, 10f, 1f);
            icon.depth = 5;
            return button;
        }

        private static void AssertBox(BoxCollider box, Vector3 center, Vector3 size)
        {
            Assert.AreEqual(center.x, box.center.x, 1e-4f, "centre x");
            Assert.AreEqual(center.y, box.center.y, 1e-4f, "centre y");
            Assert.AreEqual(center.z, box.center.z, 1e-4f, "centre z");
            Assert.AreEqual(size.x, box.size.x, 1e-4f, "size x");
            Assert.AreEqual(size.y, box.size.y, 1e-4f, "size y");
            Assert.AreEqual(size.z, box.size.z, 1e-4f, "size z");
        }

        [Test]
        public void FitWidgetCollider_BoxesTheWidgetsFlatAndNearerByTheNextDepth()
        {
            GameObject button = NewButton();

            UITools.FitWidgetCollider(button);

            // The next depth is 6: 6 x 0.25 towards the camera.
            AssertBox(button.GetComponent<BoxCollider>(), new Vector3(7.5f, 0f, -1.5f), new Vector3(55f, 20f, 0f));
        }

        [Test]
        public void FitWidgetCollider_RefitsTheBoxItHas()
        {
            GameObject button = NewButton();
            BoxCollider box = button.AddComponent<BoxCollider>();
            box.size = new Vector3(1f, 2f, 3f);

            UITools.FitWidgetCollider(button);

            Assert.AreSame(box, button.GetComponent<Collider>());
            AssertBox(box, new Vector3(7.5f, 0f, -1.5f), new Vector3(55f, 20f, 0f));
        }

        [Test]
        public void FitWidgetCollider_ReplacesAnotherKindOfColliderAtTheFrameEnd()
        {
            GameObject button = NewButton();
            SphereCollider sphere = button.AddComponent<SphereCollider>();

            TestFrames.Begin();
            try
            {
                UITools.FitWidgetCollider(button);
                TestFrames.Run(0.02f);
            }
            finally
            {
                TestFrames.End();
            }

            Assert.IsTrue(sphere == null, "the sphere collider is destroyed");
            Assert.IsInstanceOf<BoxCollider>(button.GetComponent<Collider>());
            AssertBox(button.GetComponent<BoxCollider>(), new Vector3(7.5f, 0f, -1.5f), new Vector3(55f, 20f, 0f));
        }
    }
}
