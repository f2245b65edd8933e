// Caps and culling for a prefab registered through the pool helper.
public class PrefabPoolSettings
{
    public bool limitInstances;
    public bool limitFIFO;
    public int limitAmount;
    public bool cullDespawned;
    public int cullAbove;
    public int cullDelay;
    public int cullMaxPerPass;
}
