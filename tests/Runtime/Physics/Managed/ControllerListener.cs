using System.Globalization;
using NexilEngine;

namespace PhysicsScenarios
{
    // Journals the hits its character controller reports while it moves.
    public class ControllerListener : MonoBehaviour
    {
        void OnControllerColliderHit(ControllerColliderHit hit)
        {
            Journal.Write(string.Format(CultureInfo.InvariantCulture,
                                        "hit {0} other={1} body={2} normal=({3:0.00}, {4:0.00}, {5:0.00}) " +
                                            "direction=({6:0.00}, {7:0.00}, {8:0.00}) length={9:0.00} x={10:0.00}",
                                        hit.controller.gameObject.name, hit.gameObject.name,
                                        hit.rigidbody == null ? "none" : hit.rigidbody.gameObject.name, hit.normal.x,
                                        hit.normal.y, hit.normal.z, hit.moveDirection.x, hit.moveDirection.y,
                                        hit.moveDirection.z, hit.moveLength, hit.point.x));
        }
    }
}
