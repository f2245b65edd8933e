using System;
using System.Runtime.Serialization;

namespace NexilEngine
{
    // The exception the engine raises into scripts for its own errors.
    [Serializable]
    public class NexilException : Exception
    {
        // 0x80004003, the null-pointer result code.
        private const int kResult = -2147467261;
        private const string kDefaultMessage = "A Nexil Runtime error occurred!";

        public NexilException() : base(kDefaultMessage)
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

        // The result code comes back with the rest of the serialized state.
        protected NexilException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
