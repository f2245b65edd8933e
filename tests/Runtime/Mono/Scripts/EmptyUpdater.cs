namespace MonoCoreTests
{
    // The per-frame call of the invocation benchmark: a parameterless method
    // that does nothing but count its calls, so that the benchmark can check
    // outside its timed loop that every Update it timed really ran.
    public class EmptyUpdater
    {
        public static int UpdateCount;

        // The Updates counted since the last take, and the count reset.
        public static int TakeUpdateCount()
        {
            int count = UpdateCount;
            UpdateCount = 0;
            return count;
        }

        public void Update()
        {
            UpdateCount++;
        }
    }
}
