using System.Globalization;
using NexilEngine;

namespace PhysicsScenarios
{
    // Journals the collision and trigger messages its game object receives.
    public class CollisionListener : MonoBehaviour
    {
        void OnCollisionEnter(Collision collision)
        {
            Write("enter", collision);
        }

        void OnCollisionExit(Collision collision)
        {
            Journal.Write(string.Format(CultureInfo.InvariantCulture, "exit {0} other={1} contacts={2}",
                                        gameObject.name, collision.gameObject.name, collision.contacts.Length));
        }

        void OnTriggerEnter(Collider other)
        {
            Journal.Write("trigger " + gameObject.name + " other=" + other.gameObject.name);
        }

        void Write(string what, Collision collision)
        {
            ContactPoint first = collision.contacts[0];
            bool normalsTowardMe = true;
            foreach (ContactPoint contact in collision.contacts)
            {
                Vector3 towardMe = transform.position - contact.point;
                normalsTowardMe &= Vector3.Dot(contact.normal, towardMe) > 0.0f;
            }
            Journal.Write(string.Format(
                CultureInfo.InvariantCulture,
                "{0} {1} other={2} body={3} this={4} otherCollider={5} normalsTowardMe={6} otherAheadAlongX={7}", what,
                gameObject.name, collision.collider.gameObject.name,
                collision.rigidbody == null ? "none" : collision.rigidbody.gameObject.name,
                first.thisCollider.gameObject.name, first.otherCollider.gameObject.name, normalsTowardMe,
                collision.relativeVelocity.x > 0.0f));
        }
    }
}
