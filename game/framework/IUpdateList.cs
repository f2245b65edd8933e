// The per-frame list of IUpdate objects: the main behaviour's, which the
// registry puts its updatable managers on.
public interface IUpdateList
{
    // An object listed already stays listed once.
    void AddUpdate(IUpdate item);

    void RemoveUpdate(IUpdate item);
}
