// The save file's classes as the .NET side declares them: same namespace, class names,
// field names and field order as the C++ writer emits. Compiled into an assembly named
// "Dunmoor" so the formatter's library name matches.
using System;
using System.Collections.Generic;

namespace Dunmoor
{
    [Serializable]
    public class SaveObjectContainer
    {
        public int hash;
        public string json;
        public bool restored;
    }

    [Serializable]
    public class SaveFile
    {
        public string buildId;
        public int levelId;
        public SaveObjectContainer[] saveObjects;
        public List<SaveObjectContainer> saveObjectsList;
        public float gameTime;
        public DateTime lastExitTime;
        public float lastFlushTime;
        public float runningTime;
    }
}
