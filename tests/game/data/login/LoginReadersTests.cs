using System;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    // The player data reaches the managers the game starts: every reader the
    // enter-game sequence hands it to is a manager of the start-up list and
    // reads the player data.
    [TestFixture]
    public class LoginReadersTests
    {
        [Test]
        public void EveryPlayerDataReader_IsAStartedManagerThatReadsIt()
        {
            foreach (string[] readers in new[] { ServerManager.LoginDataReaders, ServerManager.LateLoginDataReaders })
            {
                foreach (string name in readers)
                {
                    CollectionAssert.Contains(GameMain.ManagerClassNames, name, name + " is started");
                    Type type = GameMain.FindManagerClass(name);
                    Assert.IsNotNull(type, name);
                    Assert.IsTrue(typeof(ILoginDataHook).IsAssignableFrom(type), name + " reads the player data");
                }
            }
        }
    }
}
