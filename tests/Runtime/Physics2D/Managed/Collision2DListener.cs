using System.Globalization;
using NexilEngine;

namespace Physics2DScenarios
{
    // Journals the 2D collision and trigger messages its game object receives,
    // with what the Collision2D tells this side about the other.
    public class Collision2DListener : MonoBehaviour
    {
        void OnCollisionEnter2D(Collision2D collision)
        {
            bool normalsTowardMe = collision.contacts.Length > 0;
            bool contactsOtherThenMe = true;
            Vector3 towardMe = transform.position - collision.transform.position;
            foreach (ContactPoint2D contact in collision.contacts)
            {
                normalsTowardMe &= contact.normal.x * towardMe.x + contact.normal.y * towardMe.y > 0f;
                contactsOtherThenMe &= contact.collider == collision.collider &&
                                       contact.otherCollider.gameObject == gameObject;
            }
            Journal.Write(string.Format(
                CultureInfo.InvariantCulture,
                "enter {0} other={1} body={2} contacts={3} normalsTowardMe={4} otherThenMe={5} relativeVelocityX={6:0.0}",
                gameObject.name, collision.gameObject.name,
                collision.rigidbody == null ? "none" : collision.rigidbody.gameObject.name, collision.contacts.Length,
                normalsTowardMe, contactsOtherThenMe, collision.relativeVelocity.x));
        }

        void OnCollisionExit2D(Collision2D collision)
        {
            Journal.Write("exit " + gameObject.name + " other=" + collision.gameObject.name);
        }

        void OnTriggerEnter2D(Collider2D other)
        {
            Journal.Write("trigger " + gameObject.name + " other=" + other.gameObject.name + " body=" +
                          (other.attachedRigidbody == null ? "none" : other.attachedRigidbody.gameObject.name));
        }
    }
}
