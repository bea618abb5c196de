/*
 * Keeps save objects by the hash of their key and carries them between the live game and the save
 * file. The file is read once, by the first call that needs it, and a payload is decoded only when
 * its key is first asked for; payloads nobody asks for are written back as read. Fill merges the
 * live objects into data_, and FlushNow writes the result, called directly, from the frame tick or
 * on a lifecycle event. If the player's original file could neither be read nor kept aside,
 * canWrite_ is turned off and the rest of the run writes nothing.
 */
#include "platform/framework/save_store/save_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/engine/debug_log.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/string_hash.h"

namespace Kelvane {
namespace {

// Slack in seconds for comparing clock values, so that a write due now is not put off a frame by
// rounding.
constexpr double kTimeTolerance = 1e-6;
constexpr double kFirstRetrySeconds = 1.0;

// 1, 2, 4 ... seconds after the first, second, third failure in a row, at most `longest`.
double RetryPause(int32_t failures, float longest) {
    // `failures` counts from 1: the third failure gives 2^2 = 4 seconds. The exponent stops
    // growing at 29, and the limit below applies in any case.
    const double pause = kFirstRetrySeconds * std::ldexp(1.0, std::min(failures, 30) - 1);
    // With `longest` at 30 the sixth pause is 30 seconds instead of 32. A `longest` under one
    // second still gives one second.
    return std::min(pause, std::max(kFirstRetrySeconds, double(longest)));
}

std::string ToText(const Json& json) {
    // Strings that are not valid UTF-8 would make the file unwritable: replace the bad bytes.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The engine's events hold a pointer to this store from here on, so each binding added here needs
// its counterpart in the destructor.
SaveStore::SaveStore(Engine& engine, SaveStoreOptions options) : engine_(engine), options_(std::move(options)) {
    engine_.Hook(FrameStage::Persist) += MulticastEvent<>::Handler::Bind<&SaveStore::Tick>(this);
    engine_.ApplicationPaused() += MulticastEvent<bool>::Handler::Bind<&SaveStore::OnApplicationPaused>(this);
    engine_.ApplicationQuitting() += MulticastEvent<>::Handler::Bind<&SaveStore::OnApplicationQuitting>(this);
}

// Uses engine_, so the engine's events must still exist when the store is destroyed.
SaveStore::~SaveStore() {
    engine_.Hook(FrameStage::Persist) -= MulticastEvent<>::Handler::Bind<&SaveStore::Tick>(this);
    engine_.ApplicationPaused() -= MulticastEvent<bool>::Handler::Bind<&SaveStore::OnApplicationPaused>(this);
    engine_.ApplicationQuitting() -= MulticastEvent<>::Handler::Bind<&SaveStore::OnApplicationQuitting>(this);
}

void SaveStore::OnApplicationPaused(bool paused) {
    OnAppLifecycle(paused ? AppLifecycle::Paused : AppLifecycle::Resumed);
}
void SaveStore::OnApplicationQuitting() { OnAppLifecycle(AppLifecycle::Quitting); }

// When the engine has no store yet, one is created from the engine alone. A store that needs its
// own options has to be added before the first call.
SaveStore& SaveStore::Of(Engine& engine) {
    if (auto* store = engine.FindService<SaveStore>()) return *store;
    return engine.AddService<SaveStore>(engine);
}

// Empty when no folder is set; the store then works in memory only, without reading or writing a
// file.
std::filesystem::path SaveStore::FilePath() const {
    return options_.folder.empty() ? std::filesystem::path() : options_.folder / kFileName;
}

// May be called again to change autoSave and timeOverride, but clearSave counts only in the first
// call.
void SaveStore::Init(bool autoSave, bool clearSave, float timeOverride) {
    autoSave_ = autoSave;
    timeOverride_ = timeOverride;
    if (!initialised_ && clearSave) {
        // Cleared on request: the file is ignored and overwritten by the next write.
        loaded_ = true;
        // With loaded_ already set, the Load below returns at once, so the starting times it would
        // have taken are taken here.
        startGameTime_ = engine_.GetClock().TimePrecise();
        startUnscaledTime_ = engine_.GetClock().UnscaledTimePrecise();
        lastWriteAttempt_ = startUnscaledTime_;
    }
    initialised_ = true;
    Load();
}

// Called at the start of whatever needs the data, and does its work only once. The starting times
// are taken even without a folder, because Fill measures play time from them.
void SaveStore::Load() {
    if (loaded_) return;
    loaded_ = true;
    const Clock& clock = engine_.GetClock();
    startGameTime_ = clock.TimePrecise();
    startUnscaledTime_ = clock.UnscaledTimePrecise();
    // Counts as an attempt, so the first regular write comes a full interval after loading and not
    // in the first frame.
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
                // The refused file could not be moved and is still in place; a write would destroy
                // the only copy.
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
    // Totals of earlier runs, zero or the defaults when nothing was loaded. They stay fixed for
    // the run, and Fill adds the time since loading to them.
    baseGameTime_ = data_.gameTime;
    baseRunningTime_ = data_.runningTime;
    activity_.loadedGameTime = baseGameTime_;
    // When two containers have the same hash, the first one is used and the other is written back
    // untouched. The indexes stay valid because containers are only ever appended.
    for (size_t i = 0; i < data_.saveObjects.size(); ++i) containerOf_.try_emplace(data_.saveObjects[i].hash, i);
}

// True only for keys asked for in this run; a key that is merely present in the file does not
// count.
bool SaveStore::Has(std::string_view key) const { return entries_.contains(StringToHash(key)); }

// Returns the one object of this key, creating it on the first request and filling it from the
// file if the file has its hash. Asking again with another type, or with a different key of equal
// hash, throws std::logic_error, as the two would share one container.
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
    // Fill goes through the objects in this order, so Flush is called on them in the order they
    // were first asked for.
    order_.push_back(hash);
    if (auto found = containerOf_.find(hash); found != containerOf_.end()) {
        Restore(entry, data_.saveObjects[found->second].json);
    } else {
        // A key new to the file gets a container with its defaults at the end of the list. This
        // alone does not mark a change; the container goes out with the next write.
        containerOf_.emplace(hash, data_.saveObjects.size());
        data_.saveObjects.push_back(SaveObjectContainer{hash, ToText(entry.object->ToJson()), true});
    }
    return *entry.object;
}

void SaveStore::Restore(Entry& entry, const std::string& text) {
    // As a view, like every other text the game parses: one parser instantiation serves them all.
    Json json = Json::parse(std::string_view(text), nullptr, false);
    // Parsing reports bad text as a discarded value instead of throwing. Valid JSON that is not an
    // object, such as 3 or [1], is caught here too, since a RecordSave would pass over it without
    // reporting a repair.
    if (json.is_discarded() || !json.is_object()) {
        // Written over with the defaults at the next write: the payload as read goes aside first.
        Debug::LogError("[SaveStore] The save object \"" + entry.key +
                        "\" could not be read; it starts from defaults.");
        KeepFileAside();
        MarkChanged();
        return;
    }
    SaveRepairs repairs;
    try {
        repairs = entry.object->FromJson(json);
    } catch (const Json::exception& e) {
        Debug::LogError("[SaveStore] The save object \"" + entry.key + "\" could not be read (" + e.what() +
                        "); it starts from defaults.");
        KeepFileAside();
        MarkChanged();
        return;
    }
    // Kept whole, including fields the object does not know, as the base Fill writes over. After
    // the early returns above it stays null, and Fill starts from an empty object.
    entry.restored = std::move(json);
    for (const std::string& repair : repairs) ReportRepair(entry.key, repair);
}

void SaveStore::ReportRepair(std::string_view key, const std::string& what) {
    Debug::LogError("[SaveStore] The save object \"" + std::string(key) + "\" was repaired: " + what + ".");
    KeepFileAside();
    // Written soon, so that the next start does not find the same fault again.
    MarkChanged();
}

void SaveStore::KeepFileAside() {
    // Only a file read in this run holds values that were repaired. Once a write has replaced
    // it, the payloads this run has not restored yet are still the ones read (they are written
    // back unchanged), so the first copy holds every original either way.
    if (keptAside_ || activity_.loaded != SaveLoadStatus::Loaded || options_.folder.empty()) return;
    // Set before the attempt, so there is one copy at most and a failed one is not tried again at
    // the next repair.
    keptAside_ = true;
    try {
        const std::filesystem::path aside = KeepCopyAside(FilePath());
        Debug::LogError("[SaveStore] The save file as read is kept aside as " + aside.string() + ".");
    } catch (const SaveFileError& e) {
        // Without a copy, the next write would replace the values that could not be read.
        canWrite_ = false;
        Debug::LogError(std::string("[SaveStore] The repaired save file could not be kept aside: ") + e.what() +
                        ". The file is left as it is and nothing is saved in this run.");
    }
}

// Brings data_ up to date with the objects asked for so far. With `flush` false the objects are
// not told to copy their live state, so their fields are taken as they stand.
void SaveStore::Fill(bool flush) {
    Load();
    for (int32_t hash : order_) {
        Entry& entry = entries_.at(hash);
        if (flush) entry.object->Flush();
        // Start from what the file held, so that fields of a newer version survive.
        Json json = entry.restored.is_object() ? entry.restored : Json::object();
        const Json fields = entry.object->ToJson();
        // Fields of the object win over those read: {"value":3,"extra":1} with a live value of 5
        // becomes {"value":5,"extra":1}.
        for (const auto& [name, value] : fields.items()) json[name] = value;
        // Changes only the text to be written, not the live object. It starts from freshly merged
        // fields each time, so repeated calls do not add up.
        if (auto ahead = anticipated_.find(hash); ahead != anticipated_.end()) ahead->second(json);
        SaveObjectContainer& container = data_.saveObjects[containerOf_.at(hash)];
        container.json = ToText(json);
        container.restored = true;
    }
    const Clock& clock = engine_.GetClock();
    data_.buildId = options_.buildId;
    data_.levelId = options_.levelId;
    // Computed from the fixed base each time, so calling Fill often does not count time twice: a
    // base of 100 and a clock gone from 20 to 50 give 130. The sum is made in double and narrowed
    // only at the end.
    data_.gameTime = float(double(baseGameTime_) + (clock.TimePrecise() - startGameTime_));
    data_.runningTime = float(double(baseRunningTime_) + (clock.UnscaledTimePrecise() - startUnscaledTime_));
    data_.lastFlushTime = float(clock.UnscaledTimePrecise() - startUnscaledTime_);
    data_.lastExitTime = Now();
}

SaveDateTime SaveStore::Now() const {
    // An override of zero or more replaces the system clock and is cut to whole seconds; a
    // negative one means the real time.
    if (timeOverride_ >= 0.0f) return SaveDateTime::FromUnixSeconds(int64_t(timeOverride_));
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 nanoseconds, so each microsecond is ten of them: one second is 1,000,000
    // microseconds or 10,000,000 ticks.
    const int64_t ticks = int64_t(SaveDateTime::kUnixEpochTicks) + sinceEpoch * 10;
    return SaveDateTime::FromTicks(uint64_t(ticks), SaveDateTimeKind::Utc);
}

// The reference is to the store's own data, which later calls change; copy it to keep a fixed
// state.
const SaveFileData& SaveStore::Snapshot() {
    Fill(false);
    return data_;
}

// Returns true only when the file was written. It does not depend on autoSave_ or Init, so a
// direct call also works with automatic saving off.
bool SaveStore::FlushNow() {
    Load();
    const double now = engine_.GetClock().UnscaledTimePrecise();
    // Set even when the write is impossible or fails, so the regular interval starts again from
    // this attempt.
    lastWriteAttempt_ = now;
    if (options_.folder.empty() || !canWrite_) return false;
    Fill(true);
    try {
        // The error is dropped because a folder that is still missing makes the write below fail,
        // and that failure is reported.
        std::error_code ignored;
        std::filesystem::create_directories(options_.folder, ignored);
        WriteSaveFile(FilePath(), data_);
    } catch (const SaveFileError& e) {
        Debug::LogError(std::string("[SaveStore] The save file could not be written: ") + e.what());
        // The change stays pending; a disk that keeps failing is not hammered at every frame.
        ++failuresInARow_;
        retryAt_ = now + RetryPause(failuresInARow_, options_.autoSaveInterval);
        return false;
    }
    changed_ = false;
    failuresInARow_ = 0;
    retryAt_ = 0.0;
    ++activity_.writes;
    activity_.writtenGameTime = data_.gameTime;
    // Comes last, so a change marked by the callback is not cleared by the lines above and stays
    // pending.
    if (options_.afterWrite) options_.afterWrite();
    return true;
}

// Leaving the foreground may be the last chance to write, so these events do not wait for the
// interval or a retry pause. Resumed and Shown need nothing.
void SaveStore::OnAppLifecycle(AppLifecycle event) {
    if (!initialised_ || !autoSave_) return;
    if (event == AppLifecycle::Paused || event == AppLifecycle::Hidden || event == AppLifecycle::Quitting) FlushNow();
}

bool SaveStore::WritesByItself() const { return initialised_ && autoSave_ && canWrite_ && !options_.folder.empty(); }

double SaveStore::SecondsToNextWrite() const {
    if (!WritesByItself()) return std::numeric_limits<double>::infinity();
    const double now = engine_.GetClock().UnscaledTimePrecise();
    // With the last attempt at 100 and an interval of 30, the next write is due at 130.
    double due = lastWriteAttempt_ + double(options_.autoSaveInterval);
    // After a success retryAt_ is 0, so a change is due at once. After a first failure at 105 it
    // is 106, which brings the retry forward from the regular 135.
    if (changed_) due = std::min(due, retryAt_);
    return std::max(0.0, due - now);
}

void SaveStore::Tick() {
    if (!WritesByItself()) return;
    if (SecondsToNextWrite() <= kTimeTolerance) FlushNow();
}

// The adjustment runs at every Fill until Settle removes it, and a second one for the same key
// replaces the first. The key must have been asked for, because Fill looks up adjustments only for
// existing objects.
void SaveStore::Anticipate(std::string_view key, std::function<void(Json& fields)> adjust) {
    if (!Has(key))
        throw std::logic_error("Save object \"" + std::string(key) + "\" is anticipated before it is asked for");
    anticipated_[StringToHash(key)] = std::move(adjust);
    MarkChanged();
}

// The change is marked so that the file is written again with the object's own fields. A key with
// no adjustment is left alone and causes no write.
void SaveStore::Settle(std::string_view key) {
    if (anticipated_.erase(StringToHash(key)) > 0) MarkChanged();
}

bool SaveStore::IsAnticipated(std::string_view key) const { return anticipated_.contains(StringToHash(key)); }

}  // namespace Kelvane
