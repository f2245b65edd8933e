namespace NexilEngine
{
    // The mouse messages of game objects (on the device, of the first touch):
    // once a frame the engine asks, for each of three kinds of hit (a GUI
    // element, a 3D collider, a 2D collider), which object lies under the
    // pointer, and the change since the last frame decides the messages.
    // For each kind the last camera with a result decides it.
    internal class SendMouseEvents
    {
        internal const string MouseDown = "OnMouseDown";
        internal const string MouseUpAsButton = "OnMouseUpAsButton";
        internal const string MouseUp = "OnMouseUp";
        internal const string MouseDrag = "OnMouseDrag";
        internal const string MouseOver = "OnMouseOver";
        internal const string MouseExit = "OnMouseExit";
        internal const string MouseEnter = "OnMouseEnter";

        private const int kGUISlot = 0;
        private const int kColliderSlot = 1;
        private const int kCollider2DSlot = 2;
        // Layer 2 never takes part in the ray queries.
        private const int kIgnoreRaycastMask = 4;

        internal struct HitInfo
        {
            public GameObject target;
            public Camera camera;

            public void SendMessage(string name)
            {
                target.SendMessage(name, null, SendMessageOptions.DontRequireReceiver);
            }

            // Both the object and the camera are still alive.
            public static implicit operator bool(HitInfo exists)
            {
                return exists.target != null && exists.camera != null;
            }

            public static bool Compare(HitInfo lhs, HitInfo rhs)
            {
                return lhs.target == rhs.target && lhs.camera == rhs.camera;
            }
        }

        private static readonly HitInfo[] lastHit = new HitInfo[3];
        private static readonly HitInfo[] mouseDownHit = new HitInfo[3];
        private static readonly HitInfo[] currentHit = new HitInfo[3];
        private static readonly RaycastHit2D[] hits2D = new RaycastHit2D[1];
        private static Camera[] cameras;

        // Both arguments are flags: the GUI took the mouse this frame, and
        // cameras rendering into textures are passed over.
        internal static void DoSendMouseEvents(int mouseTaken, int skipTextureCameras)
        {
            Vector3 mousePosition = Input.mousePosition;
            int count = Camera.allCamerasCount;
            if (cameras == null || cameras.Length != count)
                cameras = new Camera[count];
            Camera.GetAllCameras(cameras);
            for (int i = 0; i < currentHit.Length; ++i)
                currentHit[i] = new HitInfo();
            if (mouseTaken == 0)
            {
                foreach (Camera camera in cameras)
                    HitThrough(camera, mousePosition, skipTextureCameras != 0);
            }
            for (int i = 0; i < currentHit.Length; ++i)
                SendEvents(i, currentHit[i]);
        }

        private static void HitThrough(Camera camera, Vector3 mousePosition, bool skipTextureCameras)
        {
            if (camera == null || (skipTextureCameras && camera.targetTexture != null))
                return;
            if (!camera.pixelRect.Contains(mousePosition))
                return;
            GUILayer layer = (GUILayer)camera.GetComponent(typeof(GUILayer));
            if (layer != null)
            {
                GUIElement element = layer.HitTest(mousePosition);
                currentHit[kGUISlot] = new HitInfo();
                if (element != null)
                {
                    currentHit[kGUISlot].target = element.gameObject;
                    currentHit[kGUISlot].camera = camera;
                }
            }
            if (camera.eventMask == 0)
                return;
            Ray ray = camera.ScreenPointToRay(mousePosition);
            float dz = ray.direction.z;
            float distance = Mathf.Approximately(0f, dz)
                                 ? float.PositiveInfinity
                                 : (float)System.Math.Abs(((double)camera.farClipPlane - camera.nearClipPlane) / dz);
            int mask = camera.cullingMask & camera.eventMask & ~kIgnoreRaycastMask;
            bool clearsAll = camera.clearFlags == CameraClearFlags.Skybox || camera.clearFlags == CameraClearFlags.SolidColor;

            RaycastHit hit;
            if (Physics.Raycast(ray, out hit, distance + 1f, mask))
                currentHit[kColliderSlot] = Hit(hit.rigidbody != null ? hit.rigidbody.gameObject
                                                                          : hit.collider.gameObject, camera);
            else if (clearsAll)
                currentHit[kColliderSlot] = new HitInfo();

            // Two or more intersections count as none.
            if (Physics2D.GetRayIntersectionNonAlloc(ray, hits2D, distance, mask) == 1)
            {
                RaycastHit2D hit2D = hits2D[0];
                currentHit[kCollider2DSlot] = Hit(hit2D.rigidbody != null ? hit2D.rigidbody.gameObject
                                                                              : hit2D.collider.gameObject, camera);
            }
            else if (clearsAll)
            {
                currentHit[kCollider2DSlot] = new HitInfo();
            }
        }

        private static HitInfo Hit(GameObject target, Camera camera)
        {
            HitInfo info = new HitInfo();
            info.target = target;
            info.camera = camera;
            return info;
        }

        // The press, drag and release of the hit under the pointer, then its
        // enter, over and exit against the last frame's.
        internal static void SendEvents(int i, HitInfo hit)
        {
            bool down = Input.GetMouseButtonDown(0);
            bool held = Input.GetMouseButton(0);
            if (down)
            {
                if (hit)
                {
                    mouseDownHit[i] = hit;
                    mouseDownHit[i].SendMessage(MouseDown);
                }
            }
            else if (held)
            {
                if (mouseDownHit[i])
                    mouseDownHit[i].SendMessage(MouseDrag);
            }
            else if (mouseDownHit[i])
            {
                if (HitInfo.Compare(hit, mouseDownHit[i]))
                    mouseDownHit[i].SendMessage(MouseUpAsButton);
                mouseDownHit[i].SendMessage(MouseUp);
                mouseDownHit[i] = new HitInfo();
            }

            if (HitInfo.Compare(hit, lastHit[i]))
            {
                if (hit)
                    hit.SendMessage(MouseOver);
            }
            else
            {
                if (lastHit[i])
                    lastHit[i].SendMessage(MouseExit);
                if (hit)
                {
                    hit.SendMessage(MouseEnter);
                    hit.SendMessage(MouseOver);
                }
            }
            lastHit[i] = hit;
        }
    }
}
