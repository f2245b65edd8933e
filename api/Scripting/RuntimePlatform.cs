namespace NexilEngine
{
    // The platform a player runs on, by the engine's platform numbers; this
    // player is IPhonePlayer. The two web players and the desktop editor are
    // the numbers scripts compare against.
    public enum RuntimePlatform
    {
        OSXWebPlayer = 3,
        WindowsWebPlayer = 5,
        WindowsEditor = 7,
        IPhonePlayer = 8,
    }
}
