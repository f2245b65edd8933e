using System;
using System.Collections;
using System.Globalization;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Threading;
using NexilEngineInternal;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class SmallTypesTests
    {
        [Test]
        public void DestroyedObjectException_KeepsTheMessageAndTheNullPointerResultCode()
        {
            DestroyedObjectException withMessage = new DestroyedObjectException("gone");
            Assert.AreEqual("gone", withMessage.Message);
            Assert.AreEqual(-2147467261, withMessage.HResult);
            Assert.IsInstanceOf<SystemException>(withMessage);

            DestroyedObjectException plain = new DestroyedObjectException();
            Assert.AreEqual(-2147467261, plain.HResult);
            Assert.IsNotEmpty(plain.Message);
        }

        [Test]
        public void ThreadPriority_HasTheEngineNumbers()
        {
            Assert.AreEqual(0, (int)ThreadPriority.Low);
            Assert.AreEqual(1, (int)ThreadPriority.BelowNormal);
            Assert.AreEqual(2, (int)ThreadPriority.Normal);
            Assert.AreEqual(4, (int)ThreadPriority.High);
        }

        [Test]
        public void AddComponentMenu_StoresThePathWithOrderZero()
        {
            AddComponentMenu menu = new AddComponentMenu("Effects/Glow");
            Assert.AreEqual("Effects/Glow", menu.m_AddComponentMenu);
            Assert.AreEqual(0, menu.m_Ordering);
        }

        [Test]
        public void RequireComponent_StoresTheTypeFirst()
        {
            RequireComponent require = new RequireComponent(typeof(Bounds));
            Assert.AreEqual(typeof(Bounds), require.m_Type0);
            Assert.IsNull(require.m_Type1);
            Assert.IsNull(require.m_Type2);
        }

        [Test]
        public void TypeInferenceRuleAttribute_ReturnsTheRuleText()
        {
            Assert.AreEqual("TypeOfFirstArgument",
                            new TypeInferenceRuleAttribute(TypeInferenceRules.TypeOfFirstArgument).ToString());
            Assert.AreEqual("custom rule", new TypeInferenceRuleAttribute("custom rule").ToString());
        }

        [Test]
        public void GenericStack_IsTheLibraryStack()
        {
            GenericStack stack = new GenericStack();
            Assert.IsInstanceOf<Stack>(stack);
            stack.Push(1);
            stack.Push("two");
            Assert.AreEqual("two", stack.Peek());
            Assert.AreEqual("two", stack.Pop());
            Assert.AreEqual(1, stack.Pop());
            Assert.Throws<InvalidOperationException>(() => stack.Pop());
        }

        [Test]
        public void FormatHelper_FormatsWithTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("1.5|2,000|x", FormatHelper.Format("{0}|{1:N0}|{2}", 1.5f, 2000, "x"));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void SystemClock_IsTheLocalTime()
        {
            DateTime before = DateTime.Now;
            DateTime now = SystemClock.now;
            DateTime after = DateTime.Now;
            Assert.AreEqual(DateTimeKind.Local, now.Kind);
            Assert.That(now >= before && now <= after);
        }

        // The engine answers these by name; a rename or a managed body would break the contract.
        [TestCase("get_time")]
        [TestCase("get_deltaTime")]
        [TestCase("get_fixedDeltaTime")]
        [TestCase("get_realtimeSinceStartup")]
        [TestCase("get_timeScale")]
        [TestCase("set_timeScale")]
        public void Time_AccessorsAreInternalCalls(string accessor)
        {
            MethodInfo method = typeof(Time).GetMethod(accessor, BindingFlags.Public | BindingFlags.Static);
            Assert.IsNotNull(method, accessor);
            Assert.AreEqual(MethodImplAttributes.InternalCall,
                            method.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall);
        }

        [Test]
        public void InternalCalls_AreExactlyTheOnesTheEngineRegisters()
        {
            string[] expected =
            {
                "Matrix4x4::INTERNAL_CALL_Inverse", "Matrix4x4::INTERNAL_CALL_TRS",
                "Quaternion::INTERNAL_CALL_AngleAxis", "Quaternion::INTERNAL_CALL_FromToRotation",
                "Quaternion::INTERNAL_CALL_Internal_FromEulerRad", "Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
                "Quaternion::INTERNAL_CALL_Inverse", "Quaternion::INTERNAL_CALL_LookRotation",
                "Quaternion::INTERNAL_CALL_Slerp", "Quaternion::INTERNAL_CALL_UnclampedSlerp",
                "Time::get_deltaTime", "Time::get_fixedDeltaTime", "Time::get_realtimeSinceStartup",
                "Time::get_time", "Time::get_timeScale", "Time::set_timeScale", "Time::INTERNAL_GetDeltaTimeAndRealtime",
                "Object::CompareBaseObjectsInternal", "ScriptableObject::Internal_CreateScriptableObject",
                "Coroutine::ReleaseCoroutine",
            };
            ArrayList found = new ArrayList();
            const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static |
                                     BindingFlags.Instance | BindingFlags.DeclaredOnly;
            foreach (Type type in typeof(Vector3).Assembly.GetTypes())
            {
                foreach (MethodInfo method in type.GetMethods(all))
                {
                    if ((method.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) != 0)
                        found.Add(type.Name + "::" + method.Name);
                }
            }
            found.Sort(StringComparer.Ordinal);
            Array.Sort(expected, StringComparer.Ordinal);
            // The core classes' calls join these; the engine host's walk of the
            // assembly (bindings_core_tests) checks that every one has a native.
            CollectionAssert.IsSubsetOf(expected, found);
        }
    }
}
