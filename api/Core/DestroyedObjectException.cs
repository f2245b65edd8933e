using System;
using System.Runtime.Serialization;

namespace NexilEngine
{
    // Raised for a use of an engine object after it was destroyed; carries the
    // null-pointer result code.
    [Serializable]
    public class DestroyedObjectException : SystemException
    {
        private const int kResultCode = unchecked((int)0x80004003);
        private const string kDefaultMessage = "The object has been destroyed but you are still trying to access it.";

        public DestroyedObjectException() : base(kDefaultMessage)
        {
            HResult = kResultCode;
        }

        public DestroyedObjectException(string message) : base(message)
        {
            HResult = kResultCode;
        }

        protected DestroyedObjectException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
