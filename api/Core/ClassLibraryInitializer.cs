namespace NexilEngine
{
    // Prepares the class library for scripts: their console text goes to the
    // engine's console from here on.
    public static class ClassLibraryInitializer
    {
        public static void Init()
        {
            NexilLogWriter.Init();
        }
    }
}
