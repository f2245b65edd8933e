using System.Collections;
using System.Reflection;
using System.Runtime.Serialization;
using System.Text;
using System.Threading;
using NexilEngine;

namespace ServiceScenarios
{
    // One request at a time, kept between the native test's steps.
    public static class WWWScenarios
    {
        private static WWW s_Request;

        public static string Get(string url)
        {
            s_Request = new WWW(url);
            return "started";
        }

        // A form of "name=value" text fields, then, when given, one file field.
        public static string PostForm(string url, string[] fields, string fileField, string fileName, string fileText)
        {
            WebForm form = new WebForm();
            foreach (string field in fields)
            {
                int separator = field.IndexOf('=');
                form.AddField(field.Substring(0, separator), field.Substring(separator + 1));
            }
            if (fileField != null)
                form.AddBinaryData(fileField, Encoding.UTF8.GetBytes(fileText), fileName, "text/plain");
            s_Request = new WWW(url, form);
            return "started";
        }

        // Headers and a body straight to the internal call, as the form constructor passes them.
        public static string Init(string url, byte[] postData, string[] headers)
        {
            s_Request = (WWW)FormatterServices.GetUninitializedObject(typeof(WWW));
            MethodInfo init = typeof(WWW).GetMethod("InitWWW", BindingFlags.NonPublic | BindingFlags.Instance);
            init.Invoke(s_Request, new object[] { url, postData, headers });
            return "started";
        }

        public static string IsDone()
        {
            return s_Request.isDone.ToString();
        }

        public static string Progress()
        {
            return s_Request.progress.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        // error | byte count | the bytes as text.
        public static string Result()
        {
            byte[] bytes = s_Request.bytes;
            string error = s_Request.error;
            return Probe.Join(error == null ? "no error" : error, bytes == null ? "null" : bytes.Length.ToString(),
                              bytes == null ? "" : Encoding.UTF8.GetString(bytes));
        }

        // The texture's instance ID, width and height; "null" for none.
        public static string Texture()
        {
            Texture2D texture = s_Request.texture;
            return texture == null ? "null" : Probe.Join(texture.GetInstanceID(), texture.width, texture.height);
        }

        public static string Dispose()
        {
            s_Request.Dispose();
            return "disposed";
        }

        // The finalizer's release, twice; then what the members raise.
        public static string FinalizeTwiceThenUse()
        {
            MethodInfo destroy = typeof(WWW).GetMethod("DestroyWWW", BindingFlags.NonPublic | BindingFlags.Instance);
            destroy.Invoke(s_Request, new object[] { false });
            destroy.Invoke(s_Request, new object[] { false });
            return Probe.Join(Probe.Catch(() => s_Request.bytes.ToString()), Probe.Catch(() => s_Request.isDone.ToString()),
                              Probe.Catch(() => s_Request.error.ToString()), Probe.Catch(() => s_Request.progress.ToString()));
        }

        // As the collector's finalizer thread lets go of a dropped request.
        public static string DisposeOnAnotherThread()
        {
            WWW request = s_Request;
            Thread worker = new Thread(() => request.Dispose());
            worker.Start();
            worker.Join();
            return "disposed elsewhere";
        }
    }
}
