using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    public class WarmUpRecord
    {
        public int id;
    }

    // A reader's shape: a table keyed by a value type, calls after
    // instructions with long operands (a switch, 8-byte constants, a string),
    // a method taken as a delegate and one nothing calls.
    public class WarmUpReader
    {
        public readonly Dictionary<int, WarmUpRecord> table = new Dictionary<int, WarmUpRecord>();
        public readonly List<string> names = new List<string>();
        public double scale;

        public void Read(int kind)
        {
            switch (kind)
            {
                case 0: scale = 1.5; break;
                case 1: scale = 2.5; break;
                case 2: scale = 3.5; break;
                case 3: scale = 4.5; break;
                default: scale = 123456789012L; break;
            }
            table[kind] = new WarmUpRecord();
            Keep("after the switch");
            Action later = Later;
            later();
        }

        public void Unreached()
        {
        }

        private void Keep(string name)
        {
            List<long> ids = new List<long>();
            ids.Add(name.Length);
            names.Add(name);
        }

        private void Later()
        {
        }
    }

    public interface IWarmUpNamed
    {
        string Name();
    }

    public abstract class WarmUpShape
    {
        public abstract int Sides();
    }

    // Called only through its base and its interface; NotCalled by nothing.
    public class WarmUpSquare : WarmUpShape, IWarmUpNamed
    {
        public override int Sides()
        {
            return 4;
        }

        string IWarmUpNamed.Name()
        {
            return "square";
        }

        public void NotCalled()
        {
        }
    }

    public class WarmUpMaker
    {
        public static int Make()
        {
            WarmUpShape shape = new WarmUpSquare();
            return shape.Sides() + ((IWarmUpNamed)shape).Name().Length;
        }

        public static System.Collections.IEnumerator Routine()
        {
            yield return null;
            InsideTheRoutine();
        }

        private static void InsideTheRoutine()
        {
        }

        public static float Clock()
        {
            return NexilEngine.Time.realtimeSinceStartup;
        }
    }

    internal sealed class RecordingUpdateList : IUpdateList
    {
        public readonly List<IUpdate> items = new List<IUpdate>();

        public void AddUpdate(IUpdate item)
        {
            if (!items.Contains(item))
                items.Add(item);
        }

        public void RemoveUpdate(IUpdate item)
        {
            items.Remove(item);
        }
    }

    [TestFixture]
    public class LoginDataWarmUpTests
    {
        private const BindingFlags kAll = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                          BindingFlags.Static | BindingFlags.DeclaredOnly;

        private static MethodBase Method(Type type, string name)
        {
            return type.GetMethod(name, kAll);
        }

        private static LoginDataWarmUp WarmUpFrom(string rootName)
        {
            return new LoginDataWarmUp(new MethodBase[] { Method(typeof(WarmUpReader), rootName) });
        }

        private static List<string> Names(LoginDataWarmUp warmUp)
        {
            List<string> names = new List<string>();
            foreach (MethodBase method in warmUp.Readied)
                names.Add(method.DeclaringType + "." + method.Name);
            return names;
        }

        [Test]
        public void TheWalk_ReadiesWhatTheRootCalls_AndTheValueTypeInstantiationsInside_ButNotThePlatformsSharedCode()
        {
            LoginDataWarmUp warmUp = WarmUpFrom("Read");
            Assert.IsTrue(warmUp.Step(double.PositiveInfinity));
            List<string> names = Names(warmUp);
            string reader = typeof(WarmUpReader).ToString();
            string table = typeof(Dictionary<int, WarmUpRecord>).ToString();
            foreach (string expected in new[]
                     {
                         reader + ".Read", reader + ".Keep", reader + ".Later", typeof(WarmUpRecord) + "..ctor",
                         table + ".set_Item", table + ".TryInsert", typeof(List<long>) + ".Add",
                     })
                CollectionAssert.Contains(names, expected, string.Join(", ", names.ToArray()));
            CollectionAssert.DoesNotContain(names, reader + ".Unreached");
            CollectionAssert.DoesNotContain(names, typeof(List<string>) + ".Add");
            foreach (MethodBase method in warmUp.Readied)
            {
                string assembly = method.DeclaringType.Assembly.GetName().Name;
                if (assembly == "mscorlib")
                    Assert.IsTrue(LoginDataWarmUp.CompiledOnFirstCall(method), method.DeclaringType + "." + method.Name);
            }
        }

        // A call through a base class or an interface names the base's
        // method: what runs is the made object's override, and a coroutine's
        // body is its iterator's MoveNext, which only the engine calls.
        [Test]
        public void AnObjectMade_HasItsOverridesAndInterfaceMethodsReadied_AndAnIteratorItsBody()
        {
            LoginDataWarmUp made = new LoginDataWarmUp(new MethodBase[] { Method(typeof(WarmUpMaker), "Make") });
            Assert.IsTrue(made.Step(double.PositiveInfinity));
            List<string> names = Names(made);
            string square = typeof(WarmUpSquare).ToString();
            CollectionAssert.Contains(names, square + ".Sides", string.Join(", ", names.ToArray()));
            CollectionAssert.Contains(names, square + "." + typeof(IWarmUpNamed) + ".Name");
            CollectionAssert.DoesNotContain(names, square + ".NotCalled");

            LoginDataWarmUp routine = new LoginDataWarmUp(new MethodBase[] { Method(typeof(WarmUpMaker), "Routine") });
            Assert.IsTrue(routine.Step(double.PositiveInfinity));
            names = Names(routine);
            CollectionAssert.Contains(names, typeof(WarmUpMaker) + ".InsideTheRoutine", string.Join(", ", names.ToArray()));
        }

        // An engine call's own code is a wrapper compiled on its first call:
        // the walk readies it too.
        [Test]
        public void AnEngineCall_IsReadied()
        {
            LoginDataWarmUp warmUp = new LoginDataWarmUp(new MethodBase[] { Method(typeof(WarmUpMaker), "Clock") });
            Assert.IsTrue(warmUp.Step(double.PositiveInfinity));
            CollectionAssert.Contains(Names(warmUp), typeof(NexilEngine.Time) + ".get_realtimeSinceStartup");
        }

        // Roots added later are walked after what was waiting; a stopped
        // walk takes none.
        [Test]
        public void RootsAdded_AreWalkedToo_UnlessTheWalkWasStopped()
        {
            LoginDataWarmUp warmUp = WarmUpFrom("Unreached");
            Assert.IsTrue(warmUp.Step(double.PositiveInfinity));
            warmUp.Add(new[] { Method(typeof(WarmUpReader), "Later"), null });
            Assert.IsFalse(warmUp.Done);
            Assert.IsTrue(warmUp.Step(double.PositiveInfinity));
            string reader = typeof(WarmUpReader).ToString();
            CollectionAssert.AreEqual(new[] { reader + ".Unreached", reader + ".Later" }, Names(warmUp));

            warmUp.Stop();
            warmUp.Add(new[] { Method(typeof(WarmUpReader), "Read") });
            Assert.IsTrue(warmUp.Done);
        }

        [Test]
        public void CompiledOnFirstCall_IsAValueTypeAnywhereInTheArguments()
        {
            object[][] cases =
            {
                new object[] { typeof(Dictionary<int, WarmUpRecord>).GetMethod("Clear"), true },
                new object[] { typeof(Dictionary<string, List<long>>).GetMethod("Clear"), true },
                new object[] { typeof(Dictionary<string, WarmUpRecord>).GetMethod("Clear"), false },
                new object[] { typeof(Array).GetMethod("Empty").MakeGenericMethod(typeof(int)), true },
                new object[] { typeof(Array).GetMethod("Empty").MakeGenericMethod(typeof(string)), false },
                new object[] { Method(typeof(WarmUpReader), "Read"), false },
            };
            foreach (object[] row in cases)
            {
                MethodBase method = (MethodBase)row[0];
                Assert.AreEqual((bool)row[1], LoginDataWarmUp.CompiledOnFirstCall(method),
                                method.DeclaringType + "." + method.Name);
            }
        }

        [Test]
        public void AStep_ReadiesAtLeastOneMethod_AndGoesOnWhereTheLastStopped()
        {
            LoginDataWarmUp warmUp = WarmUpFrom("Read");
            Assert.IsFalse(warmUp.Step(0));
            Assert.AreEqual(1, warmUp.Readied.Count);
            int steps = 1;
            while (!warmUp.Step(0))
                steps++;
            LoginDataWarmUp whole = WarmUpFrom("Read");
            whole.Step(double.PositiveInfinity);
            CollectionAssert.AreEqual(Names(whole), Names(warmUp));
            Assert.Greater(steps, 5);
        }

        [Test]
        public void OnTheFrameList_ItLeavesWhenDone_OrWhenStopped()
        {
            RecordingUpdateList list = new RecordingUpdateList();
            LoginDataWarmUp done = WarmUpFrom("Read");
            done.Begin(list);
            CollectionAssert.Contains(list.items, done);
            for (int frame = 0; frame < 1000 && list.items.Contains(done); frame++)
                done.OnUpdate(0.016f);
            CollectionAssert.DoesNotContain(list.items, done);
            Assert.IsTrue(done.Done);

            LoginDataWarmUp stopped = WarmUpFrom("Read");
            stopped.Begin(list);
            stopped.Stop();
            CollectionAssert.DoesNotContain(list.items, stopped);
            Assert.IsTrue(stopped.Done);
            Assert.AreEqual(0, stopped.Readied.Count);

            LoginDataWarmUp empty = new LoginDataWarmUp(new MethodBase[] { null });
            empty.Begin(list);
            CollectionAssert.IsEmpty(list.items);
        }

        [Test]
        public void ReaderRoots_AreTheNamedReadersEntryPoints_SkippingMissingClassesAndNonReaders()
        {
            List<MethodBase> roots = LoginDataWarmUp.ReaderRoots(new[] { "HeroManager", "NoSuchManager", "ServerManager" });
            Assert.AreEqual(1, roots.Count);
            Assert.AreEqual(typeof(HeroManager), roots[0].DeclaringType);
            Assert.AreEqual("OnLoginData", roots[0].Name);
        }

        [Test]
        public void TheServerManager_WarmsUpOnTheMainList_AndStopsWhenThePlayerDataComes()
        {
            using (LoginWorld world = new LoginWorld())
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                ServerManager manager = new ServerManager();
                manager.Start();
                try
                {
                    LoginDataWarmUp warmUp = manager.WarmUp;
                    Assert.IsNotNull(warmUp);
                    Assert.IsTrue(main.Main.IsUpdating(warmUp));
                    warmUp.Step(0);
                    Assert.AreEqual(1, warmUp.Readied.Count);
                    Dictionary<string, object> data = new Dictionary<string, object>();
                    data[LoginKeys.ServerTimeKey] = 1000L.ToString(CultureInfo.InvariantCulture);
                    manager.DistributeLoginData(data);
                    Assert.IsTrue(warmUp.Done);
                    Assert.IsFalse(main.Main.IsUpdating(warmUp));
                }
                finally
                {
                    manager.Release();
                }
            }
        }
    }
}
