using NexilEngine;

// The challenge window's hold on the floor's model, and whether a run is on
// its way: while busy, the window's reset, automatic-run and purchase buttons
// do nothing.
public class ChallengeModelController : MonoBehaviour
{
    public GameObject model;
    public bool busy;
}
