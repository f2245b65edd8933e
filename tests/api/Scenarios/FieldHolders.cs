using System.Globalization;
using NexilEngine;

namespace ApiScenarios
{
    // Script fields that clips animate.
    public class FieldHolder : MonoBehaviour
    {
        public float level;
        public bool lit;
        public int count;

        public static string DescribeOf(FieldHolder holder)
        {
            return holder.Describe();
        }

        public string Describe()
        {
            return "level " + level.ToString("0.###", CultureInfo.InvariantCulture) + " lit " + lit + " count " + count;
        }
    }

    public class OtherFieldHolder : MonoBehaviour
    {
        public float other;
    }
}
