using System;
using System.IO;
using System.Text;

namespace NexilEngine
{
    // A console writer that sends the text of scripts and of the class library
    // to the engine's console. Until Init runs, console text goes to the class
    // library's own console.
    public partial class NexilLogWriter : TextWriter
    {
        public static void Init()
        {
            Console.SetOut(new NexilLogWriter());
        }

        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public override void Write(char value)
        {
            WriteStringToNexilLog(value.ToString());
        }

        public override void Write(string s)
        {
            WriteStringToNexilLog(s);
        }
    }
}
