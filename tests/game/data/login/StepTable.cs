using System.Collections.Generic;

namespace GameTests.Data.Login
{
    // Points the enter-game table's missing classes at the stand-ins of
    // GameTests.Data.Login.Steps for one test, and puts the table back.
    internal sealed class StepTable : System.IDisposable
    {
        public const string StandInNamespace = "GameTests.Data.Login.Steps.";
        private readonly string[,] m_Saved;

        public StepTable()
        {
            string[,] table = ServerManager.EnterGameSteps;
            m_Saved = (string[,])table.Clone();
            for (int i = 0; i < table.GetLength(0); i++)
            {
                if (typeof(ServerManager).Assembly.GetType(table[i, 0], false) == null)
                    table[i, 0] = StandInNamespace + table[i, 0];
            }
            Steps.StepRequest.Sent.Clear();
        }

        public static string ResponseName(int step)
        {
            return ServerManager.EnterGameSteps[step - 1, 2];
        }

        // Every answer name of the table, in order.
        public static List<string> ResponseNames()
        {
            List<string> names = new List<string>();
            for (int i = 0; i < ServerManager.EnterGameSteps.GetLength(0); i++)
                names.Add(ServerManager.EnterGameSteps[i, 2]);
            return names;
        }

        public void Set(int step, int column, string value)
        {
            ServerManager.EnterGameSteps[step - 1, column] = value;
        }

        public void Dispose()
        {
            string[,] table = ServerManager.EnterGameSteps;
            for (int i = 0; i < table.GetLength(0); i++)
                for (int j = 0; j < table.GetLength(1); j++)
                    table[i, j] = m_Saved[i, j];
        }
    }

    // The progress manager's tutorial progress.
    internal sealed class StandInProgress : BaseObject, IGameProgress
    {
        public int progress;

        public int Progress
        {
            get { return progress; }
        }
    }

    // A reader of the player data that notes its turn, and may fail.
    internal sealed class RecordingReader : BaseObject, ILoginDataHook
    {
        public readonly string name;
        public readonly List<string> journal;
        public bool fails;

        public RecordingReader(string name, List<string> journal)
        {
            this.name = name;
            this.journal = journal;
        }

        public void OnLoginData(Dictionary<string, object> data)
        {
            journal.Add(name);
            if (fails)
                throw new System.InvalidOperationException("broken " + name);
        }
    }
}
