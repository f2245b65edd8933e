using NexilEngine;

// The spring that eases an object's local position towards a target, as the
// panel uses it to bring dragged content back inside its clip area.
public interface IUISpringPositions
{
    // Starts (or retargets) the object's spring towards the local position,
    // on real time and in local space.
    void Begin(GameObject target, Vector3 localPosition, float strength);

    // Disables the object's spring when it carries one.
    void Stop(GameObject target);
}
