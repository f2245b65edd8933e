namespace NexilEngine
{
    // Authorization modes a script may request; bits of one mask.
    public enum UserAuthorization
    {
        WebCam = 1,
        Microphone = 2,
    }
}
