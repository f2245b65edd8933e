using System.Globalization;
using NexilEngine;

namespace BindingsFixtures
{
    // Scripts' 2D queries against the 2D colliders the test made: "near" at z
    // 1, "middle" (on a body) at z 2 and "far" at z 3, all around the z axis.
    public static class Physics2DScenarios
    {
        static string Text(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        static string Describe(RaycastHit2D hit)
        {
            return hit.collider.gameObject.name + " body=" +
                   (hit.rigidbody == null ? "none" : hit.rigidbody.gameObject.name);
        }

        // A ray along +z from z -5 into arrays of two and of four.
        public static string RayHits()
        {
            Ray ray = new Ray(new Vector3(0f, 0f, -5f), Vector3.forward);
            RaycastHit2D[] two = new RaycastHit2D[2];
            RaycastHit2D[] four = new RaycastHit2D[4];
            int inTwo = Physics2D.GetRayIntersectionNonAlloc(ray, two, float.PositiveInfinity, -1);
            int inFour = Physics2D.GetRayIntersectionNonAlloc(ray, four, 20f, -1);
            return inTwo + " " + Describe(two[0]) + ", " + Describe(two[1]) + " | " + inFour + " " +
                   Describe(four[2]) + " | " + (four[3].collider == null);
        }

        // The same ray with the middle collider's layer masked out.
        public static string MaskedRayHits()
        {
            Ray ray = new Ray(new Vector3(0f, 0f, -5f), Vector3.forward);
            RaycastHit2D[] hits = new RaycastHit2D[3];
            int count = Physics2D.GetRayIntersectionNonAlloc(ray, hits, float.PositiveInfinity, ~(1 << 9));
            return count + " " + hits[0].collider.gameObject.name + " " + hits[1].collider.gameObject.name;
        }

        // The body of a collider on one, none for a collider on the ground, and a destroyed collider's refusal.
        public static string AttachedBodies()
        {
            Collider2D middle = (Collider2D)GameObject.Find("middle").collider2D;
            Collider2D near = (Collider2D)GameObject.Find("near").collider2D;
            string answer = middle.attachedRigidbody.gameObject.name + " " + (near.attachedRigidbody == null);
            Object.DestroyImmediate(near);
            try
            {
                Rigidbody2D none = near.attachedRigidbody;
                return answer + " " + (none == null);
            }
            catch (System.NullReferenceException)
            {
                return answer + " refused";
            }
        }
    }
}
