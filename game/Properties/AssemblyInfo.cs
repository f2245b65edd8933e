using System.Reflection;

[assembly: AssemblyTitle("Assembly-CSharp")]
[assembly: AssemblyDescription("The game: its framework, configuration tables, player data, battle, UI and helpers")]
// The helpers' tests drive the log console's gesture and read its lines.
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("Game.helpers.Tests")]
// The framework's tests feed the zip reader damaged archives directly.
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("Game.framework.Tests")]
// The effect scripts' tests put the quitting flag back after a quit.
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("Game.effects.Tests")]
