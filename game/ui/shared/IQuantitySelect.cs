// The quantity window (type 124): a window that lets the player choose how
// many of one item to use, up to a maximum, and posts the choice. Its opener
// opens the type, then sets the item on the open window.
public interface IQuantitySelect
{
    void Set(int itemId, string name, int maximum);
}
