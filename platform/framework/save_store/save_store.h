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
// A value the file holds that the game cannot keep (a payload that is not JSON, a field of
// another type or out of range, or one the game finds out of its range and reports with
// ReportRepair) is replaced: each repair is logged and, at the first one, a copy of the file
// as read is kept aside in the same way, before anything is written over it. A copy that
// cannot be made leaves the file in place and turns writing off for the run.
//
// Writing. With automatic saving on, the store writes the file at the end of every frame in
// which a change was reported (MarkChanged: progress, coins, purchases, settings), once however
// many changes the frame made and after all of them (FrameStage::Persist, after the ads' results
// are drained), so that changes made together reach the disk together and none waits for a
// later occasion. Besides, it rewrites the file every 30 seconds of unscaled time
// since the last write (so saving goes on while the game is paused with a time scale of 0; a
// front end that sleeps while nothing moves wakes for it: SecondsToNextWrite, which the scene's
// activity includes, and the step after the sleep covers it) and whenever the front end reports
// that the app is paused, hidden or quitting: a phone may kill a background app without warning.
// Each write calls Flush on every save object, writes atomically and then runs the after-write
// hook (on the web: sync IndexedDB). A failed write (the disk's refusal, or a file the reader
// would refuse as too large, which the writer never writes) is logged, the file on disk stays as
// it was, and the change stays pending: it
// is tried again at the next change, at the next lifecycle report, and by itself after a pause
// that doubles with every failure in a row (1, 2, 4 ... seconds, at most the 30-second
// interval), never at every frame. Without automatic saving, before Init, without a folder or
// with writing off in this run, changes are only kept in memory (FlushNow writes on request).
//
// Anticipating. A change the game has decided but makes to the live save objects later (a
// solved level's reward and the move to the next level, made while the completion plays) is
// written ahead: Anticipate(key, adjust) passes the key's fields through `adjust` in every write
// until Settle(key), when the live object holds the change itself. So a kill at any moment after
// the decision finds it whole in the file, and never half of it.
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
    float autoSaveInterval = 30.0f;    // unscaled seconds between automatic writes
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
    // The caller replaced a value of the save object under `key` as read from the file, because
    // it lies outside what the game can use (`what` says which value, and what it is now): logged,
    // and the file as read is kept aside before the next write. Nothing is kept when the value
    // did not come from a file.
    void ReportRepair(std::string_view key, const std::string& what);

    // Writes the file now. False when nothing was written (no folder, writing off in this
    // run, or the write failed, which is logged).
    bool FlushNow();
    // Called after changing a save object's fields in a way the player would miss if it were lost
    // (progress, coins, purchases, settings). The store writes the file at the end of the frame,
    // once however many changes the frame made, so changes made together reach the disk together.
    void MarkChanged() {
        changed_ = true;
        retryAt_ = 0.0;  // a change after a failed write tries again at once
    }
    bool HasUnwrittenChanges() const { return changed_; }
    // Writes of the save object under `key` (one this run has asked for; std::logic_error
    // otherwise) pass its fields through `adjust` until Settle(key); a second call replaces the
    // first. Both count as a change (MarkChanged).
    void Anticipate(std::string_view key, std::function<void(Json& fields)> adjust);
    void Settle(std::string_view key);
    bool IsAnticipated(std::string_view key) const;
    // Unscaled seconds until Tick writes by itself: 0 with a change pending, the time to the
    // retry after a failed write, or to the periodic write; SceneActivity::kNever-like infinity
    // when nothing would be written (automatic saving off, not initialised, no folder, writing
    // off in this run).
    double SecondsToNextWrite() const;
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

    // The automatic-save timer (hooked on FrameStage::Persist, after the frame's every change,
    // the ads' results drained at its end among them).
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
    // At the first repair of the run: a copy of the file as read, before any write over it.
    void KeepFileAside();
    void Fill(bool flush);
    bool WritesByItself() const;
    SaveDateTime Now() const;

    Engine& engine_;
    SaveStoreOptions options_;
    bool initialised_ = false;
    bool loaded_ = false;
    bool autoSave_ = true;
    bool canWrite_ = true;
    bool keptAside_ = false;  // a repaired file's copy is made (or failed) in this run
    float timeOverride_ = -1.0f;

    SaveFileData data_;                                // containers in file order, new ones after
    std::unordered_map<int32_t, size_t> containerOf_;  // hash -> first container with it
    std::unordered_map<int32_t, Entry> entries_;
    std::vector<int32_t> order_;  // hashes of entries, in the order first asked for

    float baseGameTime_ = 0.0f;  // totals read from the file
    float baseRunningTime_ = 0.0f;
    double startGameTime_ = 0.0;  // clock readings when the file was loaded
    double startUnscaledTime_ = 0.0;
    double lastWriteAttempt_ = 0.0;  // unscaled
    bool changed_ = false;           // MarkChanged since the last successful write
    int32_t failuresInARow_ = 0;
    double retryAt_ = 0.0;  // unscaled: a pending change is not tried again before this
    std::unordered_map<int32_t, std::function<void(Json&)>> anticipated_;  // by key hash
    SaveStoreActivity activity_;
};

}  // namespace Kelvane
