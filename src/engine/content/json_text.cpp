#include "engine/content/json_text.h"

#include <algorithm>

#include <unordered_set>
#include "engine/errors.h"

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
        pointer = Here();
        return false;
    }

protected:
    // The JSON pointer of the value being read.
    std::string Here() const {
        LoadContext ctx;
        for (auto& f : frames) {
            if (f.array)
                ctx.Push(std::to_string(f.next));
            else if (f.haveKey)
                ctx.Push(f.key);
            else
                break;  // between members: the object itself is the place
        }
        return ctx.Pointer();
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

// Builds the parsed value in time linear in the text. The library's own builder
// looks each key up in the ordered object before adding it, which makes an
// object of n keys cost n^2 (a table of 80,000 terms took a minute); here a
// key is appended to the object directly, and the keys seen so far (in a
// hash set once an object has many) find a key given twice, which is refused
// instead of letting the last one win silently.
class Builder : public Locator {
public:
    Builder(OrderedJson& root, size_t maxDepth) : root(root), maxDepth(maxDepth) {}

    std::string duplicate;     // a key given twice in one object, when parsing stopped for it
    std::string syntaxReason;  // the parser's reason, when it stopped at a syntax error
    size_t syntaxByte = 0;     // ... after reading this many bytes

    bool null() override { return Put(nullptr) && Locator::null(); }
    bool boolean(bool v) override { return Put(v) && Locator::boolean(v); }
    bool number_integer(number_integer_t v) override {
        return Put(v) && Locator::number_integer(v);
    }
    bool number_unsigned(number_unsigned_t v) override {
        return Put(v) && Locator::number_unsigned(v);
    }
    bool number_float(number_float_t v, const string_t& s) override {
        return Put(v) && Locator::number_float(v, s);
    }
    bool string(string_t& v) override {
        Locator::string(v);
        return Put(std::move(v));
    }
    bool binary(binary_t& v) override {
        Locator::binary(v);
        return Put(OrderedJson::binary(v));
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        syntaxByte = position;
        syntaxReason = ParserReason(e.what());
        return Locator::parse_error(position, token, e);
    }
    bool start_object(std::size_t n) override {
        if (open.size() >= maxDepth) return false;  // the caller reports where
        open.push_back({Place(OrderedJson::object()), {}, {}});
        return Locator::start_object(n);
    }
    bool key(string_t& k) override {
        Level& level = open.back();
        if (Repeats(level, k)) {
            Locator::key(k);
            duplicate = k;
            pointer = Here();
            return false;
        }
        level.members.emplace_back(k, nullptr);
        member = &level.members.back().second;
        return Locator::key(k);
    }
    bool end_object() override {
        // ordered_map is a vector of pairs: filled at once, in the file's order.
        Level& level = open.back();
        auto& members = static_cast<Members&>(level.value->get_ref<OrderedJson::object_t&>());
        members.reserve(level.members.size());
        for (auto& [k, v] : level.members)
            members.emplace_back(std::move(k), std::move(v));
        open.pop_back();
        return Locator::end_object();
    }
    bool start_array(std::size_t n) override {
        if (open.size() >= maxDepth) return false;
        open.push_back({Place(OrderedJson::array()), {}, {}});
        return Locator::start_array(n);
    }
    bool end_array() override {
        open.pop_back();
        return Locator::end_array();
    }

private:
    using Members = std::vector<std::pair<const std::string, OrderedJson>>;

    // A list or object being read. An object's members wait here until it
    // closes: the ordered map's own pairs have a const key, so growing it
    // would copy every value read so far, whole trees included.
    struct Level {
        OrderedJson* value;
        std::vector<std::pair<std::string, OrderedJson>> members;
        std::unordered_set<std::string> index;  // the keys of a large object (Repeats)
    };

    // Whether `k` is already a key of the object. A few keys are compared in
    // place; from kIndexedKeys on, a hash set of them answers, so a large
    // table stays linear while the many small objects allocate nothing.
    static constexpr size_t kIndexedKeys = 16;
    static bool Repeats(Level& level, const std::string& k) {
        if (level.members.size() < kIndexedKeys) {
            for (auto& m : level.members)
                if (m.first == k) return true;
            return false;
        }
        if (level.index.empty())
            for (auto& m : level.members)
                level.index.insert(m.first);
        return !level.index.insert(k).second;
    }

    // Puts a value where the parser is: the root, the next element of a list,
    // or the member whose key was just read. Returns where it went.
    OrderedJson* Place(OrderedJson&& v) {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        OrderedJson& parent = *open.back().value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<OrderedJson::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *member = std::move(v);
        return member;
    }
    template <class T>
    bool Put(T&& v) {
        Place(OrderedJson(std::forward<T>(v)));
        return true;
    }

    OrderedJson& root;
    size_t maxDepth;                // levels a parse may open
    std::vector<Level> open;        // the lists and objects being read, outermost first
    OrderedJson* member = nullptr;  // the member whose value comes next
};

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

namespace {

// A light reader of the top level of a JSON text: it walks strings and
// brackets only, so a value is skipped without being parsed.
struct Skimmer {
    std::string_view text;
    size_t at = 0;

    void Space() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }
    bool Take(char c) {
        Space();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    // A string at `at` (its opening quote); `plain` is cleared when it holds an escape.
    bool String(std::string_view& out, bool& plain) {
        if (at >= text.size() || text[at] != '"') return false;
        const size_t start = ++at;
        plain = true;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '\\') {
                plain = false;
                ++at;
            } else if (c == '"') {
                out = text.substr(start, at - start);
                ++at;
                return true;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return false;  // a raw control character: the parser will say so
            }
        }
        return false;
    }
    // Any value: a string, or a run up to the next comma or closing brace at
    // its own level, whose brackets must pair.
    bool Value() {
        Space();
        std::string_view ignored;
        bool plain = true;
        if (at < text.size() && text[at] == '"') return String(ignored, plain);
        std::vector<char> open;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                if (!String(ignored, plain)) return false;
                --at;
            } else if (c == '[' || c == '{') {
                open.push_back(c == '[' ? ']' : '}');
            } else if (c == ']' || c == '}') {
                if (open.empty()) return c == '}';
                if (open.back() != c) return false;
                open.pop_back();
            } else if (c == ',' && open.empty()) {
                return true;
            } else if (c == '\0') {
                return false;
            }
        }
        return false;
    }
};

}  // namespace

std::optional<std::string> PeekSceneName(std::string_view text, std::string_view known) {
    Skimmer s{text};
    if (!s.Take('{')) return std::nullopt;
    std::optional<std::string> scene;
    bool objects = false;
    for (;;) {
        s.Space();
        std::string_view key, name;
        bool plain = true;
        if (!s.String(key, plain) || !plain || !s.Take(':')) return std::nullopt;
        s.Space();
        if (key == "scene" && !scene) {
            if (!s.String(name, plain) || !plain) return std::nullopt;
            scene = std::string(name);
            if (!known.empty() && name == known) return scene;  // parsed whole anyway
        } else if (key == "objects" && !objects) {
            if (!s.Value()) return std::nullopt;
            objects = true;
        } else {
            return std::nullopt;
        }
        if (s.Take(',')) continue;
        if (!s.Take('}')) return std::nullopt;
        break;
    }
    s.Space();
    if (s.at != text.size()) return std::nullopt;
    return scene;
}

std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t at = std::min(offset, text.size());
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    size_t lineBreak = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    size_t column = lineBreak == std::string_view::npos ? at + 1 : at - lineBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

// Nesting deeper than the bound is the file's problem whatever else is wrong
// with it. The scan runs only when a parse fails: a parse refuses to go deeper
// than the bound, so a file that parses is never too deep.
bool TooDeep(const ContentFile& file, ContentProblem& problem) {
    size_t deep = FindNestingBeyond(file.text, kMaxContentDepth);
    if (deep == std::string_view::npos) return false;
    problem = {
        file.name, "/",
        "lists and objects nested at most " + std::to_string(kMaxContentDepth) + " levels deep",
        "deeper nesting at " + LineAndColumn(file.text, deep)};
    return true;
}

}  // namespace

bool ParseContentText(const ContentFile& file, OrderedJson& out, ContentProblem& problem) {
    // The parser takes a NUL byte for the end of the text: what follows one
    // would be dropped unseen.
    if (size_t nul = file.text.find('\0'); nul != std::string::npos) {
        if (TooDeep(file, problem)) return false;
        problem = {file.name, "/", "valid JSON",
                   "invalid JSON at " + LineAndColumn(file.text, nul) + ": a NUL byte"};
        return false;
    }
    Builder builder(out, kMaxContentDepth);
    if (OrderedJson::sax_parse(file.text, &builder, nlohmann::detail::input_format_t::json, true))
        return true;
    if (TooDeep(file, problem)) return false;
    if (!builder.duplicate.empty() || builder.syntaxReason.empty()) {
        problem = {file.name, builder.pointer, "each key once in its object",
                   "a second key " + Quoted(builder.duplicate)};
        return false;
    }
    // The byte count points one past the last character read.
    problem = {file.name, builder.pointer, "valid JSON",
               "invalid JSON at " +
                   LineAndColumn(file.text, builder.syntaxByte > 0 ? builder.syntaxByte - 1 : 0) +
                   ": " + builder.syntaxReason};
    return false;
}

}  // namespace fb
