#pragma once
// Types the content of the UI text on its own object letter by letter, optionally with a cursor
// running ahead, keeping the line breaks of the final text in place; steps through MultiStrings.
// One typing step at most per frame: a step waits 0.01 s and the next begins only in a later
// frame's update. Positions and lengths count 16-bit text units.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// Carries the first-frame hook, because the component's field `start` hides the name below.
class FirstFrameHook : public engine::Component {
public:
    void start() override { first_frame(); }

protected:
    virtual void first_frame() = 0;
};

class TW_MultiStrings_Regular : public FirstFrameHook {
public:
    bool LaunchOnStart = true;
    int timeOut = 1;
    std::vector<std::string> MultiStrings = {""};
    int pointer = 0;
    std::string ORIGINAL_TEXT;
    float time = 0.0f;
    int сharIndex = 0;  // the first letter is Cyrillic (U+0441)
    int index_of_string = 0;
    bool start = false;
    std::vector<int> n_l_list;

    static inline const std::array<std::string, 5> PointerSymbols = {"None", "<", "_", "|", ">"};

    void update() override;

    void StartTypewriter();
    void SkipTypewriter();
    void NextString();
    void LastString();

    void NewLineCheck(const std::string& S);
    std::vector<int> MakeList(const std::string& S);
    std::string InsertNewLine(const std::string& _TEXT, const std::vector<int>& _List) const;
    std::string GetPointerSymbol() const;
    void CharIndexPlus();
    engine::Sequence MakeTypewriterText(std::string ORIGINAL, std::string POINTER);
    engine::Sequence MakeTypewriterTextWithNewLine(std::string ORIGINAL, std::string POINTER, std::vector<int> List);

protected:
    void first_frame() override;

private:
    // The part of a typing step before its wait; false when the typing is over.
    bool show_step(const std::string& original, const std::string& cursor, const std::vector<int>* breaks);
    static std::u16string insert_new_lines(std::u16string text, const std::vector<int>& breaks, int from);
};

}  // namespace game
