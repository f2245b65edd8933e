// An owner that takes its items' changes unboxed: the items write numbers
// without making a box and hand the change over as a PropertyChange. Other
// owners receive boxes through IPropertyOwner.NotifyPropertyChanged.
public interface IPropertyChangeOwner : IPropertyOwner
{
    void NotifyPropertyChanged(ref PropertyChange change);
}
