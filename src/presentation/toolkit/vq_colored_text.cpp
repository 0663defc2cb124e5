/*
 * Turns colour markup into plain text plus a table of commands keyed by text position.
 * ReplaceColorTags rewrites angle-bracket tags as caret commands; the constructor then strips
 * caret commands from its source and records each valid one at the index of the character that
 * follows it. CommandsAt looks a position up, and Replace edits the text while moving the commands
 * along with it.
 */
#include "presentation/toolkit/vq_colored_text.h"

#include <array>
#include <charconv>
#include <utility>

#include "base/text.h"

using Engine::Color32;

namespace {

constexpr std::string_view COLOR_TAG = "color=";
constexpr std::string_view END_TAG = "/color";
constexpr char32_t CARET = U'^';

// Accepts only a complete number that fits a byte: "FF" gives 255, while an empty text, "1G" and
// "1FF" give nothing.
std::optional<int> ReadHex(std::string_view digits) {
    std::uint8_t value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, 16);
    return error == std::errc() && end == digits.end() ? std::optional<int>(value) : std::nullopt;
}

// The comparison also sends a NaN to 0. The fraction is cut off, so 0.5 becomes 127.
int FractionToByte(float fraction) {
    return fraction > 0 ? static_cast<int>(Engine::Math::Clamp01(fraction) * 255) : 0;
}

std::optional<int> ReadChannel(std::string_view kind, std::string_view text) {
    if (kind == "rgb") {
        return Base::TryParse<std::uint8_t>(text);
    }
    if (kind == "hex") {
        return ReadHex(text);
    }
    const std::optional<float> fraction = kind == "flt" ? Base::TryParse<float>(text) : std::nullopt;
    return fraction ? std::optional(FractionToByte(*fraction)) : std::nullopt;
}

std::string ColorCommand(int red, int green, int blue) {
    return Base::Format("^C{0:X2}{1:X2}{2:X2}FF", red, green, blue);
}

/// From "rgb(255;0;0)" and the like; empty for anything else.
std::string CommandOfTag(std::string_view color) {
    // Dropping empty pieces removes the one after the closing bracket, so "rgb(255;0;0)" gives
    // exactly four words. A missing channel, as in "rgb(255;;0)", leaves three and is refused.
    const std::vector<std::string> words = Base::SplitAny(color, "(;)", Base::EmptyPieces::Drop);
    if (words.size() != 4) {
        return {};
    }
    const auto red = ReadChannel(words[0], words[1]);
    const auto green = ReadChannel(words[0], words[2]);
    const auto blue = ReadChannel(words[0], words[3]);
    return red && green && blue ? ColorCommand(*red, *green, *blue) : std::string();
}

/// Reads a colour of one or two digits to a channel off the front of the text.
std::optional<Color32> TakeColor(std::u32string_view& text, std::size_t digits) {
    std::array<std::uint8_t, 4> channels{};
    for (std::uint8_t& channel : channels) {
        const auto value =
            text.size() >= digits ? ReadHex(Base::EncodeUtf8(text.substr(0, digits))) : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        // A single digit is doubled to span the full range: F is 15 * 17 = 255 and 8 becomes 0x88.
        channel = static_cast<std::uint8_t>(digits == 1 ? *value * 0x11 : *value);
        text.remove_prefix(digits);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::string vqColoredText::ReplaceColorTags(std::string_view source, const Engine::Color& defaultColor) {
    const std::vector<std::string> pieces = Base::SplitAny(source, "<>");
    // Text without angle brackets is returned as it came, with no default colour in front.
    if (pieces.size() < 2) {
        return std::string(source);
    }
    const std::string defaultCommand = ColorCommand(
        FractionToByte(defaultColor.r), FractionToByte(defaultColor.g), FractionToByte(defaultColor.b));
    std::string text = defaultCommand;
    // With white as the default, "a<color=rgb(255;0;0)>b</color>c" becomes
    // "^CFFFFFFFFa^CFF0000FFb^CFFFFFFFFc". A closing tag returns to the default and not to an
    // outer colour. An unreadable colour adds nothing, and other tags lose their brackets but keep
    // their words.
    for (const std::string_view piece : pieces) {
        if (piece.starts_with(COLOR_TAG)) {
            text += CommandOfTag(piece.substr(COLOR_TAG.size()));
        } else {
            text += piece == END_TAG ? defaultCommand : piece;
        }
    }
    return text;
}

vqColoredText::vqColoredText(std::string_view source) {
    const std::u32string characters = Base::DecodeUtf8(source);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] != CARET) {
            _text += characters[i];
        } else if (i + 1 < characters.size()) {
            // Skips what the command used, and the loop's own step passes the caret. A result of 0
            // drops just the caret, so "^x" leaves "x"; a caret at the very end is dropped too.
            i += ReadCommand(std::u32string_view(characters).substr(i + 1));
        }
    }
}

// Needs at least one character. Returns how many characters after the caret belong to the command,
// or 0 if it is not one.
std::size_t vqColoredText::ReadCommand(std::u32string_view afterCaret) {
    const char32_t letter = afterCaret.front();
    if (letter == CARET) {
        _text += CARET;
        return 1;
    }
    if (letter >= U'0' && letter <= U'9') {
        _commands[_text.size()].texU = SetTexUCommand{static_cast<int>(letter - U'0')};
        return 1;
    }
    const bool isGradient = letter == U'g' || letter == U'G';
    if (!isGradient && letter != U'c' && letter != U'C') {
        return 0;
    }
    // Capitals take two digits to a channel, small letters one. So "^c" uses 5 characters, "^C"
    // and "^g" 9, and "^G" 17.
    const std::size_t digits = letter == U'C' || letter == U'G' ? 2 : 1;
    std::u32string_view rest = afterCaret.substr(1);
    const std::optional<Color32> top = TakeColor(rest, digits);
    const std::optional<Color32> bottom = isGradient ? TakeColor(rest, digits) : top;
    if (!top || !bottom) {
        return 0;
    }
    // Sets only the colour, so a texU command at the same position survives; a second colour there
    // replaces the first.
    _commands[_text.size()].color = SetColorCommand{*top, *bottom};
    return afterCaret.size() - rest.size();
}

// The pointer leads into the table, and Replace rebuilds that table, so it must not be kept across
// an edit.
const vqColoredText::Commands* vqColoredText::CommandsAt(std::size_t position) const {
    const auto found = _commands.find(position);
    return found != _commands.end() ? &found->second : nullptr;
}

void vqColoredText::Replace(std::size_t position, std::size_t count, std::u32string_view replacement) {
    _text.replace(position, count, replacement);
    for (const auto& [at, commands] : std::exchange(_commands, {})) {
        // A command at the start of replaced text stays in front of the new text, but a pure
        // insertion pushes it behind.
        const bool stays = at < position || (at == position && count > 0);
        // For 3 characters at 2 replaced by 1, commands at 3 and 4 both land on 5 - 3 + 1 = 3, and
        // one at 7 lands on 5. Taking the maximum first keeps the unsigned subtraction from
        // wrapping.
        Commands& moved = _commands[stays ? at : std::max(at, position + count) - count + replacement.size()];
        // Commands that meet at one position are merged field by field, and the one visited later
        // wins.
        moved.color = commands.color ? commands.color : moved.color;
        moved.texU = commands.texU ? commands.texU : moved.texU;
    }
}
