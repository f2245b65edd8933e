using System;

namespace ApiScenarios
{
    // Methods the engine calls by name: instance and static, with and without one argument.
    public class ReflectionTarget
    {
        private string Echo()
        {
            return "instance, no argument";
        }

        private string Echo(string value)
        {
            return "instance, one argument " + value;
        }

        private static string StaticEcho()
        {
            return "static, no argument";
        }

        public static string StaticEcho(string value)
        {
            return "static, one argument " + value;
        }

        private string OnlyInstance()
        {
            return "instance only";
        }

        private static string OnlyStatic()
        {
            return "static only";
        }

        private void Thrower()
        {
            throw new InvalidOperationException("thrown by the method");
        }
    }
}
