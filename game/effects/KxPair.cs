// Two references held together.
public class KxPair
{
    public readonly object first;
    public readonly object second;

    public KxPair(object first, object second)
    {
        this.first = first;
        this.second = second;
    }
}
