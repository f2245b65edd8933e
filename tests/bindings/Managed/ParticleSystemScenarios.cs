using System.Reflection;
using System.Runtime.InteropServices;
using NexilEngine;

namespace BindingsFixtures
{
    // Journals each particle collision message with the two objects' names.
    public class ParticleCollisionJournal : MonoBehaviour
    {
        void OnParticleCollision(GameObject other)
        {
            Journal.Write(gameObject.name + " hit by " + other.name);
        }
    }

    public static class ParticleSystemScenarios
    {
        static ParticleSystem NewQuietSystem(string name)
        {
            GameObject gameObject = new GameObject(name);
            ParticleSystem system = (ParticleSystem)gameObject.AddComponent(typeof(ParticleSystem));
            system.Stop(false);
            system.Clear(false);
            system.emissionRate = 0f;
            return system;
        }

        // Records of 84 bytes; reads copy as many as fit, writes take the size
        // asked for or the whole array.
        public static string ParticleRecords()
        {
            ParticleSystem system = NewQuietSystem("Sparks");
            system.startLifetime = 4f;
            system.startSize = 0.25f;
            system.Emit(5);
            ParticleSystem.Particle[] three = new ParticleSystem.Particle[3];
            int fewer = system.GetParticles(three);
            ParticleSystem.Particle[] eight = new ParticleSystem.Particle[8];
            int all = system.GetParticles(eight);
            string read = string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0} {1}",
                                        eight[0].size, eight[0].lifetime);

            eight[0].position = new Vector3(1, 2, 3);
            eight[0].lifetime = 9f;
            system.SetParticles(eight, 1);
            ParticleSystem.Particle[] back = new ParticleSystem.Particle[1];
            system.GetParticles(back);
            string written = string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0} {1}",
                                           back[0].position, back[0].lifetime);
            ParticleSystem.Particle[] two = new ParticleSystem.Particle[2];
            two[0].lifetime = two[1].lifetime = 1f;
            two[0].size = two[1].size = 1f;
            system.SetParticles(two, -1);
            int whole = system.particleCount;
            system.SetParticles(two, 7);
            int tooMany = system.particleCount;
            system.SetParticles(two, 0);
            int none = system.particleCount;
            return Probe.Join(Marshal.SizeOf(typeof(ParticleSystem.Particle)), fewer, all, read, written, whole,
                              tooMany, none);
        }

        // The main start values read back what scripts set; a destroyed system raises.
        public static string StartValuesAndADestroyedSystem()
        {
            ParticleSystem system = NewQuietSystem("Values");
            system.startSpeed = 3f;
            system.startLifetime = 2.5f;
            system.emissionRate = 12f;
            system.enableEmission = false;
            string values = string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4}",
                                          system.startSpeed, system.startLifetime, system.emissionRate,
                                          system.startSize, system.startDelay);
            Object.DestroyImmediate(system.gameObject);
            string raised = Probe.Catch(() => { int count = system.particleCount; });
            string walked = Probe.Catch(() => system.Stop());
            return Probe.Join(values, raised, walked);
        }

        // The walk finds the children with particle systems depth first, root
        // first; a child without one hides what lies below it. Stop, Clear and
        // IsAlive with the children follow the walk.
        public static string ChildSystems()
        {
            ParticleSystem root = NewPlayingSystem("Root", null);
            ParticleSystem a = NewPlayingSystem("A", root.transform);
            ParticleSystem a1 = NewPlayingSystem("A1", a.transform);
            ParticleSystem b = NewPlayingSystem("B", root.transform);
            GameObject plain = new GameObject("Plain");
            plain.transform.parent = root.transform;
            ParticleSystem hidden = NewPlayingSystem("Hidden", plain.transform);
            MethodInfo walk = typeof(ParticleSystem).GetMethod("GetParticleSystems",
                                                               BindingFlags.NonPublic | BindingFlags.Static);
            ParticleSystem[] found = (ParticleSystem[])walk.Invoke(null, new object[] {root});
            string names = string.Join(",", System.Array.ConvertAll(found, s => s.name));

            // Stopped systems stop playing once cleared; playing ones go on.
            root.Stop();
            foreach (ParticleSystem system in new[] {a, a1, b, hidden})
                system.Clear(false);
            string stopped = Probe.Join(a.IsAlive(false), a1.IsAlive(false), b.IsAlive(false), hidden.IsAlive(false));
            bool rootStillPlaying = root.IsAlive(true);
            root.Clear(false);
            // The system below the plain child does not count.
            bool withChildren = root.IsAlive(true);
            a1.Emit(1);
            bool grandchildParticle = root.IsAlive(true);
            return Probe.Join(names, stopped, rootStillPlaying, withChildren, grandchildParticle,
                              root.gameObject.particleSystem == root, a.particleSystem == a);
        }

        // The renderer a new system adds for itself reaches scripts as a
        // ParticleSystemRenderer, and as a renderer with its settings.
        public static string TheSystemsRenderer()
        {
            ParticleSystem system = NewQuietSystem("Drawn");
            Component found = system.GetComponent(typeof(ParticleSystemRenderer));
            ParticleSystemRenderer renderer = found as ParticleSystemRenderer;
            Renderer asRenderer = (Renderer)system.GetComponent(typeof(Renderer));
            bool same = asRenderer == renderer;
            renderer.enabled = false;
            bool switchedOff = !asRenderer.enabled;
            return Probe.Join(renderer != null, same, switchedOff, renderer.gameObject == system.gameObject);
        }

        // A trail added by a script is a TrailRenderer, and a renderer.
        public static string ATrail()
        {
            GameObject gameObject = new GameObject("Trail");
            TrailRenderer trail = (TrailRenderer)gameObject.AddComponent(typeof(TrailRenderer));
            Renderer asRenderer = (Renderer)gameObject.GetComponent(typeof(Renderer));
            return Probe.Join(trail != null, asRenderer == trail, asRenderer.enabled);
        }

        static ParticleSystem NewPlayingSystem(string name, Transform parent)
        {
            GameObject gameObject = new GameObject(name);
            if (parent != null)
                gameObject.transform.parent = parent;
            ParticleSystem system = (ParticleSystem)gameObject.AddComponent(typeof(ParticleSystem));
            system.emissionRate = 0f;
            return system;
        }
    }
}
