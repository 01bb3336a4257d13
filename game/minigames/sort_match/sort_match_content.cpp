/*
 * Holds the fixed tables that the panel builders walk to make their picture and piece templates.
 * Rows are read in order, so a row's position becomes its index in the template arrays of a game.
 * Each function returns a view of a static array, which stays valid for the whole run.
 */
#include "game/minigames/sort_match/sort_match_content.h"

#include <array>

namespace game::sort_match {

std::span<const LetterAnimal> letter_animals() {
    // The capital becomes the tag of the piece and of both its pictures, so no letter may appear
    // twice.
    static constexpr std::array<LetterAnimal, 17> kLetters = {{
        {'A', "ant", "🐜"},     {'B', "bear", "🐻"},  {'C', "cat", "🐱"},      {'D', "dog", "🐶"},
        {'E', "elephant", "🐘"}, {'F', "fox", "🦊"},   {'G', "giraffe", "🦒"},  {'H', "horse", "🐴"},
        {'K', "kangaroo", "🦘"}, {'L', "lion", "🦁"},  {'M', "monkey", "🐵"},   {'O', "owl", "🦉"},
        {'P', "pig", "🐷"},      {'R', "rabbit", "🐰"}, {'S', "snake", "🐍"},   {'T', "tiger", "🐯"},
        {'Z', "zebra", "🦓"},
    }};
    return kLetters;
}

std::span<const ProfessionTool> profession_tools() {
    // The profession is the shared tag, while the tool only labels the piece: "pan" goes to the
    // picture tagged "cook".
    static constexpr std::array<ProfessionTool, 12> kProfessions = {{
        {"cook", "🧑‍🍳", "pan", "🍳"},
        {"firefighter", "🧑‍🚒", "fire extinguisher", "🧯"},
        {"doctor", "🧑‍⚕️", "stethoscope", "🩺"},
        {"farmer", "🧑‍🌾", "tractor", "🚜"},
        {"painter", "🧑‍🎨", "palette", "🎨"},
        {"mechanic", "🧑‍🔧", "wrench", "🔧"},
        {"pilot", "🧑‍✈️", "airplane", "✈️"},
        {"astronaut", "🧑‍🚀", "rocket", "🚀"},
        {"teacher", "🧑‍🏫", "books", "📚"},
        {"police officer", "👮", "police car", "🚓"},
        {"singer", "🧑‍🎤", "microphone", "🎤"},
        {"scientist", "🧑‍🔬", "microscope", "🔬"},
    }};
    return kProfessions;
}

std::span<const ColouredShape> coloured_shapes() {
    // Colour and shape together form both label and tag, as in "red circle", so that pair must
    // stay unique.
    static const std::array<ColouredShape, 10> kShapes = {{
        {ShapeForm::Circle, "circle", "red", {0.91f, 0.18f, 0.20f, 1.0f}},
        {ShapeForm::Square, "square", "blue", {0.16f, 0.40f, 0.92f, 1.0f}},
        {ShapeForm::Triangle, "triangle", "yellow", {1.0f, 0.80f, 0.06f, 1.0f}},
        {ShapeForm::Star, "star", "green", {0.16f, 0.68f, 0.27f, 1.0f}},
        {ShapeForm::Heart, "heart", "pink", {1.0f, 0.42f, 0.68f, 1.0f}},
        {ShapeForm::Diamond, "diamond", "orange", {1.0f, 0.53f, 0.08f, 1.0f}},
        {ShapeForm::Rectangle, "rectangle", "purple", {0.56f, 0.28f, 0.82f, 1.0f}},
        {ShapeForm::Moon, "moon", "brown", {0.55f, 0.33f, 0.14f, 1.0f}},
        {ShapeForm::Arrow, "arrow", "black", {0.13f, 0.13f, 0.16f, 1.0f}},
        {ShapeForm::Plus, "plus", "grey", {0.55f, 0.57f, 0.62f, 1.0f}},
    }};
    return kShapes;
}

}  // namespace game::sort_match
