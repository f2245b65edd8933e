namespace NexilEngine
{
    // Whether text input composes through the input method.
    public enum IMECompositionMode
    {
        Auto = 0,
        On = 1,
        Off = 2,
    }
}
