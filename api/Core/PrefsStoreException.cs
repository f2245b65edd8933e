using System;

namespace NexilEngine
{
    // Raised by the PlayerPrefs setters when the store refuses a value.
    public sealed class PrefsStoreException : Exception
    {
        public PrefsStoreException(string message) : base(message)
        {
        }
    }
}
