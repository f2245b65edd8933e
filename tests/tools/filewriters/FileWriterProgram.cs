using System;
using System.Text;

// The game's file writers that need no engine, as a program of their own, so
// that a test can kill one between the steps of a write (the kill-at-rename
// library) and look at what is left:
//   mono nexil-file-writer.exe credential <folder> <key> <value>
//   mono nexil-file-writer.exe replace <path> <text>
public static class FileWriterProgram
{
    public static int Main(string[] args)
    {
        if (args.Length == 4 && args[0] == "credential")
        {
            new FileCredentialStore(args[1]).Put(args[2], args[3]);
            return LogUtil.Errors == 0 ? 0 : 1;
        }
        if (args.Length == 3 && args[0] == "replace")
        {
            AtomicFile.Replace(args[1], new UTF8Encoding(false).GetBytes(args[2]));
            return 0;
        }
        Console.Error.WriteLine("usage: nexil-file-writer.exe credential <folder> <key> <value> | replace <path> <text>");
        return 2;
    }
}

// The game's log, as the writers use it here: to the error output.
public static class LogUtil
{
    public static int Errors;

    public static void LogError(string message)
    {
        Errors++;
        Console.Error.WriteLine(message);
    }
}
