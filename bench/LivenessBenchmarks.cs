namespace NexilEngine.Benchmarks
{
    // A tree of records held by a static field: the graph the liveness walk follows.
    public class LivenessNode
    {
        public LivenessNode Left;
        public LivenessNode Right;
        public object Payload;
    }

    public static class LivenessGraph
    {
        public static LivenessNode[] Roots;

        public static void Build(int count)
        {
            Roots = new LivenessNode[count / 3];
            for (int i = 0; i < Roots.Length; ++i)
                Roots[i] = new LivenessNode { Left = new LivenessNode(), Right = new LivenessNode(), Payload = "leaf" };
        }
    }
}
