namespace MonoCoreTests
{
    // The per-frame call of the invocation benchmark: an empty parameterless method.
    public class EmptyUpdater
    {
        public void Update()
        {
        }
    }
}
