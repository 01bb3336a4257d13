#pragma once
// The school day as the activities see it, and the way back to it.
//
// SchoolDay is what an activity may read of the day: the walking child, freeze tag's target and
// flags, the classroom's wrong mark. The school's controller, MainGameMaganer (game/school),
// derives from it and keeps these design names; no activity includes the school.
//
// HandBack (a world service) is where an activity's completion goes: Activity::finish() calls
// hand_back(), which raises the day's completion flag through SchoolDay::complete(). The controller
// connects itself on its first frame and disconnects when it goes; until then, or without one, the
// day is the component on the object named "MainGameMaganer".
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Image;
}

namespace game {

class SchoolDay : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef Player;                  // the walking child of the day
    ObjectRef AAA;                     // freeze tag: the playmate within reach, the one "Freeze!" freezes
    engine::Ref<engine::Image> cross;  // the classroom's wrong mark, shown for a refused drop
    // Freeze tag: which playmate stepped in last.
    bool jasper6 = false, jasper8 = false, pearl3 = false;

    // Raises the day's completion flag; `by` names the completer's class in the transcript.
    virtual void complete(const char* by) = 0;

    // The live day: the one connected to the world's HandBack, else the component on the object
    // named "MainGameMaganer" (active objects only); null without a school.
    static SchoolDay* find(engine::World& world);
};

class HandBack : public engine::Service {
public:
    explicit HandBack(engine::World& world) : world_(world) {}

    void connect(SchoolDay& day) { day_ = engine::Ref<SchoolDay>(&day); }
    void disconnect(const SchoolDay& day) {
        if (day_.get() == &day) day_.reset();
    }
    // The connected day only (null before the controller's first frame and after it went).
    SchoolDay* day() const { return day_.get(); }

    // What every activity does when it ends: the day found as SchoolDay::find finds it completes,
    // noting `by`; with no school day the error is logged.
    void hand_back(const char* by);

private:
    engine::World& world_;
    engine::Ref<SchoolDay> day_;
};

}  // namespace game
