using NexilEngine;

// Puts its object on the layer the city's taps are cast against.
public class LayerSetter : MonoBehaviour
{
    public const int BuildingLayer = 12;

    void Start()
    {
        gameObject.layer = BuildingLayer;
    }
}
