#include "engine/content/json_text.h"

#include <algorithm>

namespace fb {

namespace {

// Follows the parser through the text and remembers where it is, so that a
// syntax error can name the value it broke in ("/objects/2/components/0").
class Locator : public nlohmann::json_sax<OrderedJson> {
public:
    std::string pointer = "/";

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        frames.back().key = k;
        frames.back().haveKey = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        LoadContext ctx;
        for (auto& f : frames) {
            if (f.array)
                ctx.Push(std::to_string(f.next));
            else if (f.haveKey)
                ctx.Push(f.key);
            else
                break;  // between members: the object itself is the place
        }
        pointer = ctx.Pointer();
        return false;
    }

private:
    struct Frame {
        bool array = false;
        size_t next = 0;  // arrays: index of the element being read
        std::string key;  // objects: the member being read
        bool haveKey = false;
    };

    bool Value() {
        if (frames.empty()) return true;
        if (frames.back().array)
            ++frames.back().next;
        else
            frames.back().haveKey = false;
        return true;
    }
    bool Open(bool array) {
        frames.push_back({array, 0, {}, false});
        return true;
    }
    bool Close() {
        frames.pop_back();
        return Value();
    }

    std::vector<Frame> frames;
};

// The parser's own text without its prefix ("[json.exception...] parse error at
// line 3, column 14: "), which we rebuild in our own words.
std::string ParserReason(const std::string& what) {
    size_t at = what.find("column ");
    if (at != std::string::npos) at = what.find(": ", at);
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

size_t FindNestingBeyond(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return i;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t at = std::min(offset, text.size());
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    size_t lineBreak = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    size_t column = lineBreak == std::string_view::npos ? at + 1 : at - lineBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool ParseContentText(const ContentFile& file, OrderedJson& out, ContentProblem& problem) {
    if (size_t deep = FindNestingBeyond(file.text, kMaxContentDepth);
        deep != std::string_view::npos) {
        problem = {
            file.name, "/",
            "lists and objects nested at most " + std::to_string(kMaxContentDepth) + " levels deep",
            "deeper nesting at " + LineAndColumn(file.text, deep)};
        return false;
    }
    try {
        out = OrderedJson::parse(file.text);
        return true;
    } catch (const OrderedJson::parse_error& e) {
        // `byte` counts from 1 and points at the last character read.
        Locator locator;
        OrderedJson::sax_parse(file.text, &locator);
        problem = {file.name, locator.pointer, "valid JSON",
                   "invalid JSON at " + LineAndColumn(file.text, e.byte > 0 ? e.byte - 1 : 0) +
                       ": " + ParserReason(e.what())};
        return false;
    }
}

}  // namespace fb
