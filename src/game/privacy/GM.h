#pragma once

#include "runtime/core/Value.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace game {

// Class-wide helpers of the consent engine: tinting through an object's colour transform, colour conversions and
// colour easing, distances and directions, random choice and fading. Colours are 0xRRGGBB; components 0-255; a
// colour multiplier 0-1; hue in degrees, saturation and value 0-1. GM keeps no state.
class GM {
public:
    using RGB = std::array<int, 3>;
    using HSV = std::array<double, 3>;

    // Tints the object with the colour: its red, green and blue multipliers become the colour's components as
    // multipliers (a white picture takes the colour, darker ones darken further).
    static void setColorHex(rt::DisplayObject& object, uint32_t color);
    // Sets the red, green and blue multipliers to colorHex of r, g and b; alpha multiplier and offsets stay.
    static void setColor(rt::DisplayObject& object, int r, int g, int b);
    // A component as a multiplier with two decimals: round(component * 100 / 255) / 100.
    static double colorHex(double component);
    static RGB HEXtoRGB(uint32_t color);
    static uint32_t RGBToHEX(int r, int g, int b);
    // Each multiplier colorHex(70 + random * 205): 0.27 up to 1.08, so the brightest tints lighten slightly.
    static void setRandomColor(rt::DisplayObject& object);
    // The hexcone model; hue 0 when saturation is 0.
    static HSV RGBtoHSV(uint32_t color);
    // By 60-degree sectors, components * 255 with the fraction dropped; a hue outside 0-360 gives black.
    static RGB HSVtoRGB(double h, double s, double v);
    // The hue halfway from a to b the shorter way round.
    static double midHueColor(int a, int b);
    // One easing step of hue a toward hue b (a tenth of the way plus 2 degrees, the last degree exact).
    static double rotationF(int a, int b);
    // One easing step of the colour toward the target, applied to the object; gives the new colour.
    static int updCol(rt::DisplayObject& object, int color, int target);
    // A colour between a and b (hue half way, saturation and value partly).
    static int middleCol(int a, int b);
    // One of the values at random; null for none.
    static rt::Value choose(std::initializer_list<rt::Value> values);
    // The distance along the axes.
    static int pdis2(int x1, int y1, int x2, int y2);
    // The straight distance, fraction dropped.
    static int pdis(int x1, int y1, int x2, int y2);
    // The direction from point 1 to point 2 in degrees, 0-360 counter-clockwise on screen (y grows downward).
    static int pdir(int x1, int y1, int x2, int y2);
    // Twenty swaps of two random positions, in place.
    static void shuffle(std::vector<rt::Value>& list);
    // Whether the pointer's stage position lies on the object (its drawn shape, or its bounding box); false for none.
    static bool hitM(const rt::DisplayObject* object, bool byShape = true);
    // Shows the object and raises its alpha by step (at most 1), its scales by scaleStep; true once alpha is 1.
    static bool fadeIn(rt::DisplayObject& object, double step, double scaleStep = 0);
    // Lowers its alpha by step (below 0: 0 and hidden), its scales by scaleStep; true once alpha is 0.
    static bool fadeOut(rt::DisplayObject& object, double step, double scaleStep = 0);

private:
    static double wrapHalfTurn(double degrees);
    static void stepScale(rt::DisplayObject& object, double scaleStep);
};

} // namespace game
