using System.Reflection;

[assembly: AssemblyTitle("Assembly-CSharp")]
[assembly: AssemblyDescription("The game: its framework, configuration tables, player data, battle, UI and helpers")]
