using System;
using System.Globalization;
using NexilEngine;

namespace NexilPlayerTests
{
    // Casts rays from a camera through two screen points, one on a box
    // collider it made and one beside it, in its first Update; then quits.
    // The rays are built from the camera's projection by hand: a camera at
    // (0, 1, -10) looking along +z, vertical field of view 60 degrees, near
    // plane 0.3, on a 480 x 320 screen.
    public class CameraRayProbe : MonoBehaviour
    {
        private const float kFieldOfView = 60f;
        private const float kNear = 0.3f;
        private const float kScreenWidth = 480f;
        private const float kScreenHeight = 320f;
        private static readonly Vector3 kCameraPosition = new Vector3(0f, 1f, -10f);
        private static readonly Vector3 kBoxCentre = new Vector3(3f, 2f, 10f);

        private static float TanHalfFieldOfView
        {
            get { return (float)Math.Tan(kFieldOfView * 0.5 * Math.PI / 180.0); }
        }

        private static float Aspect
        {
            get { return kScreenWidth / kScreenHeight; }
        }

        // Pixels from the bottom left corner.
        private static Vector3 WorldToScreenPoint(Vector3 point)
        {
            Vector3 view = point - kCameraPosition;
            float ndcX = view.x / (view.z * TanHalfFieldOfView * Aspect);
            float ndcY = view.y / (view.z * TanHalfFieldOfView);
            return new Vector3((ndcX + 1f) * 0.5f * kScreenWidth, (ndcY + 1f) * 0.5f * kScreenHeight, view.z);
        }

        // From the near plane through the screen point.
        private static Ray ScreenPointToRay(Vector3 screenPoint)
        {
            float ndcX = screenPoint.x / kScreenWidth * 2f - 1f;
            float ndcY = screenPoint.y / kScreenHeight * 2f - 1f;
            Vector3 through = new Vector3(ndcX * TanHalfFieldOfView * Aspect, ndcY * TanHalfFieldOfView, 1f);
            return new Ray(kCameraPosition + through * kNear, through);
        }

        void Start()
        {
            GameObject target = new GameObject("target");
            target.transform.position = kBoxCentre;
            BoxCollider box = (BoxCollider)target.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(2f, 2f, 2f);
        }

        void Update()
        {
            Vector3 onTheBox = WorldToScreenPoint(kBoxCentre);
            Report("the box", onTheBox);
            Report("beside it", new Vector3(onTheBox.x - 60f, onTheBox.y, 0f));
            Application.Quit();
        }

        private static void Report(string what, Vector3 screenPoint)
        {
            RaycastHit hit;
            bool found = Physics.Raycast(ScreenPointToRay(screenPoint), out hit, float.PositiveInfinity, -1);
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
                                            "CameraRayProbe: the ray through ({0:0}, {1:0}) at {2} hit {3}",
                                            screenPoint.x, screenPoint.y, what,
                                            found ? hit.collider.gameObject.name + " at " +
                                                        hit.distance.ToString("0.00", CultureInfo.InvariantCulture)
                                                  : "nothing"));
        }
    }
}
