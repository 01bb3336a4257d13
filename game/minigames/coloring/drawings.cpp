/*
 * Describes six fixed pictures as ordered lists of shapes and keeps both the lists and their
 * painted versions for the life of the program. Each builder starts from named() and adds shapes
 * from back to front, because paint() lays later shapes over earlier ones; much of the drawing
 * relies on this to hide joins. painted_drawings() walks drawings() in order, so one index picks
 * the same picture in both.
 */
#include "game/minigames/coloring/drawings.h"

#include <cmath>
#include <numbers>

namespace game::coloring {

namespace {

// The fills all have alpha 1, so a shape completely covers what lies beneath its inside, outlines
// included.
constexpr glm::vec4 yellow{1.0f, 0.86f, 0.20f, 1.0f};
constexpr glm::vec4 sunset{1.0f, 0.62f, 0.16f, 1.0f};
constexpr glm::vec4 pink{1.0f, 0.62f, 0.70f, 1.0f};
constexpr glm::vec4 rose{0.95f, 0.38f, 0.62f, 1.0f};
constexpr glm::vec4 red{0.90f, 0.20f, 0.24f, 1.0f};
constexpr glm::vec4 coral{0.98f, 0.56f, 0.38f, 1.0f};
constexpr glm::vec4 brown{0.58f, 0.34f, 0.18f, 1.0f};
constexpr glm::vec4 tan{0.93f, 0.72f, 0.42f, 1.0f};
constexpr glm::vec4 green{0.30f, 0.72f, 0.30f, 1.0f};
constexpr glm::vec4 leaf{0.45f, 0.82f, 0.35f, 1.0f};
constexpr glm::vec4 mint{0.62f, 0.92f, 0.74f, 1.0f};
constexpr glm::vec4 sky{0.62f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 blue{0.26f, 0.46f, 0.88f, 1.0f};
constexpr glm::vec4 purple{0.62f, 0.42f, 0.90f, 1.0f};
constexpr glm::vec4 grey{0.36f, 0.36f, 0.42f, 1.0f};
constexpr glm::vec4 silver{0.82f, 0.84f, 0.88f, 1.0f};
constexpr glm::vec4 snow{0.99f, 0.99f, 1.0f, 1.0f};

// Leaves the size at its default of 360 x 240, the space in which all the builders' coordinates
// are laid out.
VectorPicture named(const char* name) {
    VectorPicture p;
    p.name = name;
    return p;
}

// Angles run clockwise from the right, because y points down: around({180, 120}, 62, 90) gives
// {180, 182}, directly below the centre.
glm::vec2 around(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
}

VectorPicture sun() {
    VectorPicture p = named("sun");
    const glm::vec2 c{180.0f, 120.0f};
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 30.0f;
        // The ray's base corners sit at radius 62, under the disc of radius 66 added afterwards,
        // so the base line is hidden and the ray seems to grow from the sun. Each base spans 22 of
        // its 30 degrees, leaving a gap of 8. The tips at 108 keep the top ray at y = 12 and the
        // bottom one at y = 228, inside the picture.
        p.shapes.push_back(polygon({around(c, 62.0f, a - 11.0f), around(c, 108.0f, a), around(c, 62.0f, a + 11.0f)},
                                   i % 2 == 0 ? sunset : yellow));
    }
    p.shapes.push_back(circle(c, 66.0f, yellow));
    p.shapes.push_back(circle({136.0f, 128.0f}, 9.0f, pink));
    p.shapes.push_back(circle({224.0f, 128.0f}, 9.0f, pink));
    p.shapes.push_back(ink_dot({160.0f, 106.0f}, 6.5f));
    p.shapes.push_back(ink_dot({200.0f, 106.0f}, 6.5f));
    // Sweeping from 25 to 155 degrees passes through 90, which is down, so the arc is a smile with
    // its lowest point at y = 146.
    p.shapes.push_back(ink_arc({180.0f, 118.0f}, 28.0f, 25.0f, 155.0f, 4.5f));
    return p;
}

VectorPicture house() {
    VectorPicture p = named("house");
    p.shapes.push_back(circle({46.0f, 44.0f}, 26.0f, yellow));
    p.shapes.push_back(box({180.0f, 220.0f}, {172.0f, 14.0f}, 10.0f, green));
    // The chimney comes before the roof so that the slope cuts it off: its foot at y = 86 is
    // inside the roof, which at x = 244 begins near y = 71.
    p.shapes.push_back(box({244.0f, 62.0f}, {11.0f, 24.0f}, 2.0f, brown));
    p.shapes.push_back(box({180.0f, 152.0f}, {84.0f, 62.0f}, 3.0f, coral));
    p.shapes.push_back(polygon({{80.0f, 96.0f}, {180.0f, 26.0f}, {280.0f, 96.0f}}, blue));
    p.shapes.push_back(box({180.0f, 182.0f}, {19.0f, 32.0f}, 5.0f, brown));
    p.shapes.push_back(ink_dot({191.0f, 184.0f}, 3.0f));
    for (float x : {128.0f, 232.0f}) {
        p.shapes.push_back(box({x, 140.0f}, {22.0f, 20.0f}, 3.0f, sky));
        // The cross strokes stop one unit short of the pane's half size, 21 of 22 across and 19 of
        // 20 down, so their ends meet the outline without poking through it.
        p.shapes.push_back(ink_line({{x - 21.0f, 140.0f}, {x + 21.0f, 140.0f}}, 2.4f));
        p.shapes.push_back(ink_line({{x, 121.0f}, {x, 159.0f}}, 2.4f));
    }
    p.shapes.push_back(circle({180.0f, 70.0f}, 12.0f, sky));
    p.shapes.push_back(box({36.0f, 196.0f}, {6.0f, 14.0f}, 2.0f, green));
    p.shapes.push_back(circle({36.0f, 176.0f}, 13.0f, rose));
    p.shapes.push_back(circle({36.0f, 176.0f}, 5.0f, yellow));
    return p;
}

VectorPicture fish() {
    VectorPicture p = named("fish");
    p.shapes.push_back(circle({306.0f, 62.0f}, 9.0f, sky));
    p.shapes.push_back(circle({322.0f, 36.0f}, 6.0f, sky));
    p.shapes.push_back(circle({300.0f, 22.0f}, 4.5f, sky));
    // The tail is concave, notched at {52, 120}, which the polygon distance can handle. Its front
    // corner at x = 96 is covered by the body, whose left end is at x = 86; the fins tuck under
    // the body in the same way.
    p.shapes.push_back(polygon({{96.0f, 120.0f}, {34.0f, 70.0f}, {52.0f, 120.0f}, {34.0f, 170.0f}}, sunset));
    p.shapes.push_back(polygon({{140.0f, 78.0f}, {186.0f, 40.0f}, {224.0f, 80.0f}}, sunset));
    p.shapes.push_back(polygon({{160.0f, 166.0f}, {184.0f, 196.0f}, {204.0f, 166.0f}}, sunset));
    p.shapes.push_back(ellipse({184.0f, 120.0f}, {98.0f, 58.0f}, 0.0f, sunset));
    // The stripes are not clipped to the body, so they must be short enough to fit: at x = 150 the
    // body is about 54 high either side of its middle, and this stripe takes 42.
    p.shapes.push_back(ellipse({150.0f, 120.0f}, {10.0f, 42.0f}, 0.0f, snow));
    p.shapes.push_back(ellipse({208.0f, 120.0f}, {10.0f, 44.0f}, 0.0f, snow));
    p.shapes.push_back(ellipse({180.0f, 132.0f}, {18.0f, 8.0f}, 20.0f, yellow));
    p.shapes.push_back(circle({244.0f, 106.0f}, 13.0f, snow));
    p.shapes.push_back(ink_dot({247.0f, 106.0f}, 5.5f));
    p.shapes.push_back(ink_arc({262.0f, 124.0f}, 9.0f, 30.0f, 120.0f, 3.2f));
    return p;
}

VectorPicture flower() {
    VectorPicture p = named("flower");
    p.shapes.push_back(box({180.0f, 140.0f}, {5.0f, 50.0f}, 4.0f, green));
    p.shapes.push_back(ellipse({154.0f, 150.0f}, {26.0f, 10.0f}, -30.0f, leaf));
    p.shapes.push_back(ellipse({206.0f, 136.0f}, {26.0f, 10.0f}, 30.0f, leaf));
    p.shapes.push_back(polygon({{138.0f, 186.0f}, {222.0f, 186.0f}, {210.0f, 234.0f}, {150.0f, 234.0f}}, coral));
    // The rim covers y = 176 to 196, hiding both the stem's foot at 190 and the pot's top edge at
    // 186.
    p.shapes.push_back(box({180.0f, 186.0f}, {48.0f, 10.0f}, 4.0f, brown));
    const glm::vec2 c{180.0f, 78.0f};
    // Subtracting 90 puts the first petal at the top. Neighbouring centres are 32 apart and the
    // radius is 22, so the petals overlap, and the last lies over the first. Their inner edges
    // reach to 10 from the middle, where the disc of radius 19 covers them.
    for (int i = 0; i < 6; ++i) p.shapes.push_back(circle(around(c, 32.0f, float(i) * 60.0f - 90.0f), 22.0f, i % 2 ? purple : rose));
    p.shapes.push_back(circle(c, 19.0f, yellow));
    p.shapes.push_back(ink_dot({173.0f, 74.0f}, 3.0f));
    p.shapes.push_back(ink_dot({187.0f, 74.0f}, 3.0f));
    p.shapes.push_back(ink_arc({180.0f, 80.0f}, 8.0f, 30.0f, 150.0f, 2.4f));
    // A little butterfly on the left.
    p.shapes.push_back(ink_line({{68.0f, 44.0f}, {60.0f, 28.0f}}, 2.2f));
    p.shapes.push_back(ink_line({{76.0f, 44.0f}, {84.0f, 28.0f}}, 2.2f));
    p.shapes.push_back(ellipse({52.0f, 56.0f}, {22.0f, 15.0f}, -30.0f, sky));
    p.shapes.push_back(ellipse({92.0f, 56.0f}, {22.0f, 15.0f}, 30.0f, sky));
    p.shapes.push_back(ellipse({56.0f, 80.0f}, {14.0f, 10.0f}, 30.0f, yellow));
    p.shapes.push_back(ellipse({88.0f, 80.0f}, {14.0f, 10.0f}, -30.0f, yellow));
    // The body goes on last to cover the inner ends of the wings and the lower ends of the
    // feelers.
    p.shapes.push_back(ellipse({72.0f, 64.0f}, {5.0f, 22.0f}, 0.0f, grey));
    return p;
}

VectorPicture car() {
    VectorPicture p = named("car");
    p.shapes.push_back(box({180.0f, 214.0f}, {176.0f, 9.0f}, 6.0f, grey));
    p.shapes.push_back(polygon({{116.0f, 120.0f}, {146.0f, 72.0f}, {226.0f, 72.0f}, {258.0f, 120.0f}}, red));
    p.shapes.push_back(polygon({{130.0f, 116.0f}, {152.0f, 82.0f}, {180.0f, 82.0f}, {180.0f, 116.0f}}, sky));
    p.shapes.push_back(polygon({{190.0f, 116.0f}, {190.0f, 82.0f}, {220.0f, 82.0f}, {242.0f, 116.0f}}, sky));
    // The lower body starts at y = 112, so it hides the cabin's base at 120 and the windows'
    // bottom edges at 116. Moving it before them would bring those lines back.
    p.shapes.push_back(box({180.0f, 142.0f}, {112.0f, 30.0f}, 16.0f, red));
    p.shapes.push_back(ink_line({{185.0f, 118.0f}, {185.0f, 168.0f}}, 2.4f));
    p.shapes.push_back(box({204.0f, 132.0f}, {9.0f, 3.0f}, 2.0f, silver));
    p.shapes.push_back(circle({284.0f, 132.0f}, 7.0f, yellow));
    p.shapes.push_back(box({72.0f, 150.0f}, {6.0f, 6.0f}, 2.0f, sunset));
    for (float x : {122.0f, 240.0f}) {
        p.shapes.push_back(circle({x, 174.0f}, 25.0f, grey));
        p.shapes.push_back(circle({x, 174.0f}, 10.0f, silver));
    }
    return p;
}

VectorPicture ice_cream() {
    VectorPicture p = named("ice cream");
    p.shapes.push_back(polygon({{144.0f, 120.0f}, {216.0f, 120.0f}, {180.0f, 234.0f}}, tan));
    p.shapes.push_back(ink_line({{164.0f, 168.0f}, {196.0f, 168.0f}}, 2.0f));
    p.shapes.push_back(ink_line({{172.0f, 194.0f}, {188.0f, 194.0f}}, 2.0f));
    p.shapes.push_back(circle({180.0f, 62.0f}, 34.0f, mint));
    // The lower scoop overlaps the upper one, and also covers the flat top of the cone at y = 120.
    p.shapes.push_back(circle({180.0f, 106.0f}, 42.0f, pink));
    const glm::vec4 sprinkles[] = {blue, yellow, purple, red, green};
    const glm::vec2 at[] = {{164.0f, 90.0f}, {194.0f, 84.0f}, {178.0f, 112.0f}, {204.0f, 108.0f}, {156.0f, 114.0f}};
    // The product gives fixed but scattered turns of 0, 47, 94, 141 and 8 degrees, so the picture
    // is the same on every run.
    for (int i = 0; i < 5; ++i) p.shapes.push_back(box(at[i], {6.0f, 2.5f}, 2.0f, sprinkles[i], float(i * 47 % 180)));
    p.shapes.push_back(ink_line({{182.0f, 22.0f}, {192.0f, 6.0f}}, 2.6f));
    // Added after the stalk, whose lower end is about 6 units from the cherry's centre and so
    // hidden inside its radius of 11.
    p.shapes.push_back(circle({180.0f, 28.0f}, 11.0f, red));
    return p;
}

}  // namespace

std::span<const VectorPicture> drawings() {
    // The returned span points into this static vector, so it stays valid after the call.
    static const std::vector<VectorPicture> all{sun(), house(), fish(), flower(), car(), ice_cream()};
    return all;
}

const std::vector<PaintedPicture>& painted_drawings() {
    // The lambda runs once, when the static is initialised, so the first caller waits while all
    // six pictures are painted.
    static const std::vector<PaintedPicture> painted = [] {
        std::vector<PaintedPicture> out;
        for (const VectorPicture& p : drawings()) out.push_back(paint(p, kDrawingScale));
        return out;
    }();
    return painted;
}

}  // namespace game::coloring
