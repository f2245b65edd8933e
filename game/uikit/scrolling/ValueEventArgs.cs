// The one value an event hands its listeners; a drag-scroll panel's move
// event carries the content's move as a boxed Vector3.
public class ValueEventArgs : System.EventArgs
{
    public object Value;

    public ValueEventArgs(object value)
    {
        Value = value;
    }
}
