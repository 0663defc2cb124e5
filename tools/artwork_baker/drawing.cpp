/*
 * Reads a small dialect of SVG into a flat list of shapes, and tells which of them is seen at a
 * point. ParseDrawing hands the groups to AddGroup, which has ParseShape check and convert the
 * elements one by one. Anything unexpected goes through Require, which throws, so no partly read
 * drawing is returned. The order of the list is the order of painting, and SurfaceAt depends on
 * it.
 */
#include "artwork_baker/drawing.h"

#include <charconv>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

namespace ArtworkBaker {
namespace {

constexpr double DEFAULT_FACET_SIZE = 10;
constexpr double MIN_COORDINATE = -50;
constexpr double MAX_COORDINATE = 150;

// The complaint is put together before the call even when the condition holds, so building it must
// work for good input too.
void Require(bool condition, const std::string& complaint) {
    if (!condition) {
        throw std::runtime_error(complaint);
    }
}

std::vector<double> ParseNumbers(std::string_view text) {
    constexpr std::string_view SEPARATORS = " ,\t\r\n";
    std::vector<double> numbers;
    // A number ends where the parser stops, so a separator is optional: "1-2" gives 1 and -2. Text
    // without numbers gives an empty list, which the callers check for.
    for (size_t at = 0; (at = text.find_first_not_of(SEPARATORS, at)) != text.npos;) {
        const auto [end, error] =
            std::from_chars(&text[at], text.data() + text.size(), numbers.emplace_back());
        // Must throw before the position moves on: after a failure the end is still the start, and
        // the loop would never finish. A number too large for a double is refused here as well.
        Require(error == std::errc(), "\"" + std::string(text.substr(at, 12)) + "\" is not a number");
        at = end - text.data();
    }
    return numbers;
}

Color ParseColor(const std::string& text) {
    // With the form checked first, the conversion below can't throw or overflow.
    Require(text.size() == 7 && text[0] == '#' &&
                text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos,
            "the colour \"" + text + "\" is not of the form #rrggbb");
    const int rgb = std::stoi(text.substr(1), nullptr, 16);
    // Shifts bind tighter than the mask. "#ff8000" gives 1, about 0.502 and 0.
    return {(rgb >> 16) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0};
}

Polygon ParseOutline(std::string_view text) {
    const std::vector<double> numbers = ParseNumbers(text);
    Require(numbers.size() >= 6 && numbers.size() % 2 == 0, "a polygon needs three or more x,y pairs");
    for (const double number : numbers) {
        // Written so that NaN, which fails every comparison, is refused along with numbers out of
        // range.
        Require(number >= MIN_COORDINATE && number <= MAX_COORDINATE,
                "a point lies far off the 100 x 100 sheet");
    }
    Polygon outline;
    for (size_t i = 0; i < numbers.size(); i += 2) {
        outline.push_back({numbers[i], numbers[i + 1]});
    }
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Segment side = Side(outline, i);
        // Also catches a list that closes itself by repeating its first point, because the last
        // side already leads back there.
        Require(side.from != side.to, "a point is repeated");
        for (size_t j = 0; j < i; ++j) {
            // Compares each side with all those before it. Neighbours share a corner, which must
            // not count as a crossing, or no polygon would pass.
            Require(!Crossing(side, Side(outline, j)), "the outline crosses itself");
        }
        // Adds the signed triangles fanned out from the first corner. Either direction of winding
        // is accepted, as only a sum of zero is refused: 0,0 10,10 20,20 adds nothing but zeros.
        area += Turn(outline[0], side.from, side.to);
    }
    Require(area != 0, "the outline encloses nothing");
    return outline;
}

Role ParseRole(const std::string& name) {
    // A missing class reads as empty and means a solid. The name must match whole, so two classes
    // on one element are refused.
    Require(name.empty() || name == "marking" || name == "hole", "unknown class \"" + name + "\"");
    return name.empty() ? Role::Solid : name == "marking" ? Role::Marking : Role::Hole;
}

/// The nearest value of the attribute, on the element or around it.
double InheritedNumber(pugi::xml_node element, const std::string& name, double fallback, double min,
                       double max) {
    // Climbs until the parent is a null node. The nearest attribute decides, even if it is bad: an
    // empty or out of range value throws and is not passed over for one further out.
    for (; element; element = element.parent()) {
        if (const pugi::xml_attribute attribute = element.attribute(name.c_str())) {
            const std::vector<double> numbers = ParseNumbers(attribute.value());
            Require(numbers.size() == 1 && numbers[0] >= min && numbers[0] <= max, name + " is out of range");
            return numbers[0];
        }
    }
    return fallback;
}

Shape ParseShape(pugi::xml_node element, int group) {
    Require(element.name() == std::string_view("polygon"),
            "<" + std::string(element.name()) + "> is not supported: draw with <polygon>");
    Require(!element.attribute("transform") && !element.parent().attribute("transform"),
            "transforms are not supported");
    Shape shape{ParseOutline(element.attribute("points").value()),
                ParseRole(element.attribute("class").value()), group};
    // A hole shows no colour, so it needs no fill. Without data-fade the bottom takes the fill
    // too, and the shape has one colour throughout.
    if (shape.role != Role::Hole) {
        const char* fill = element.attribute("fill").value();
        shape.topColor = ParseColor(fill);
        shape.bottomColor = ParseColor(element.attribute("data-fade").as_string(fill));
    }
    shape.facetSize = InheritedNumber(element, "data-facet", DEFAULT_FACET_SIZE, 2, 100);
    shape.relief = InheritedNumber(element, "data-relief", 1, 0, 2);
    return shape;
}

void AddGroup(Drawing& drawing, pugi::xml_node group) {
    // The index of the group's first shape serves as the group's number. Groups of two and three
    // shapes get 0 and 2.
    const int first = static_cast<int>(drawing.shapes.size());
    for (const pugi::xml_node element : group.children()) {
        try {
            drawing.shapes.push_back(ParseShape(element, first));
            // Looks at the first shape after adding it, so the index is valid even for the group's
            // first element.
            Require(drawing.shapes[first].role != Role::Marking,
                    "a marking needs a solid before it in its group");
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("group \"" + std::string(group.attribute("id").value()) +
                                     "\": " + error.what());
        }
    }
}

}  // namespace

// Replays the painting at one point, from back to front. A solid replaces both indices, a hole
// clears them, and a marking changes only the paint. With solid 0, marking 1 on it and solid 2 of
// the next group over both, the result goes from 0,0 to 0,1 to 2,2.
Surface Drawing::SurfaceAt(Point point) const {
    Surface surface;
    for (int i = 0; i < std::ssize(shapes); ++i) {
        const Shape& shape = shapes[i];
        if (shape.role != Role::Marking) {
            // A marking counts only if the solid on top is of its own group. Emptiness is tested
            // first, as an empty surface has -1 for an index.
            if (Contains(shape.outline, point)) {
                surface = shape.role == Role::Solid ? Surface{i, i} : Surface{};
            }
        } else if (!surface.IsEmpty() && shapes[surface.solid].group == shape.group &&
                   Contains(shape.outline, point)) {
            surface.paint = i;
        }
    }
    return surface;
}

Drawing ParseDrawing(const std::string& svg) {
    // The parser would stop at a NUL, which no XML holds, and pass over whatever follows it.
    Require(svg.find('\0') == std::string::npos, "a NUL byte is not allowed in XML");
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(svg.data(), svg.size());
    Require(result, std::string("not well-formed XML: ") + result.description());
    Drawing drawing;
    // A root other than <svg> gives a null node without children, and ends in the complaint about
    // an empty drawing.
    for (const pugi::xml_node group : document.child("svg").children()) {
        Require(group.name() == std::string_view("g"),
                "<" + std::string(group.name()) + "> must be inside a <g>");
        AddGroup(drawing, group);
    }
    Require(!drawing.shapes.empty(), "the drawing is empty");
    return drawing;
}

}  // namespace ArtworkBaker
