using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The UI camera on the test screen (720 x 1280): a camera at z -10
    // looking along +z, orthographic with one world unit per pixel, so that
    // the world point (x, y) shows at the screen pixel (x + 360, y + 640).
    // Targets are objects with a box collider and an input recorder. Input is
    // injected through the host's input layers and delivered by engine frames
    // of 20 ms on the test clock, which starts well past the double-click
    // time. The UI camera's shared state starts empty in every test.
    public abstract class InputFixture : SceneFixture
    {
        protected const float FrameTime = 0.02f;
        protected const float HalfWidth = 360f;
        protected const float HalfHeight = 640f;

        [SetUp]
        public void StartInput()
        {
            TestInput.Reset();
            ResetUICameraState();
            InputRecorder.Journal.Clear();
            InputRecorder.WritePointerId = false;
            TestFrames.Begin();
            TestFrames.Run(0.25f, 2);
        }

        [TearDown]
        public void StopInput()
        {
            TestInput.Reset();
            TestFrames.End();
            base.DestroyTheObjects();
            ResetUICameraState();
            InputRecorder.Journal.Clear();
        }

        private static void ResetPointer(MouseOrTouch p)
        {
            p.pressCamera = null;
            p.over = null;
            p.pressed = null;
            p.dragged = null;
            p.position = Vector2.zero;
            p.delta = Vector2.zero;
            p.totalDelta = Vector2.zero;
            p.dragStartTravel = Vector2.zero;
            p.lastClickTime = 0f;
            p.clickMode = UICamera.UIClickMode.Always;
            p.isNew = true;
            p.pressActive = false;
            p.dragActive = false;
        }

        private static void ResetUICameraState()
        {
            UICamera.selectedObject = null;
            UICamera.highlightEntries.Clear();
            UICamera.touchPointers.Clear();
            foreach (MouseOrTouch button in UICamera.mouseButtons)
                ResetPointer(button);
            ResetPointer(UICamera.controllerPointer);
            UICamera.processingCamera = null;
            UICamera.eventCamera = null;
            UICamera.pointerId = -1;
            UICamera.activePointer = null;
            UICamera.lastPointerPosition = Vector2.zero;
            UICamera.objectUnderPointer = null;
            UICamera.hoverObject = null;
            UICamera.fallbackReceiver = null;
            UICamera.eventObserver = null;
            UICamera.textInputFocused = false;
            UICamera.sendingDrag = false;
            UICamera.tooltipsEnabled = true;
            UICamera.customInputHook = null;
            UICamera.axisRepeatTime = 0f;
        }

        // A UI camera over the whole screen drawing the layers of the mask.
        protected UICamera NewUICamera(string name, int cullingMask, float depth)
        {
            GameObject eye = NewObject(name);
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = HalfHeight;
            camera.cullingMask = cullingMask;
            camera.depth = depth;
            return eye.AddComponent<UICamera>();
        }

        protected UICamera NewUICamera()
        {
            return NewUICamera("ui", -1, 0f);
        }

        // A recording target w x h centred at the world point, on the layer.
        protected GameObject NewTarget(string name, float x, float y, float w, float h, float z, int layer)
        {
            GameObject target = NewObject(name);
            target.layer = layer;
            target.transform.position = new Vector3(x, y, z);
            target.AddComponent<BoxCollider>().size = new Vector3(w, h, 1f);
            target.AddComponent<InputRecorder>();
            return target;
        }

        protected GameObject NewTarget(string name, float x, float y, float w, float h)
        {
            return NewTarget(name, x, y, w, h, 0f, 0);
        }

        protected static float ScreenX(float worldX)
        {
            return worldX + HalfWidth;
        }

        protected static float ScreenY(float worldY)
        {
            return worldY + HalfHeight;
        }

        protected static void Frames(int count)
        {
            TestFrames.Run(FrameTime, count);
        }

        // A finger down, held for a frame, and lifted at the same point.
        protected static void Tap(int finger, float worldX, float worldY, int tapCount)
        {
            TestInput.TouchDown(finger, ScreenX(worldX), ScreenY(worldY), tapCount);
            Frames(1);
            TestInput.TouchUp(finger, ScreenX(worldX), ScreenY(worldY));
            Frames(1);
        }

        // A finger down at the first world point, moved through the others
        // one frame each, and lifted at the last.
        protected static void Stroke(params Vector2[] path)
        {
            TestInput.TouchDown(0, ScreenX(path[0].x), ScreenY(path[0].y));
            Frames(1);
            for (int i = 1; i < path.Length; ++i)
            {
                TestInput.TouchMove(0, ScreenX(path[i].x), ScreenY(path[i].y));
                Frames(1);
            }
            Vector2 last = path[path.Length - 1];
            TestInput.TouchUp(0, ScreenX(last.x), ScreenY(last.y));
            Frames(1);
        }

        protected static void MouseAt(float worldX, float worldY)
        {
            TestInput.SetMousePosition(ScreenX(worldX), ScreenY(worldY));
        }

        // The journal so far, emptied.
        protected static string[] Heard()
        {
            string[] heard = InputRecorder.Journal.ToArray();
            InputRecorder.Journal.Clear();
            return heard;
        }

        // The journal so far without the messages of the given kinds, emptied.
        protected static string[] HeardWithout(params string[] messages)
        {
            List<string> kept = new List<string>();
            foreach (string entry in Heard())
            {
                bool skip = false;
                foreach (string message in messages)
                    skip |= entry.Contains("." + message + "(");
                if (!skip)
                    kept.Add(entry);
            }
            return kept.ToArray();
        }
    }
}
