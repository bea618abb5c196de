/*
 * Keeps live save objects by key hash on top of an in-memory copy of the save file. The file is
 * read once, on first need, and an object receives its saved JSON when its key is first asked for.
 * Fill copies the objects' fields back into the copy and FlushNow writes it out; containers whose
 * key is not asked for stay in it and are written back as they were. Frame end, pause and quit
 * events drive the automatic writes.
 */
#include "platform/framework/save_store/save_store.h"

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/engine/debug_log.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/string_hash.h"

namespace Kelvane {
namespace {

// Lets a frame that falls a rounding error short of the interval still count as due.
constexpr double kTimeTolerance = 1e-6;

std::string ToText(const Json& json) {
    // Strings that are not valid UTF-8 would make the file unwritable: replace the bad bytes.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The handlers hold this pointer, so the destructor removes the same three, and the engine must
// outlive the store.
SaveStore::SaveStore(Engine& engine, SaveStoreOptions options) : engine_(engine), options_(std::move(options)) {
    engine_.Hook(FrameStage::EndOfFrame) += MulticastEvent<>::Handler::Bind<&SaveStore::Tick>(this);
    engine_.ApplicationPaused() += MulticastEvent<bool>::Handler::Bind<&SaveStore::OnApplicationPaused>(this);
    engine_.ApplicationQuitting() += MulticastEvent<>::Handler::Bind<&SaveStore::OnApplicationQuitting>(this);
}

SaveStore::~SaveStore() {
    engine_.Hook(FrameStage::EndOfFrame) -= MulticastEvent<>::Handler::Bind<&SaveStore::Tick>(this);
    engine_.ApplicationPaused() -= MulticastEvent<bool>::Handler::Bind<&SaveStore::OnApplicationPaused>(this);
    engine_.ApplicationQuitting() -= MulticastEvent<>::Handler::Bind<&SaveStore::OnApplicationQuitting>(this);
}

void SaveStore::OnApplicationPaused(bool paused) {
    OnAppLifecycle(paused ? AppLifecycle::Paused : AppLifecycle::Resumed);
}
void SaveStore::OnApplicationQuitting() { OnAppLifecycle(AppLifecycle::Quitting); }

// The store made here gets no options. One that needs them has to be added to the engine before
// the first call.
SaveStore& SaveStore::Of(Engine& engine) {
    if (auto* store = engine.FindService<SaveStore>()) return *store;
    return engine.AddService<SaveStore>(engine);
}

// An empty path means the store works in memory only: Load reads nothing and FlushNow returns
// false.
std::filesystem::path SaveStore::FilePath() const {
    return options_.folder.empty() ? std::filesystem::path() : options_.folder / kFileName;
}

// clearSave counts only on the first call. Later calls just change the auto-save flag and the time
// override.
void SaveStore::Init(bool autoSave, bool clearSave, float timeOverride) {
    autoSave_ = autoSave;
    timeOverride_ = timeOverride;
    if (!initialised_ && clearSave) {
        // Cleared on request: the file is ignored and overwritten by the next write.
        loaded_ = true;
        // Load returns at once when loaded_ is set, so the starting times it would take are taken
        // here.
        startGameTime_ = engine_.GetClock().TimePrecise();
        startUnscaledTime_ = engine_.GetClock().UnscaledTimePrecise();
        lastWriteAttempt_ = startUnscaledTime_;
    }
    initialised_ = true;
    Load();
}

// Makes one attempt for each store, whatever the outcome, so other methods can call it freely
// before they touch data_.
void SaveStore::Load() {
    if (loaded_) return;
    loaded_ = true;
    const Clock& clock = engine_.GetClock();
    startGameTime_ = clock.TimePrecise();
    startUnscaledTime_ = clock.UnscaledTimePrecise();
    lastWriteAttempt_ = startUnscaledTime_;
    if (options_.folder.empty()) return;

    SaveLoadResult result = LoadSaveFile(FilePath());
    activity_.loaded = result.status;
    switch (result.status) {
        case SaveLoadStatus::Loaded: data_ = std::move(result.data); break;
        case SaveLoadStatus::Missing: break;
        case SaveLoadStatus::Refused:
            if (!result.keptAsidePath.empty()) {
                Debug::LogError("[SaveStore] The save file was refused and kept aside as " +
                                result.keptAsidePath.string() + ": " + result.error + ". Starting from defaults.");
            } else {
                // The refused file is still in its place and a write would replace it, so writing
                // stays off. When it was kept aside, saving goes on.
                canWrite_ = false;
                Debug::LogError(
                    "[SaveStore] The save file was refused: " + result.error +
                    ". Starting from defaults; the file is left as it is and nothing is saved in this run.");
            }
            break;
        case SaveLoadStatus::Unreadable:
            canWrite_ = false;
            Debug::LogError("[SaveStore] The save file could not be read: " + result.error +
                            ". Starting from defaults; the file is left as it is and nothing is saved in this run.");
            break;
    }
    // Fill adds the time elapsed in this run to these bases: a saved 100 and 20 elapsed give 120.
    baseGameTime_ = data_.gameTime;
    baseRunningTime_ = data_.runningTime;
    activity_.loadedGameTime = baseGameTime_;
    // If two containers have the same hash, the first one is used. Indices are stored because
    // data_.saveObjects grows later and may move its elements.
    for (size_t i = 0; i < data_.saveObjects.size(); ++i) containerOf_.try_emplace(data_.saveObjects[i].hash, i);
}

// Tells whether the key was asked for in this run; one that is only in the file gives false.
bool SaveStore::Has(std::string_view key) const { return entries_.contains(StringToHash(key)); }

SaveObject& SaveStore::GetOrCreate(std::string_view key, std::type_index type, std::unique_ptr<SaveObject> (*make)()) {
    Load();
    const int32_t hash = StringToHash(key);
    if (auto it = entries_.find(hash); it != entries_.end()) {
        Entry& entry = it->second;
        if (entry.key != key) {
            throw std::logic_error("Save keys \"" + entry.key + "\" and \"" + std::string(key) +
                                   "\" have the same hash; the save file cannot tell them apart");
        }
        if (entry.type != type) {
            throw std::logic_error("Save object \"" + std::string(key) + "\" was asked for as another type before");
        }
        return *entry.object;
    }
    Entry& entry = entries_.emplace(hash, Entry{std::string(key), type, make(), {}}).first->second;
    // Fill visits the objects in the order they were first asked for.
    order_.push_back(hash);
    if (auto found = containerOf_.find(hash); found != containerOf_.end()) {
        Restore(entry, data_.saveObjects[found->second].json);
    } else {
        // The size before push_back is the new container's index, so this line must come first.
        containerOf_.emplace(hash, data_.saveObjects.size());
        data_.saveObjects.push_back(SaveObjectContainer{hash, ToText(entry.object->ToJson()), true});
    }
    return *entry.object;
}

void SaveStore::Restore(Entry& entry, const std::string& text) {
    // As a view, like every other text the game parses: one parser instantiation serves them all.
    Json json = Json::parse(std::string_view(text), nullptr, false);
    // With exceptions turned off, parse reports malformed text as a discarded value.
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError("[SaveStore] The save object \"" + entry.key +
                        "\" could not be read; it starts from defaults.");
        return;
    }
    try {
        entry.object->FromJson(json);
    } catch (const Json::exception& e) {
        Debug::LogError("[SaveStore] The save object \"" + entry.key + "\" could not be read (" + e.what() +
                        "); it starts from defaults.");
        return;
    }
    // Set only after a successful read. Otherwise it stays a non-object, and Fill writes just the
    // object's own fields.
    entry.restored = std::move(json);
}

// With flush false, as Snapshot calls it, the objects' Flush is skipped and their fields are taken
// as they stand.
void SaveStore::Fill(bool flush) {
    Load();
    for (int32_t hash : order_) {
        Entry& entry = entries_.at(hash);
        if (flush) entry.object->Flush();
        // Start from what the file held, so that fields of a newer version survive.
        Json json = entry.restored.is_object() ? entry.restored : Json::object();
        const Json fields = entry.object->ToJson();
        // If the file held {"value":3,"extra":1} and the object now has 5, the result is
        // {"value":5,"extra":1}.
        for (const auto& [name, value] : fields.items()) json[name] = value;
        SaveObjectContainer& container = data_.saveObjects[containerOf_.at(hash)];
        container.json = ToText(json);
        container.restored = true;
    }
    const Clock& clock = engine_.GetClock();
    data_.buildId = options_.buildId;
    data_.levelId = options_.levelId;
    // Each sum starts again from the base in double and is narrowed once, so rounding does not
    // build up over repeated writes.
    data_.gameTime = float(double(baseGameTime_) + (clock.TimePrecise() - startGameTime_));
    data_.runningTime = float(double(baseRunningTime_) + (clock.UnscaledTimePrecise() - startUnscaledTime_));
    data_.lastFlushTime = float(clock.UnscaledTimePrecise() - startUnscaledTime_);
    data_.lastExitTime = Now();
}

SaveDateTime SaveStore::Now() const {
    // Zero is a valid override; a negative value selects the system clock.
    if (timeOverride_ >= 0.0f) return SaveDateTime::FromUnixSeconds(int64_t(timeOverride_));
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 nanoseconds, ten to the microsecond, so 1.5 seconds add 15,000,000.
    const int64_t ticks = int64_t(SaveDateTime::kUnixEpochTicks) + sinceEpoch * 10;
    return SaveDateTime::FromTicks(uint64_t(ticks), SaveDateTimeKind::Utc);
}

// The reference is to the store's own data, which changes with later calls.
const SaveFileData& SaveStore::Snapshot() {
    Fill(false);
    return data_;
}

bool SaveStore::FlushNow() {
    Load();
    // Taken before the checks, so a failed or barred write also waits a full interval instead of
    // being tried again every frame.
    lastWriteAttempt_ = engine_.GetClock().UnscaledTimePrecise();
    if (options_.folder.empty() || !canWrite_) return false;
    Fill(true);
    try {
        std::error_code ignored;
        std::filesystem::create_directories(options_.folder, ignored);
        WriteSaveFile(FilePath(), data_);
    } catch (const SaveFileError& e) {
        Debug::LogError(std::string("[SaveStore] The save file could not be written: ") + e.what());
        return false;
    }
    ++activity_.writes;
    activity_.writtenGameTime = data_.gameTime;
    // Runs only after a successful write, with activity_ already up to date.
    if (options_.afterWrite) options_.afterWrite();
    return true;
}

void SaveStore::OnAppLifecycle(AppLifecycle event) {
    if (!initialised_ || !autoSave_) return;
    // An app in the background may be ended without a Quitting event, so Paused and Hidden write
    // too.
    if (event == AppLifecycle::Paused || event == AppLifecycle::Hidden || event == AppLifecycle::Quitting) FlushNow();
}

// Measures unscaled time since the last attempt, so slowed game time does not delay saving, and a
// write from elsewhere restarts the interval.
void SaveStore::Tick() {
    if (!initialised_ || !autoSave_) return;
    const double now = engine_.GetClock().UnscaledTimePrecise();
    if (now - lastWriteAttempt_ + kTimeTolerance >= double(options_.autoSaveInterval)) FlushNow();
}

}  // namespace Kelvane
