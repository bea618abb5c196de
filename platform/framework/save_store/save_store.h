#pragma once
// The save store: save objects by string key, all kept in one file named "save" in the app's
// persistent data folder (the front end names the folder: the XDG data folder natively,
// "/save" in IndexedDB on the web, a temporary folder in tests; no folder keeps saves in
// memory only).
//
//   auto& saves = SaveStore::Of(engine);
//   saves.Init(/*autoSave*/ true, /*clearSave*/ false, /*timeOverride*/ -1.0f);
//   IntSave& level = saves.GetInt("Level Number");           // {"value":0} when new
//   auto& item = saves.Get<StoreItemSave>("Store Product:forest");
//
// Loading. The file is read once, at Init (or at the first Get). A save object found in it is
// restored when its key is first asked for, by the key's hash; fields a newer version wrote
// that this one does not know are kept and written back. Save objects in the file that this
// run never asks for are written back unchanged, so no run drops another version's data.
// A file the reader refuses is logged, kept aside by the codec ("save.corrupt-<n>") and the
// game starts from defaults; the kept-aside copy is never written to. A file that cannot be
// read at all, or a refused one that could not be moved aside, is left in place and nothing
// is written in this run, so that a passing fault never costs the player the save.
//
// Writing. With automatic saving on, the store rewrites the file every 30 seconds of unscaled
// time (so saving goes on while the game is paused with a time scale of 0) and whenever the
// front end reports that the app is paused, hidden or quitting: a phone may kill a background
// app without warning. Each write calls Flush on every save object, writes atomically and then
// runs the after-write hook (on the web: sync IndexedDB). A failed write is logged and tried
// again at the next occasion.
//
// The record's times: gameTime and runningTime are the totals of game (scaled) and unscaled
// seconds over every run that wrote the file; lastFlushTime is the unscaled seconds since the
// store was initialised in the run that wrote the file; lastExitTime is the wall-clock time
// (UTC) of the write, the last moment the app is known to have run, or the time override
// (seconds since 1970-01-01 UTC) when that is 0 or more. buildId and levelId are the options'.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/save/save_file_data.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save_store/app_lifecycle.h"
#include "platform/framework/save_store/save_object.h"

namespace Kelvane {

struct SaveStoreOptions {
    std::filesystem::path folder;  // empty: nothing is read or written
    std::string buildId;
    int32_t levelId = 0;
    float autoSaveInterval = 30.0f;  // unscaled seconds between automatic writes
    std::function<void()> afterWrite;  // after each successful write
};

// What the store has read and written in this run, for a front end's status and its tests.
struct SaveStoreActivity {
    SaveLoadStatus loaded = SaveLoadStatus::Missing;  // what reading the file found
    float loadedGameTime = 0.0f;                      // the file's total game time then
    int32_t writes = 0;                               // files written
    float writtenGameTime = 0.0f;                     // the total game time in the last one
};

class SaveStore : public EngineService {
public:
    static constexpr const char* kFileName = "save";

    explicit SaveStore(Engine& engine, SaveStoreOptions options = {});
    ~SaveStore() override;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The engine's save store; one without a folder is added on first use when the front
    // end has not added its own.
    static SaveStore& Of(Engine& engine);

    // `timeOverride` below 0 means none. Loads the file the first time; later calls only
    // change the settings.
    void Init(bool autoSave, bool clearSave, float timeOverride);
    bool IsInitialised() const { return initialised_; }
    bool AutoSave() const { return autoSave_; }

    // The save object under `key`, made with its defaults (or restored from the file) the
    // first time. Asking for a key with another type than before, or for two keys of the
    // same hash, is a programming fault and throws std::logic_error.
    template <class T>
    T& Get(std::string_view key) {
        static_assert(std::is_base_of_v<SaveObject, T>, "save objects derive from SaveObject");
        return static_cast<T&>(GetOrCreate(key, typeid(T), [] { return std::unique_ptr<SaveObject>(new T()); }));
    }
    IntSave& GetInt(std::string_view key) { return Get<IntSave>(key); }
    StringSave& GetString(std::string_view key) { return Get<StringSave>(key); }
    bool Has(std::string_view key) const;

    // Writes the file now. False when nothing was written (no folder, writing off in this
    // run, or the write failed, which is logged).
    bool FlushNow();
    // The front end's report: paused, hidden and quitting write the file (with automatic
    // saving on). The engine's pause and quit events arrive here too.
    void OnAppLifecycle(AppLifecycle event);
    void SetAfterWrite(std::function<void()> hook) { options_.afterWrite = std::move(hook); }

    // The file's path, or empty without a folder.
    std::filesystem::path FilePath() const;
    // Writing is off in this run because the file on disk could not be read or set aside.
    bool WritingDisabled() const { return !canWrite_; }
    // The record as it would be written now (the save objects' Flush is not called).
    const SaveFileData& Snapshot();
    const SaveStoreActivity& Activity() const { return activity_; }

    // The automatic-save timer (hooked on FrameStage::EndOfFrame).
    void Tick();

private:
    struct Entry {
        std::string key;
        std::type_index type;
        std::unique_ptr<SaveObject> object;
        nlohmann::ordered_json restored;  // the payload read from the file, unknown fields included
    };

    void OnApplicationPaused(bool paused);
    void OnApplicationQuitting();
    SaveObject& GetOrCreate(std::string_view key, std::type_index type, std::unique_ptr<SaveObject> (*make)());
    void Load();
    void Restore(Entry& entry, const std::string& text);
    void Fill(bool flush);
    SaveDateTime Now() const;

    Engine& engine_;
    SaveStoreOptions options_;
    bool initialised_ = false;
    bool loaded_ = false;
    bool autoSave_ = true;
    bool canWrite_ = true;
    float timeOverride_ = -1.0f;

    SaveFileData data_;                               // containers in file order, new ones after
    std::unordered_map<int32_t, size_t> containerOf_;  // hash -> first container with it
    std::unordered_map<int32_t, Entry> entries_;
    std::vector<int32_t> order_;  // hashes of entries, in the order first asked for

    float baseGameTime_ = 0.0f;     // totals read from the file
    float baseRunningTime_ = 0.0f;
    double startGameTime_ = 0.0;    // clock readings when the file was loaded
    double startUnscaledTime_ = 0.0;
    double lastWriteAttempt_ = 0.0;  // unscaled
    SaveStoreActivity activity_;
};

}  // namespace Kelvane
