#pragma once
// Settings held in memory and saved to a store (a file, the browser's local
// storage) after every change that alters them. Another process (a second game,
// another browser tab) may save to the same store, so a save writes only what
// this process changed over what the store holds now (read, merge, write), and
// memory then follows the merged values. A key that only grows (a high score,
// progress) keeps the larger of the stored value and this process's when this
// process raised it; lowering it on purpose (a reset) still lowers it. A write that
// fails keeps the values in memory with one warning per run of failures, and
// every later change writes again, even one that alters nothing, so that the
// store catches up with memory. A store that must not be written this run
// (what it holds could not be read or set aside) is never written.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"

namespace fb {

class StoredSettings : public Settings {
public:
    int GetInt(const std::string& key) const override;  // 0 when absent
    bool HasKey(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::map<std::string, int> All() const override { return values; }

    // False when the store is left alone this run: changes stay in memory.
    bool Persistent() const { return persistent; }

    // True while the store is behind memory (the last save failed).
    bool SavePending() const { return writeFailing; }
    // Tries a pending save again now: at exit, when the game loses focus or
    // the page is hidden, so that a full disk freed meanwhile loses nothing.
    void Flush();
    // Called every frame: tries a pending save again every kRetrySeconds.
    void Tick();
    static constexpr double kRetrySeconds = 5;

protected:
    explicit StoredSettings(Log& log) : log(log) {}
    // Saves this process's changes: reads what the store holds now, passes it
    // to Merge and writes what Merge returns; false with why.
    virtual bool Write(std::string& why) = 0;
    void Save();
    // What the store should hold: `stored` (what it holds now) with this
    // process's changes since the last save applied over it.
    std::map<std::string, int> Merge(const std::map<std::string, int>& stored);
    // Takes `stored` as what the store holds and as the values in play, with no change pending.
    void Adopt(const std::map<std::string, int>& stored);
    // Puts the values just read from the store in play. A key that only grows
    // cannot be negative: such a value is taken as 0 with a warning. When the
    // store was set aside (`rewrite`) or a value was mended, they are saved at once.
    void TakeLoaded(bool rewrite);
    // One warning per bad value of a damaged store: the key takes its default.
    void WarnBadKeys(const std::vector<std::string>& bad);
    // Another process saved `stored`: the values in play follow it, with this
    // process's unsaved changes (a failing store) still over it.
    void Follow(const std::map<std::string, int>& stored);

    Log& log;
    std::map<std::string, int> values;
    bool persistent = true;

private:
    bool writeFailing = false;        // the store is behind memory
    double lastTry = 0;               // steady-clock seconds of the last failed save
    std::map<std::string, int> base;  // the store as last seen
    std::map<std::string, std::optional<int>> changes;  // since then: set, or deleted
    bool clearAll = false;                              // DeleteAll since then
    std::optional<std::map<std::string, int>> merged;   // what the last Write wrote
};

// Keys that only grow in play (high scores, progress): merged by the larger value.
bool OnlyGrows(const std::string& key);

}  // namespace fb
