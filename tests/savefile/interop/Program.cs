// Interop peer for the save file tests.
//   read FILE OUT    deserialize FILE with the binary formatter and print every field to OUT
//   write VALUES OUT build the graph from a values file (the format "read" prints) and serialize it
// Values format, one field per line; strings as "x" + hex of their UTF-8 bytes, floats and the
// date as hex of their bits, so that every value passes through exactly:
//   buildId x312e30 / levelId 3 / gameTime 3fc00000 / lastExitTime 08de48c8b4f80000
//   lastFlushTime 00000000 / runningTime 40200000 / saveObjects N
//   object HASH RESTORED(0|1) xJSON   (N lines)
//   list COUNT SAME(0|1)              ("read" only: the list's count, and whether it holds the
//                                       very objects of the array, in order)
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Dunmoor
{
    public static class Program
    {
        static readonly FieldInfo DateData =
            typeof(DateTime).GetField("_dateData", BindingFlags.NonPublic | BindingFlags.Instance);

        static string Hex(byte[] bytes)
        {
            var sb = new StringBuilder();
            foreach (byte b in bytes) sb.Append(b.ToString("x2", CultureInfo.InvariantCulture));
            return sb.ToString();
        }

        static byte[] Unhex(string hex)
        {
            var bytes = new byte[hex.Length / 2];
            for (int i = 0; i < bytes.Length; ++i)
                bytes[i] = byte.Parse(hex.Substring(2 * i, 2), NumberStyles.HexNumber, CultureInfo.InvariantCulture);
            return bytes;
        }

        static string Text(string s) { return "x" + Hex(new UTF8Encoding(false, true).GetBytes(s)); }
        static string FromText(string s) { return new UTF8Encoding(false, true).GetString(Unhex(s.Substring(1))); }

        static string Bits(float f) { return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8", CultureInfo.InvariantCulture); }
        static float FromBits(string s) { return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(s, NumberStyles.HexNumber, CultureInfo.InvariantCulture)), 0); }

        static string RawDate(DateTime d) { return ((ulong)DateData.GetValue(d)).ToString("x16", CultureInfo.InvariantCulture); }
        static DateTime FromRawDate(string s)
        {
            object boxed = new DateTime();
            DateData.SetValue(boxed, ulong.Parse(s, NumberStyles.HexNumber, CultureInfo.InvariantCulture));
            return (DateTime)boxed;
        }

        static int Read(string file, string output)
        {
            SaveFile save;
            using (var stream = File.OpenRead(file))
                save = (SaveFile)new BinaryFormatter().Deserialize(stream);
            var lines = new List<string>();
            lines.Add("buildId " + Text(save.buildId));
            lines.Add("levelId " + save.levelId.ToString(CultureInfo.InvariantCulture));
            lines.Add("gameTime " + Bits(save.gameTime));
            lines.Add("lastExitTime " + RawDate(save.lastExitTime));
            lines.Add("lastFlushTime " + Bits(save.lastFlushTime));
            lines.Add("runningTime " + Bits(save.runningTime));
            lines.Add("saveObjects " + save.saveObjects.Length.ToString(CultureInfo.InvariantCulture));
            foreach (var o in save.saveObjects)
                lines.Add("object " + o.hash.ToString(CultureInfo.InvariantCulture) + " " + (o.restored ? "1" : "0") + " " + Text(o.json));
            bool same = save.saveObjectsList.Count == save.saveObjects.Length;
            for (int i = 0; same && i < save.saveObjects.Length; ++i)
                same = ReferenceEquals(save.saveObjectsList[i], save.saveObjects[i]);
            lines.Add("list " + save.saveObjectsList.Count.ToString(CultureInfo.InvariantCulture) + " " + (same ? "1" : "0"));
            File.WriteAllText(output, string.Join("\n", lines) + "\n");
            return 0;
        }

        static int Write(string values, string output)
        {
            var save = new SaveFile();
            var objects = new List<SaveObjectContainer>();
            foreach (string line in File.ReadAllLines(values))
            {
                if (line.Length == 0) continue;
                string[] f = line.Split(' ');
                switch (f[0])
                {
                    case "buildId": save.buildId = FromText(f[1]); break;
                    case "levelId": save.levelId = int.Parse(f[1], CultureInfo.InvariantCulture); break;
                    case "gameTime": save.gameTime = FromBits(f[1]); break;
                    case "lastExitTime": save.lastExitTime = FromRawDate(f[1]); break;
                    case "lastFlushTime": save.lastFlushTime = FromBits(f[1]); break;
                    case "runningTime": save.runningTime = FromBits(f[1]); break;
                    case "saveObjects": break;
                    case "object":
                        objects.Add(new SaveObjectContainer {
                            hash = int.Parse(f[1], CultureInfo.InvariantCulture),
                            restored = f[2] == "1",
                            json = FromText(f[3]) });
                        break;
                    default: throw new InvalidDataException("unknown line: " + line);
                }
            }
            // A fresh array even when empty (ToArray would hand back the list's shared empty
            // array, and the formatter would then write the two as one object).
            save.saveObjects = new SaveObjectContainer[objects.Count];
            objects.CopyTo(save.saveObjects);
            save.saveObjectsList = new List<SaveObjectContainer>(save.saveObjects);
            using (var stream = File.Create(output))
                new BinaryFormatter().Serialize(stream, save);
            return 0;
        }

        public static int Main(string[] args)
        {
            if (args.Length == 3 && args[0] == "read") return Read(args[1], args[2]);
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
            Console.Error.WriteLine("usage: Dunmoor.exe read FILE OUT | write VALUES OUT");
            return 2;
        }
    }
}
