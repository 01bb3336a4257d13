/*
 * Turns game events into JSON lines and keeps them in memory for lookup. An event is stamped with
 * the world's time and frame, written to the file if one is open, then appended to the list that
 * the queries search. The escaping helpers keep each line parseable whatever bytes a string holds,
 * and the lookups on an event answer with a fallback when a field is missing or of another type.
 */
#include "game/core/transcript.h"

#include <cmath>

#include "engine/core/log.h"

namespace game {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8_sequence(std::string_view s) {
    // Needs a non-empty `s`, since the lead byte is read at once; append_escaped calls it only
    // with a byte left. The unsigned cast keeps bytes from 0x80 up from comparing as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    // The second byte's range rules out overlong forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    // The usual range of a continuation byte, narrowed below for four lead bytes. After 0xe0, for
    // instance, a second byte of 0x80 is refused because it would be an overlong form.
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off at the end of the text is never read past
    // it.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

// A JSON string. Text that is not UTF-8 (a file name's bytes, say) becomes U+FFFD, one per bad
// byte, so every line stays valid JSON.
void append_escaped(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (const std::size_t n = utf8_sequence(s.substr(i))) {
                out.append(s, i, n);
                i += n;
            } else {
                out += "\\ufffd";
                // Moves on by one byte only, so a valid character right after a bad byte is still
                // kept.
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void append_value(std::string& out, const TranscriptValue& v) {
    if (const auto* i = std::get_if<long long>(&v)) {
        out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&v)) {
        char buf[32];
        // JSON has no NaN or infinity, so those become 0. Six significant digits are kept:
        // 1234.5678 is written as 1234.57.
        std::snprintf(buf, sizeof buf, "%.6g", std::isfinite(*d) ? *d : 0.0);
        out += buf;
    } else if (const auto* s = std::get_if<std::string>(&v)) {
        append_escaped(out, *s);
    } else {
        out += std::get<bool>(v) ? "true" : "false";
    }
}

}  // namespace

const TranscriptValue* TranscriptEvent::field(std::string_view name) const {
    // If a name occurs twice, the first one wins.
    for (const auto& [k, v] : fields)
        if (k == name) return &v;
    return nullptr;
}

std::string TranscriptEvent::text(std::string_view name) const {
    const TranscriptValue* v = field(name);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

long long TranscriptEvent::number(std::string_view name) const {
    const TranscriptValue* v = field(name);
    // Only the integer alternative counts: a field holding the double 3.0 gives -1, as a missing
    // one does.
    const auto* i = v ? std::get_if<long long>(v) : nullptr;
    return i ? *i : -1;
}

Transcript::~Transcript() {
    if (file_) std::fclose(file_);
}

bool Transcript::open(const std::string& path) {
    // Opening again ends the earlier file. If the new one cannot be opened, file_ is left null and
    // recording goes on in memory alone.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        engine::log_error("cannot write the transcript to " + path);
        return false;
    }
    return true;
}

std::string Transcript::to_json(const TranscriptEvent& e) {
    std::string line = "{\"t\":";
    append_value(line, e.t);
    line += ",\"frame\":" + std::to_string(e.frame) + ",\"event\":";
    append_escaped(line, e.event);
    for (const auto& [k, v] : e.fields) {
        line += ',';
        append_escaped(line, k);
        line += ':';
        append_value(line, v);
    }
    line += '}';
    return line;
}

void Transcript::record(std::string event, TranscriptFields fields) {
    TranscriptEvent e{world_.time().time, world_.time().frame_count, std::move(event), std::move(fields)};
    if (file_) {
        // The line has to be built before the event is moved into events_ below.
        const std::string line = to_json(e) + "\n";
        std::fwrite(line.data(), 1, line.size(), file_);
        // Flushed per event, so the lines written so far are not left in the process's buffer if
        // the game stops abruptly.
        std::fflush(file_);
    }
    events_.push_back(std::move(e));
}

std::vector<const TranscriptEvent*> Transcript::all(std::string_view event) const {
    // The pointers refer into events_, so a later record() may invalidate them when the vector
    // grows; use them before recording again.
    std::vector<const TranscriptEvent*> out;
    for (const auto& e : events_)
        if (e.event == event) out.push_back(&e);
    return out;
}

std::size_t Transcript::count(std::string_view event) const { return all(event).size(); }

}  // namespace game
