// One element of an array of references, wrapped in a struct. A store into an
// array of a class or interface type checks the stored object's type against
// the array's (arrays are covariant), through a call of its own per store; a
// store into a field of a struct element is a plain write. For the arrays a
// battle fills many times a turn.
public struct ArraySlot<T> where T : class
{
    public T Item;
}
