namespace NexilEngine
{
    // What a camera clears before it draws: the engine's clear-mode numbers.
    public enum CameraClearFlags
    {
        Skybox = 1,
        SolidColor = 2,
        Depth = 3,
        Nothing = 4,
    }
}
