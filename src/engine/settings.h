#pragma once
// Stored settings: integers by key that survive a restart. Absent keys read 0.
// The engine sees only this interface; the file store lives in the platform
// layer, and MemorySettings serves tests and runs that must leave no trace.
#include <map>
#include <string>

namespace fb {

class Settings {
public:
    virtual ~Settings() = default;
    virtual int GetInt(const std::string& key) const = 0;  // 0 when absent
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::map<std::string, int> All() const = 0;  // for printing
};

class MemorySettings : public Settings {
public:
    int GetInt(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
    std::map<std::string, int> All() const override { return values; }

    std::map<std::string, int> values;
};

}  // namespace fb
