using NexilEngine;

// A building of the main city that the player can tap: its collider's object
// carries it, with the building's id.
public class SceneBuilding : MonoBehaviour
{
    public int buildingId;
}
