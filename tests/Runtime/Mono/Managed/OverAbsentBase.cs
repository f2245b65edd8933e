// Types over an assembly that is not there at run time: one whose base class
// lives in it, one whose static field is of a type from it, and a plain
// holder beside them whose static field the liveness walk must still read.
namespace OverAbsentBase
{
    public class DerivedFromAbsent : AbsentLibrary.AbsentBase
    {
        public static object Held;
    }

    public class HoldsAbsentType
    {
        public static AbsentLibrary.AbsentThing Thing;
        public static object Held;
    }

    public static class PlainHolder
    {
        public static object Held;

        public static void Hold(object value)
        {
            Held = value;
        }

        public class Nested
        {
            public static object Held;

            public static void Hold(object value)
            {
                Held = value;
            }
        }
    }
}
