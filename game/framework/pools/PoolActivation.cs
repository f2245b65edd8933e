using NexilEngine;

// Every pooled object is switched on and off here, so the pools have one
// place that decides what "active" means.
public static class PoolActivation
{
    public static void SetActive(GameObject target, bool active)
    {
        target.SetActive(active);
    }

    public static bool IsActive(GameObject target)
    {
        return target.activeInHierarchy;
    }
}
