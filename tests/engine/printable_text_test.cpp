// Quoted input in messages: escaped so it cannot drive a terminal, and cut so
// that it cannot flood one.
#include "engine/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace fb {
namespace {

TEST(PrintableTextTest, ControlBytesAndInvalidUtf8AreEscaped) {
    struct Case {
        // Not a plain C string, because one input holds a zero byte and needs its explicit length
        // of 8.
        std::string in;
        std::string out;
    };
    // Valid multi-byte characters pass through and each byte of an invalid sequence is escaped
    // alone. Valid but unprintable characters are escaped by code point: the two bytes c2 9b
    // become the single \x9b.
    const Case cases[] = {
        {"plain \"quoted\" \\ text", "plain \"quoted\" \\ text"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {"tab\tnew\nline\rdel\x7f", "tab\\tnew\\nline\\rdel\\x7f"},
        {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x92\xa3",
         "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x92\xa3"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut short \xe2\x82", "cut short \\xe2\\x82"},
        {"c1 \xc2\x9b", "c1 \\x9b"},
        {"bidi \xe2\x80\xae", "bidi \\u202e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
}

TEST(PrintableTextTest, LongWordsKeepTheirStartAndEnd) {
    const std::string word = "\"" + std::string(1 << 20, 'a') + "\";";
    const std::string shown = PrintableText("unknown key " + word + " expected a name");
    // The word has 1048579 bytes: the quote and 59 letters stay in front, 6 letters and two marks
    // at the end, which leaves 60 + 8 shown and 1048511 cut.
    EXPECT_EQ(shown, "unknown key \"" + std::string(59, 'a') + "...(1048511 bytes cut)..." +
                         std::string(6, 'a') + "\"; expected a name");
    // A cut never splits a character.
    const std::string wide =
        PrintableText(std::string(300, 'x') + "\xc3\xa9" + std::string(300, 'y'));
    // A second pass would escape a stray half of a character, so unchanged text means that none
    // was left.
    EXPECT_EQ(PrintableText(wide), wide) << "the result is valid text";
    EXPECT_EQ(PrintableText(std::string(kMaxShownWord, 'z')), std::string(kMaxShownWord, 'z'));
}

TEST(PrintableTextTest, LongMessagesKeepTheirStartAndEnd) {
    std::string many;
    // 500000 bytes of short words: no word is long enough to be cut, so the limit on the whole
    // message has to act.
    for (int i = 0; i < 100000; ++i)
        many += "word ";
    const std::string shown = PrintableText("begin " + many + "; expected the end");
    EXPECT_LE(shown.size(), kMaxShownText + 64);
    // Searching backwards from position 0 can match only at the start.
    EXPECT_EQ(shown.rfind("begin word", 0), 0u);
    EXPECT_NE(shown.find("bytes not shown"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 18), "; expected the end");
    // Cut between characters: no lead byte loses its continuation, no
    // continuation byte loses its lead.
    std::string wide;
    // The spaces keep each word at two bytes, so again only the message limit cuts.
    for (int i = 0; i < 2000; ++i)
        wide += "\xc3\xa9 ";
    const std::string cut = PrintableText(wide);
    const size_t open = cut.find("...("), close = cut.find(")...");
    ASSERT_NE(open, std::string::npos);
    EXPECT_NE(static_cast<unsigned char>(cut[open - 1]), 0xc3);
    // The four characters of the closing mark are skipped to reach the first byte kept after the
    // cut; continuation bytes have 10 as their top two bits.
    EXPECT_NE(static_cast<unsigned char>(cut[close + 4]) & 0xc0, 0x80);
}

}  // namespace
}  // namespace fb
