using System.Runtime.CompilerServices;

// The unit tests read internal constants and set the fields of records that
// only the engine fills.
[assembly: InternalsVisibleTo("NexilEngine.Tests")]
[assembly: InternalsVisibleTo("NexilEngine.BindingTests")]
[assembly: InternalsVisibleTo("BindingsFixtures")]
[assembly: InternalsVisibleTo("RenderingScenarios")]
[assembly: InternalsVisibleTo("GUIScenarios")]
[assembly: InternalsVisibleTo("ApiScenarios")]

// The toolkit measures widgets through the engine's internal batch calls
// (corners in one call, component searches into kept arrays).
[assembly: InternalsVisibleTo("Assembly-CSharp-firstpass")]
