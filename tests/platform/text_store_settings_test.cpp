#include "platform/storage/text_store_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace fb {
namespace {

// A store in memory that can be told to refuse reads or writes, as a
// browser's storage does in private browsing or when full.
struct FakeStore : TextStore {
    std::map<std::string, std::string>* texts;
    bool readFails = false, writeFails = false;
    explicit FakeStore(std::map<std::string, std::string>* texts) : texts(texts) {}
    bool Read(const std::string& key, std::optional<std::string>& text, std::string& why) override {
        if (readFails) return why = "SecurityError", false;
        auto it = texts->find(key);
        if (it != texts->end()) text = it->second;
        return true;
    }
    bool Write(const std::string& key, const std::string& text, std::string& why) override {
        if (writeFails) return why = "QuotaExceededError", false;
        (*texts)[key] = text;
        return true;
    }
};

struct Opened {
    Log log;
    FakeStore* store = nullptr;
    std::unique_ptr<TextStoreSettings> settings;
    Opened(std::map<std::string, std::string>& texts, bool readFails = false,
           bool writeFails = false) {
        log.capture = true;
        log.sink = [](const LogEntry&) {};
        auto s = std::make_unique<FakeStore>(&texts);
        s->readFails = readFails;
        s->writeFails = writeFails;
        store = s.get();
        settings = std::make_unique<TextStoreSettings>(std::move(s), "fusebox.settings", log);
    }
    int Warnings() const { return log.Count(LogLevel::Warning); }
};

TEST(TextStoreSettingsTest, ValuesSurviveANewStartInTheSameStore) {
    std::map<std::string, std::string> texts;
    {
        Opened first(texts);
        first.settings->SetInt("level", 3);
        first.settings->SetInt("HighestEndlessBombCount", 12);
        first.settings->DeleteKey("level");
        EXPECT_EQ(first.Warnings(), 0);
    }
    Opened again(texts);
    EXPECT_EQ(again.settings->All(), (std::map<std::string, int>{{"HighestEndlessBombCount", 12}}));
    EXPECT_FALSE(again.settings->HasKey("level"));
    EXPECT_EQ(again.settings->GetInt("level"), 0);
}

TEST(TextStoreSettingsTest, DamagedTextIsSetAsideAndPlayStartsFresh) {
    std::map<std::string, std::string> texts{{"fusebox.settings", "{\"level\": tru"}};
    {
        Opened opened(texts);
        EXPECT_TRUE(opened.settings->All().empty());
        EXPECT_EQ(opened.Warnings(), 1);
    }
    EXPECT_EQ(texts["fusebox.settings.damaged"], "{\"level\": tru");
    // The next start finds fresh settings, not the damage again.
    Opened next(texts);
    EXPECT_EQ(next.Warnings(), 0);
    next.settings->SetInt("level", 1);
    EXPECT_NE(texts["fusebox.settings"].find("\"level\": 1"), std::string::npos);
    // A later damage is set aside beside the first copy, never over it.
    texts["fusebox.settings"] = "[1,2]";
    Opened again(texts);
    EXPECT_EQ(texts["fusebox.settings.damaged"], "{\"level\": tru");
    EXPECT_EQ(texts["fusebox.settings.damaged.1"], "[1,2]");
}

TEST(TextStoreSettingsTest, ARefusingStoreLeavesPlayInMemoryAndLosesNothing) {
    std::map<std::string, std::string> texts{{"fusebox.settings", "{\"level\": 4}"}};
    {
        // Unreadable: what it holds is never overwritten.
        Opened unreadable(texts, /*readFails=*/true);
        unreadable.settings->SetInt("level", 1);
        EXPECT_EQ(unreadable.settings->GetInt("level"), 1);
        EXPECT_EQ(unreadable.Warnings(), 1);
        EXPECT_EQ(texts["fusebox.settings"], "{\"level\": 4}");
    }
    // Unwritable: one warning for a run of failures, then a later change saves.
    Opened full(texts, false, /*writeFails=*/true);
    full.settings->SetInt("level", 5);
    full.settings->SetInt("level", 6);
    EXPECT_EQ(full.Warnings(), 1);
    EXPECT_EQ(full.settings->GetInt("level"), 6);
    full.store->writeFails = false;
    full.settings->SetInt("level", 6);  // the same value, but the store is behind memory
    Opened after(texts);
    EXPECT_EQ(after.settings->GetInt("level"), 6);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Two tabs on one storage: each save keeps the other tab's values, a best
// score never goes down, and a tab told of the other's save follows it.
TEST(TextStoreSettingsTest, TwoTabsMergeTheirSavesAndFollowEachOther) {
    std::map<std::string, std::string> texts;
    Opened a(texts), b(texts);
    a.settings->SetInt("HIGHSCORE", 45);
    b.settings->SetInt("HIGHSCORE", 10);  // b had not seen 45
    b.settings->SetInt("ChosenLanguage", 2);
    Opened later(texts);
    EXPECT_EQ(later.settings->All(),
              (std::map<std::string, int>{{"ChosenLanguage", 2}, {"HIGHSCORE", 45}}));
    EXPECT_EQ(b.settings->GetInt("HIGHSCORE"), 45) << "b's save brought a's value";

    EXPECT_EQ(a.settings->GetInt("ChosenLanguage"), 0);
    a.settings->FollowStore();  // the page's storage event
    EXPECT_EQ(a.settings->GetInt("ChosenLanguage"), 2);

    texts["fusebox.settings"] = "damaged";
    a.settings->FollowStore();
    EXPECT_EQ(a.settings->GetInt("ChosenLanguage"), 2) << "unreadable text changes nothing";
    EXPECT_EQ(a.Warnings() + b.Warnings(), 0);
}

}  // namespace
}  // namespace fb
