using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // A part added at run time takes the layer of the window it is put in,
    // whichever layer it was made for, and keeps its depths inside the layer.
    [TestFixture]
    public class LayerDepthsTests
    {
        private GameObject m_Window;

        [TearDown]
        public void Drop()
        {
            if (m_Window != null)
                NexilEngine.Object.DestroyImmediate(m_Window);
        }

        private static UISpriteWidget Sprite(GameObject parent, string name, int depth)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            UISpriteWidget sprite = child.AddComponent<UISpriteWidget>();
            sprite.depth = depth;
            return sprite;
        }

        // Root at the given layer: its backdrop at the layer's first depth.
        private Transform Root(int backdropDepth)
        {
            m_Window = new GameObject("Window");
            GameObject root = new GameObject("Root");
            root.transform.parent = m_Window.transform;
            Sprite(root, "Background", backdropDepth);
            return root.transform;
        }

        [TestCase(300, 210, 250, 310, 350, TestName = "APartOfALowerLayer_IsLiftedOverTheBackdrop")]
        [TestCase(200, 310, 360, 210, 260, TestName = "APartOfAHigherLayer_IsBroughtDown")]
        [TestCase(200, 210, 260, 210, 260, TestName = "APartOfTheWindowsLayer_KeepsItsDepths")]
        public void TheAddedPart_TakesTheWindowsLayer(int backdrop, int frame, int label, int frameAfter,
                                                      int labelAfter)
        {
            Transform root = Root(backdrop);
            GameObject part = new GameObject("Slot");
            part.transform.parent = root;
            UISpriteWidget frameWidget = Sprite(part, "Frame", frame);
            UISpriteWidget labelWidget = Sprite(part, "Name", label);

            LayerDepths.Settle(part, root);

            Assert.AreEqual(frameAfter, frameWidget.depth);
            Assert.AreEqual(labelAfter, labelWidget.depth);
            Assert.Greater(frameWidget.depth, backdrop, "the part draws over its window's backdrop");
        }

        [Test]
        public void AWindowWithoutWidgets_LeavesThePartAsItIs()
        {
            m_Window = new GameObject("Window");
            GameObject part = new GameObject("Slot");
            part.transform.parent = m_Window.transform;
            UISpriteWidget frame = Sprite(part, "Frame", 210);

            LayerDepths.Settle(part, m_Window.transform);

            Assert.AreEqual(210, frame.depth);
        }
    }
}
