namespace NexilEngine
{
    // Told before the engine serializes a script object and after it deserialized one.
    public interface ISerializationCallbackReceiver
    {
        void OnBeforeSerialize();
        void OnAfterDeserialize();
    }
}
