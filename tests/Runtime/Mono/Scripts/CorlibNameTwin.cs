namespace System
{
    // Shares its full name with a core-library class: class lookups by name
    // must answer the core library's.
    public sealed class Version
    {
    }
}
