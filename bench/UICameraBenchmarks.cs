using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the UI camera benchmark: a window of 200 buttons,
    // each a box collider, under a UI camera over the 720 x 1280 screen (one
    // world unit per pixel), and a finger that drags over one of them. Each
    // method returns a value the caller checks, so that the work cannot be
    // left out.
    public static class UICameraBenchmarks
    {
        public const int Buttons = 200;
        private const int kColumns = 10;
        private const float kWidth = 60f;
        private const float kHeight = 50f;
        // The dragged button's centre on the screen.
        public const float TouchX = 360f + 30f;
        public const float TouchY = 640f - 25f - 5f * kHeight;

        private static Camera s_Camera;
        private static DragCounter s_Dragged;
        private static readonly Vector2 kDelta = new Vector2(1f, 0f);

        // Counts the drag and hover messages its button receives.
        public class DragCounter : MonoBehaviour
        {
            public int drags;
            public int hovers;

            void OnDrag(Vector2 delta)
            {
                ++drags;
            }

            void OnMouseOver()
            {
                ++hovers;
            }
        }

        // The camera and the buttons in a grid of 10 x 20 under a panel; 1
        // when the touch's point lies on exactly one of them.
        // An orthographic camera over the screen, one world unit per pixel.
        private static Camera Eye(string name)
        {
            GameObject eye = new GameObject(name);
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 640f;
            return camera;
        }

        public static float SetUp(int steps)
        {
            s_Camera = Eye("UI Camera");
            s_Camera.gameObject.AddComponent<UICamera>();

            GameObject window = new GameObject("Window");
            window.AddComponent<UIWidgetPanel>();
            for (int i = 0; i < Buttons; ++i)
            {
                GameObject button = new GameObject("Button");
                button.transform.parent = window.transform;
                float x = (i % kColumns) * kWidth - 270f;
                float y = 475f - (i / kColumns) * kHeight;
                button.transform.localPosition = new Vector3(x, y, 0f);
                button.AddComponent<BoxCollider>().size = new Vector3(kWidth, kHeight, 1f);
                DragCounter counter = button.AddComponent<DragCounter>();
                if (x == TouchX - 360f && y == TouchY - 640f)
                    s_Dragged = counter;
            }
            RaycastHit[] hits = Physics.RaycastAll(Ray(), 1000f, -1);
            return s_Dragged != null && hits.Length == 1 && hits[0].collider.gameObject == s_Dragged.gameObject
                       ? 1f
                       : 0f;
        }

        private static Ray Ray()
        {
            return s_Camera.ScreenPointToRay(new Vector3(TouchX, TouchY, 0f));
        }

        // The drag messages the dragged button received so far.
        public static float Drags(int steps)
        {
            return s_Dragged.drags;
        }

        private static Camera s_World;

        // The UI camera takes no part in the scripts' mouse messages (it
        // clears its event mask): a world camera of the same view beneath it
        // does. 1 once it is there.
        public static float AddWorldCamera(int steps)
        {
            s_World = Eye("World Camera");
            s_World.depth = -1f;
            return s_World.eventMask != 0 && s_Camera.eventMask == 0 ? 1f : 0f;
        }

        // The hover messages the dragged button received so far.
        public static float Hovers(int steps)
        {
            return s_Dragged.hovers;
        }

        // The baseline of the scripts' mouse messages: steps times the world
        // camera's ray through the pointer, the nearest hit along it and the
        // hover message to its object.
        public static float CastOneAndHover(int steps)
        {
            int sent = 0;
            float length = s_World.farClipPlane - s_World.nearClipPlane;
            for (int i = 0; i < steps; ++i)
            {
                RaycastHit hit;
                Ray ray = s_World.ScreenPointToRay(new Vector3(TouchX, TouchY, 0f));
                if (!Physics.Raycast(ray, out hit, length + 1f, s_World.cullingMask & s_World.eventMask & ~4))
                    continue;
                hit.collider.gameObject.SendMessage("OnMouseOver", null, SendMessageOptions.DontRequireReceiver);
                ++sent;
            }
            return sent;
        }

        // The baseline: what the UI camera's frame cannot do without, steps
        // times: the ray through the touch, every hit along it, and the drag
        // message to the object hit.
        public static float CastAndSend(int steps)
        {
            int sent = 0;
            float length = s_Camera.farClipPlane - s_Camera.nearClipPlane;
            for (int i = 0; i < steps; ++i)
            {
                RaycastHit[] hits = Physics.RaycastAll(Ray(), length, s_Camera.cullingMask);
                if (hits.Length == 0)
                    continue;
                hits[0].collider.gameObject.SendMessage(UICamera.DragMessage, kDelta,
                                                        SendMessageOptions.DontRequireReceiver);
                ++sent;
            }
            return sent;
        }
    }
}
