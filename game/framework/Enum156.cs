// A window argument, passed in one-element arrays. The windows that pass it
// name its values.
public enum Enum156
{
}
