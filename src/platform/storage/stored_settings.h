#pragma once
// Settings held in memory and written whole to a store (a file, the
// browser's local storage) after every change that alters them. A write that
// fails keeps the values in memory with one warning per run of failures, and
// every later change writes again, even one that alters nothing, so that the
// store catches up with memory. A store that must not be written this run
// (what it holds could not be read or set aside) is never written.
#include <map>
#include <string>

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

protected:
    explicit StoredSettings(Log& log) : log(log) {}
    // Writes `values` whole to the store; false with why.
    virtual bool Write(std::string& why) = 0;
    void Save();

    Log& log;
    std::map<std::string, int> values;
    bool persistent = true;

private:
    bool writeFailing = false;  // the store is behind memory
};

}  // namespace fb
