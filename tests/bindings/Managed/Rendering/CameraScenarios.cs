using System;
using NexilEngine;

namespace RenderingScenarios
{
    public static class CameraScenarios
    {
        static Camera NewCamera(string name, float depth)
        {
            GameObject gameObject = new GameObject(name);
            Camera camera = (Camera)gameObject.AddComponent(typeof(Camera));
            camera.depth = depth;
            return camera;
        }

        // Sets every projection and mask setting, then reads each back
        // through its getter and its short alias.
        public static string SetSettings(Camera camera)
        {
            camera.fieldOfView = 45f;
            camera.nearClipPlane = 0.5f;
            camera.farClipPlane = 250f;
            camera.orthographicSize = 3f;
            camera.orthographic = true;
            camera.cullingMask = 0x0F;
            camera.eventMask = 0x30;
            camera.clearFlags = CameraClearFlags.SolidColor;
            return Probe.Join(Probe.N(camera.fieldOfView), Probe.N(camera.fov), Probe.N(camera.nearClipPlane),
                              Probe.N(camera.near), Probe.N(camera.farClipPlane), Probe.N(camera.far),
                              Probe.N(camera.orthographicSize), camera.orthographic, camera.isOrthographic,
                              camera.cullingMask, camera.eventMask, camera.clearFlags);
        }

        public static string Settings(Camera camera)
        {
            return Probe.Join(Probe.N(camera.fieldOfView), Probe.N(camera.nearClipPlane), Probe.N(camera.farClipPlane),
                              Probe.N(camera.orthographicSize), camera.orthographic, camera.depth, camera.cullingMask,
                              camera.eventMask, camera.clearFlags);
        }

        // The viewport set in normalized coordinates, read back with the
        // pixel rectangle, its size and the aspect that follows it.
        public static string Viewport(Camera camera, float x, float y, float width, float height)
        {
            camera.rect = new Rect(x, y, width, height);
            return Probe.Join(Probe.Text(camera.rect), Probe.Text(camera.pixelRect), Probe.N(camera.pixelWidth),
                              Probe.N(camera.pixelHeight), Probe.N(camera.aspect));
        }

        public static string Target(Camera camera)
        {
            RenderTexture texture = camera.targetTexture;
            return texture == null ? "<none>" : texture.name;
        }

        // A point straight ahead and one off the axis, to the screen and the
        // viewport and back.
        public static string Conversions(Camera camera)
        {
            Vector3 ahead = new Vector3(0f, 0f, 10f);
            Vector3 aside = new Vector3(1f, -2f, 10f);
            Vector3 asideOnScreen = camera.WorldToScreenPoint(aside);
            Vector3 asideInViewport = camera.WorldToViewportPoint(aside);
            return Probe.Join(Probe.Text(camera.WorldToScreenPoint(ahead)), Probe.Text(camera.WorldToViewportPoint(ahead)),
                              Probe.Text(asideOnScreen), Probe.Text(asideInViewport),
                              Probe.Text(camera.ScreenToWorldPoint(asideOnScreen)),
                              Probe.Text(camera.ViewportToWorldPoint(asideInViewport)),
                              Probe.Text(camera.ScreenToViewportPoint(new Vector3(160f, 120f, 3f))));
        }

        // Rays through the middle of the screen and through the middle of its right edge.
        public static string ScreenRays(Camera camera)
        {
            Ray middle = camera.ScreenPointToRay(new Vector3(320f, 240f, 0f));
            Ray edge = camera.ScreenPointToRay(new Vector3(640f, 240f, 0f));
            return Probe.Join(Probe.Text(middle.origin), Probe.Text(middle.direction), Probe.Text(edge.origin),
                              Probe.Text(edge.direction));
        }

        // A view set by the script stays while the transform moves, until
        // the reset makes the view follow the transform again: the set
        // translation, then the reset one, then the moved camera's distance.
        public static string DetachedView(Camera camera)
        {
            Matrix4x4 view = camera.worldToCameraMatrix;
            view.m03 = 5f;
            camera.worldToCameraMatrix = view;
            camera.transform.position = new Vector3(0f, 0f, 9f);
            string detached = Probe.N(camera.worldToCameraMatrix.m03);
            camera.ResetWorldToCameraMatrix();
            Matrix4x4 following = camera.worldToCameraMatrix;
            return Probe.Join(detached, Probe.N(following.m03), Probe.N(following.m23));
        }

        // Camera.main before and after tagging, with the tagged camera disabled, and after re-enabling.
        public static string MainCamera()
        {
            Camera first = NewCamera("First", 0f);
            Camera second = NewCamera("Second", 1f);
            string untagged = Camera.main == null ? "<none>" : Camera.main.name;
            first.gameObject.tag = "MainCamera";
            second.gameObject.tag = "MainCamera";
            first.enabled = false;
            string firstDisabled = Camera.main.name;
            second.enabled = false;
            string bothDisabled = Camera.main == null ? "<none>" : Camera.main.name;
            first.enabled = true;
            return Probe.Join(untagged, firstDisabled, bothDisabled, Camera.main.name, Camera.mainCamera.name);
        }

        public static string AllCameras()
        {
            return Probe.Join(Camera.allCamerasCount, Probe.Names(Camera.allCameras));
        }

        public static string Redepth(Camera camera, float depth)
        {
            camera.depth = depth;
            return Probe.Names(Camera.allCameras);
        }

        // Fills an array of the given length (-1: null) whose slots start as
        // a marker camera; the count stored, then the array.
        public static string FillAllCameras(int length)
        {
            if (length < 0)
                return Probe.Catch(() => Camera.GetAllCameras(null));
            Camera marker = NewCamera("Marker", 50f);
            marker.enabled = false;
            Camera[] cameras = new Camera[length];
            for (int i = 0; i < length; ++i)
                cameras[i] = marker;
            int stored = 0;
            string outcome = Probe.Catch(() => stored = Camera.GetAllCameras(cameras));
            return Probe.Join(outcome, stored, Probe.Names(cameras));
        }

        // Sets distances of the given count (-1: null) where layer i gets i,
        // then reads them back: the outcome, the length read and the first,
        // second and last layer.
        public static string CullDistances(Camera camera, int count)
        {
            float[] distances = null;
            if (count >= 0)
            {
                distances = new float[count];
                for (int i = 0; i < count; ++i)
                    distances[i] = i;
            }
            string outcome = Probe.Catch(() => camera.layerCullDistances = distances);
            float[] read = camera.layerCullDistances;
            return Probe.Join(outcome, read.Length, Probe.N(read[0]), Probe.N(read[1]), Probe.N(read[31]));
        }

        // Every member of a destroyed camera raises the same way.
        public static string DestroyedCamera(int count)
        {
            Camera camera = NewCamera("Gone", 0f);
            NexilEngine.Object.DestroyImmediate(camera);
            float[] distances = count >= 0 ? new float[count] : null;
            return Probe.Join(Probe.Catch(() => camera.fieldOfView = 1f), Probe.Catch(() => camera.depth.ToString()),
                              Probe.Catch(() => camera.pixelRect.ToString()),
                              Probe.Catch(() => camera.WorldToScreenPoint(Vector3.zero)),
                              Probe.Catch(() => camera.layerCullDistances = distances));
        }
    }
}
