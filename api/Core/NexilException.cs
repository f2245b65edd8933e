using System;

namespace NexilEngine
{
    // The exception the engine raises into scripts for its own errors.
    [Serializable]
    public class NexilException : Exception
    {
        // E_FAIL.
        private const int kResult = -2147467261;

        public NexilException() : base("A Nexil Runtime error occurred!")
        {
            HResult = kResult;
        }

        public NexilException(string message) : base(message)
        {
            HResult = kResult;
        }

        public NexilException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = kResult;
        }
    }
}
