using System;
using System.Text;
using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The managed halves of the engine-service benchmarks: the scripts'
    // random numbers through their internal calls against the class
    // library's generator, and form bodies against the class library's
    // escaping of the same text.
    public static class ServiceBenchmarks
    {
        // Per step: one NexilEngine.Random.value (an internal call).
        public static float RandomValues(int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += NexilEngine.Random.value;
            return sum;
        }

        // Per step: one System.Random.NextDouble.
        public static float SystemRandomValues(int count)
        {
            System.Random random = new System.Random(7);
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += (float)random.NextDouble();
            return sum;
        }

        // Per step: one NexilEngine.Random.Range on ints (an internal call).
        public static float RandomRanges(int count)
        {
            int sum = 0;
            for (int i = 0; i < count; i++)
                sum += NexilEngine.Random.Range(0, 100);
            return sum;
        }

        // Per step: one System.Random.Next on the same range.
        public static float SystemRandomRanges(int count)
        {
            System.Random random = new System.Random(7);
            int sum = 0;
            for (int i = 0; i < count; i++)
                sum += random.Next(0, 100);
            return sum;
        }

        private static readonly string s_FieldText = BuildFieldText();

        private static string BuildFieldText()
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < 64; i++)
                text.Append("name=Zoë & co ");
            return text.ToString();
        }

        // Per step: one URL-encoded form body of four fields of 1 KB.
        public static float FormBodies(int count)
        {
            int length = 0;
            for (int i = 0; i < count; i++)
            {
                WebForm form = new WebForm();
                form.AddField("a", s_FieldText);
                form.AddField("b", s_FieldText);
                form.AddField("c", s_FieldText);
                form.AddField("d", s_FieldText);
                length += form.data.Length;
            }
            return length;
        }

        // Per step: the class library's escaping of the same four fields.
        public static float EscapedStrings(int count)
        {
            int length = 0;
            for (int i = 0; i < count; i++)
            {
                string body = "a=" + Uri.EscapeDataString(s_FieldText) + "&b=" + Uri.EscapeDataString(s_FieldText) +
                              "&c=" + Uri.EscapeDataString(s_FieldText) + "&d=" + Uri.EscapeDataString(s_FieldText);
                length += Encoding.UTF8.GetBytes(body).Length;
            }
            return length;
        }
    }
}
