using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Scroll bars and drag-scroll panels on the test atlas, seen by a camera
    // 100 units in front of the origin looking down +z; the UI camera's
    // event state is what a test sets, and is cleared after it.
    public abstract class ScrollFixture : WidgetFixture
    {
        protected Camera eye;

        [SetUp]
        public void MakeTheCamera()
        {
            eye = NewObject("eye").AddComponent<Camera>();
            eye.transform.position = new Vector3(0f, 0f, -100f);
        }

        [TearDown]
        public void ClearTheEventState()
        {
            UICamera.eventCamera = null;
            UICamera.activePointer = null;
            UICamera.pointerId = -1;
            UICamera.lastPointerPosition = Vector2.zero;
            UICamera.lastHit = new RaycastHit();
            UIKitHooks.adaptDragPanel = null;
        }

        protected Vector2 ScreenPoint(Vector3 world)
        {
            Vector3 s = eye.WorldToScreenPoint(world);
            return new Vector2(s.x, s.y);
        }

        // A bar whose track and thumb are sliced sprites with borders of 4,
        // each with a collider when asked.
        protected UIScrollBar NewBar(string name, float width, float height, bool colliders)
        {
            GameObject root = NewObject(name);
            UISlicedSpriteWidget track = NewSprite<UISlicedSpriteWidget>(root, "framed", width, height, Vector3.zero);
            UISlicedSpriteWidget thumb = NewSprite<UISlicedSpriteWidget>(root, "framed", 20f, 20f, Vector3.zero);
            track.name = "track";
            thumb.name = "thumb";
            if (colliders)
            {
                track.gameObject.AddComponent<BoxCollider>();
                thumb.gameObject.AddComponent<BoxCollider>();
            }
            UIScrollBar bar = root.AddComponent<UIScrollBar>();
            bar.backgroundWidget = track;
            bar.foregroundWidget = thumb;
            return bar;
        }

        // A drag-scroll panel on a root whose widget panel clips to the range,
        // over content of the given bounds (fixed, so that no widget need be
        // measured); started by one frame.
        protected UIDragScrollPanel NewScrollView(string name, UIClipMode mode, Vector4 clip, Bounds content)
        {
            StartClock();
            UIWidgetPanel panel = NewPanel(name, 0);
            panel.clipMode = mode;
            panel.clipRange = clip;
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.FixContentBounds(content);
            RunFrames(1);
            return view;
        }

        protected static Bounds Area(float minX, float minY, float maxX, float maxY)
        {
            Bounds b = new Bounds();
            b.SetMinMax(new Vector3(minX, minY, 0f), new Vector3(maxX, maxY, 0f));
            return b;
        }

        // The pointer the UI camera delivers, pressed on its press point and
        // moved by the travel, which took it just to its drag distance.
        protected static MouseOrTouch Pointer(Vector2 position, Vector2 travel)
        {
            MouseOrTouch pointer = new MouseOrTouch();
            pointer.position = position;
            pointer.totalDelta = travel;
            pointer.dragStartTravel = travel;
            return pointer;
        }
    }
}
