// What owns PropertyItems (the battle units and the scenes): an owned item
// reports its changes here, and the owner answers lookups by key.
public interface IPropertyOwner
{
    void NotifyPropertyChanged(int key, object oldValue, object newValue);
    PropertyItem GetProperty(int key);
}
