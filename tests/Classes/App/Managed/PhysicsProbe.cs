using System;
using System.Globalization;
using NexilEngine;

namespace NexilPlayerTests
{
    // Reads the sample view's physics as the player loaded it: in its first
    // Update a ray from the camera at the centre cube and a step of the walker
    // down onto the floor; after a second, where the floating crate is, where
    // the pendulum has swung on its hinge, where the 2D box came to rest on
    // its ground, what a ray along z meets of the 2D colliders, where the 2D
    // pendulum has swung on its hinge joint and how far
    // from its rail the cloth holds its weight; then quits.
    public class PhysicsProbe : MonoBehaviour
    {
        private const int ReadCrateInUpdate = 60;

        private int m_Updates;

        void Update()
        {
            m_Updates++;
            if (m_Updates == 1)
            {
                RaycastHit hit;
                bool found = Physics.Raycast(new Ray(new Vector3(0f, 0f, -6f), Vector3.forward), out hit,
                                             float.PositiveInfinity, -1);
                Write("the ray hit {0}", found ? hit.collider.gameObject.name + " (" + hit.collider.GetType().Name +
                                                     ") at " + hit.distance.ToString("0.00", CultureInfo.InvariantCulture)
                                               : "nothing");
                GameObject walker = GameObject.Find("Sample Walker");
                CharacterController controller = walker.GetComponent<CharacterController>();
                CollisionFlags flags = controller.Move(new Vector3(0.5f, -0.5f, 0f));
                Write("the walker moved with {0} to ({1:0.00}, {2:0.00}, {3:0.00})", flags,
                      walker.transform.position.x, walker.transform.position.y, walker.transform.position.z);
            }
            if (m_Updates == ReadCrateInUpdate)
            {
                GameObject crate = GameObject.Find("Sample Crate");
                Write("the crate floats at y {0:0.00} with a constant force {1}", crate.transform.position.y,
                      crate.constantForce != null);
                GameObject bob = GameObject.Find("Sample Pendulum");
                Vector3 fromHinge = bob.transform.position - new Vector3(-3f, 0f, 8f);
                Write("the pendulum swings {0:0.0} from its hinge in z {1:0.00}, below it {2}, with a hinge joint {3}",
                      fromHinge.magnitude, bob.transform.position.z, fromHinge.y < -0.1f, bob.hingeJoint != null);
                GameObject box = GameObject.Find("Sample Box 2D");
                Write("the 2D box stands at ({0:0.0}, {1:0.0}, {2:0.0}) after {3:0.00} s", box.transform.position.x,
                      box.transform.position.y, box.transform.position.z, Time.time);
                RaycastHit2D[] hits = new RaycastHit2D[2];
                int count = Physics2D.GetRayIntersectionNonAlloc(new Ray(new Vector3(6f, -1.7f, 0f), Vector3.forward),
                                                                 hits, float.PositiveInfinity, -1);
                Write("the 2D ray hit {0} collider(s), first {1} with a body {2}", count,
                      count > 0 ? hits[0].collider.gameObject.name : "none", count > 0 && hits[0].rigidbody != null);
                GameObject ball = GameObject.Find("Sample Pendulum 2D");
                Vector3 fromHinge2D = ball.transform.position - new Vector3(9f, 0f, 8f);
                Write("the 2D pendulum swings {0:0.0} from its hinge, below it {1}", fromHinge2D.magnitude,
                      fromHinge2D.y < -0.1f);
                // The cloth is 1 long; swinging down from its rail it keeps its weight that far.
                GameObject weight = GameObject.Find("Sample Cloth Weight");
                GameObject rail = GameObject.Find("Sample Cloth Rail");
                float apart = (weight.transform.position - rail.transform.position).magnitude;
                Write("the cloth holds its weight {0} from its rail, swung down {1}",
                      apart > 0.8f && apart < 1.3f ? "about its length"
                                                   : apart.ToString("0.00", CultureInfo.InvariantCulture),
                      weight.transform.position.y < rail.transform.position.y - 0.2f);
                GameObject flag = GameObject.Find("Sample Skinned Cloth");
                Write("the skinned cloth has its renderer {0}", flag.GetComponent<SkinnedMeshRenderer>() != null);
                Application.Quit();
            }
        }

        private static void Write(string format, params object[] values)
        {
            Console.WriteLine("PhysicsProbe: " + string.Format(CultureInfo.InvariantCulture, format, values));
        }
    }
}
