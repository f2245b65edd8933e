using System;
using System.Globalization;
using NexilEngine;

namespace NexilPlayerTests
{
    // Casts rays from a camera through two screen points, one on a box
    // collider it made and one beside it, in its first Update; then quits.
    // The camera stands at (0, 1, -10) looking along +z with its default
    // 60-degree field of view and 0.3 near plane, on the screen the player
    // runs with.
    public class CameraRayProbe : MonoBehaviour
    {
        private static readonly Vector3 kCameraPosition = new Vector3(0f, 1f, -10f);
        private static readonly Vector3 kBoxCentre = new Vector3(3f, 2f, 10f);

        private Camera m_Camera;

        void Start()
        {
            GameObject eye = new GameObject("eye");
            eye.transform.position = kCameraPosition;
            m_Camera = (Camera)eye.AddComponent(typeof(Camera));

            GameObject target = new GameObject("target");
            target.transform.position = kBoxCentre;
            BoxCollider box = (BoxCollider)target.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(2f, 2f, 2f);
        }

        void Update()
        {
            Vector3 onTheBox = m_Camera.WorldToScreenPoint(kBoxCentre);
            Report("the box", onTheBox);
            Report("beside it", new Vector3(onTheBox.x - 60f, onTheBox.y, 0f));
            Application.Quit();
        }

        private void Report(string what, Vector3 screenPoint)
        {
            RaycastHit hit;
            bool found = Physics.Raycast(m_Camera.ScreenPointToRay(screenPoint), out hit, float.PositiveInfinity, -1);
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
                                            "CameraRayProbe: the ray through ({0:0}, {1:0}) at {2} hit {3}",
                                            screenPoint.x, screenPoint.y, what,
                                            found ? hit.collider.gameObject.name + " at " +
                                                        hit.distance.ToString("0.00", CultureInfo.InvariantCulture)
                                                  : "nothing"));
        }
    }
}
