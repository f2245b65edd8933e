using System.Collections.Generic;
using System.Text;
using System.Xml;

namespace GameFramework.Benchmarks
{
    // The managed halves of the game-server benchmarks: building the signed,
    // compressed body of one request with a typical feature's dozen
    // parameters, and reading one answer of the same size, each against the
    // gzip framing of the same text alone.
    public static class GameServerRequestBenchmarks
    {
        private static readonly RequestCommand s_Command = MakeCommand();
        private static readonly string s_BodyText = MakeBodyText();
        private static readonly string s_AnswerText = MakeAnswerText();
        private static readonly byte[] s_AnswerBody = CompressHelper.GzipString(s_AnswerText);

        private static RequestCommand MakeCommand()
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<RequestCommand name=\"HeroLevelUp\" code=\"2101\" extra=\"3\" address=\"g\"/>");
            RequestCommand command = new RequestCommand();
            command.ParseXml(document.DocumentElement);
            return command;
        }

        private static Notification MakeRequest(int i)
        {
            Dictionary<string, object> data = new Dictionary<string, object>();
            data.Add("heroId", 100000 + i);
            data.Add("items", new List<object> { 3001, 3002, 3003, 3004 });
            data.Add("name", "hero name \u00e9");
            Notification request = new Notification("HeroLevelUp", null, data);
            for (int p = 0; p < 8; p++)
                request.SetParam("param" + p, p * 17 + i);
            request.SetParam(Notification.ContextKey, i);
            request.SetParam(Notification.WaitingKey, true);
            return request;
        }

        private static string MakeBodyText()
        {
            string dataText = JsonCodec.Serialize(s_Command.BuildRequestData(MakeRequest(0)));
            Dictionary<string, object> document = new Dictionary<string, object>();
            document.Add(NetProtocol.CodeKey, 2101);
            document.Add(NetProtocol.DataKey, dataText);
            document.Add(NetProtocol.CheckKey, "1234");
            return JsonCodec.Serialize(document);
        }

        private static string MakeAnswerText()
        {
            StringBuilder text = new StringBuilder("{\"result\":0,\"hero\":{\"id\":100000,\"level\":41,\"skills\":[");
            for (int i = 0; i < 12; i++)
                text.Append(i > 0 ? "," : "").Append("{\"id\":").Append(5000 + i).Append(",\"lv\":").Append(i).Append('}');
            text.Append("]},\"goods\":{\"gold\":-1200,\"exp\":3400}}");
            return text.ToString();
        }

        // Steps requests: data collected, rendered, signed, wrapped and gzipped.
        public static float BuildRequestBodies(int steps)
        {
            long bytes = 0;
            for (int i = 0; i < steps; i++)
            {
                string dataText = JsonCodec.Serialize(s_Command.BuildRequestData(MakeRequest(i)));
                bytes += s_Command.BuildBody(dataText).Length;
            }
            return bytes;
        }

        // Baseline: the gzip framing of a body text of the same size alone.
        public static float GzipBodies(int steps)
        {
            long bytes = 0;
            for (int i = 0; i < steps; i++)
                bytes += CompressHelper.GzipString(s_BodyText).Length;
            return bytes;
        }

        // Steps answers: gunzipped and parsed, as the worker thread does.
        public static float DecodeAnswers(int steps)
        {
            long members = 0;
            for (int i = 0; i < steps; i++)
                members += ((Dictionary<string, object>)JsonCodec.Deserialize(CompressHelper.GunzipString(s_AnswerBody))).Count;
            return members;
        }

        // Baseline: the gunzip alone.
        public static float GunzipAnswers(int steps)
        {
            long characters = 0;
            for (int i = 0; i < steps; i++)
                characters += CompressHelper.GunzipString(s_AnswerBody).Length;
            return characters;
        }
    }
}
