using System.Reflection;

[assembly: AssemblyTitle("Assembly-CSharp-firstpass")]
[assembly: AssemblyDescription("The self-contained libraries the game carries, below the game's own code")]
// The toolkit's tests reset its caches of the sound volume and the debug overlay.
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("Game.uikit.Tests")]
