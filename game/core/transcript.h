#pragma once
// The run's transcript: JSON Lines, one event a line, each with "t" (game seconds since the world
// started), "frame" and "event". Tools outside the game read it, so field names stay as they are.
// Without a file it still keeps the events in memory, which tests read.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/world.h"

namespace game {

using TranscriptValue = std::variant<long long, double, std::string, bool>;
using TranscriptFields = std::vector<std::pair<std::string, TranscriptValue>>;

struct TranscriptEvent {
    double t = 0.0;
    long long frame = 0;
    std::string event;
    TranscriptFields fields;
    const TranscriptValue* field(std::string_view name) const;
    std::string text(std::string_view name) const;  // a string field, or ""
    long long number(std::string_view name) const;  // an integer field, or -1
};

class Transcript : public engine::Service {
public:
    explicit Transcript(engine::World& world) : world_(world) {}
    ~Transcript() override;

    // Starts writing to `path` (truncated). Returns false, with an error logged, if it cannot.
    bool open(const std::string& path);
    void record(std::string event, TranscriptFields fields = {});
    const std::vector<TranscriptEvent>& events() const { return events_; }
    std::vector<const TranscriptEvent*> all(std::string_view event) const;
    std::size_t count(std::string_view event) const;

    // The world's transcript, if one was installed; game components record through this.
    static Transcript* of(engine::World& world) { return world.find_service<Transcript>(); }

    static std::string to_json(const TranscriptEvent& e);

private:
    engine::World& world_;
    std::FILE* file_ = nullptr;
    std::vector<TranscriptEvent> events_;
};

// Records when a transcript is installed; does nothing otherwise.
inline void record(engine::World& world, std::string event, TranscriptFields fields = {}) {
    if (Transcript* t = Transcript::of(world)) t->record(std::move(event), std::move(fields));
}

}  // namespace game
