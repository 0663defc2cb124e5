#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

struct SetColorCommand {
    Engine::Color32 top = Engine::Color32::White();
    Engine::Color32 bottom = Engine::Color32::White();
};

struct SetTexUCommand {
    /// Of the font's gradient texture.
    int column = 0;
};

/// Characters, and the changes of style that begin at some of them.
class vqColoredText {
public:
    struct Commands {
        std::optional<SetColorCommand> color;
        std::optional<SetTexUCommand> texU;
    };

    /// Turns "<color=rgb(255;0;0)>", "<color=hex(FF;00;00)>", "<color=flt(1;0;0)>" and "</color>" into inline
    /// commands. Any other angle bracket is dropped.
    static std::string ReplaceColorTags(std::string_view source, const Engine::Color& defaultColor);

    /// Takes the inline commands out: "^cRGBA" and "^CRRGGBBAA" for a colour, "^g" and "^G" with two such
    /// colours for a top and a bottom one, and "^" with a digit for a gradient column. "^^" is a caret.
    explicit vqColoredText(std::string_view source);

    const std::u32string& Text() const { return _text; }
    /// Null where the style goes on unchanged.
    const Commands* CommandsAt(std::size_t position) const;

    /// Commands stay with their characters, and those of replaced ones go to the first after the replacement.
    /// One at `position` itself stays there, unless this only inserts.
    void Replace(std::size_t position, std::size_t count, std::u32string_view replacement);

private:
    /// How many characters after the caret belong to the command.
    std::size_t ReadCommand(std::u32string_view afterCaret);

    std::u32string _text;
    std::map<std::size_t, Commands> _commands;
};
