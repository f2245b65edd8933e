// An effect component that shows one of several children by index: a prefab
// spawner hands every copy it makes its selection index.
public interface IKxChildSelector
{
    void Select(int index, bool immediate);
}
