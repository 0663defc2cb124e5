#pragma once

/// Switch the colour within a sprite text: "^C" and then RRGGBBAA.
namespace Constants::TextColorTags {

constexpr const char* GRAY = "^C666666FF";
constexpr const char* GREEN = "^C64B804FF";
constexpr const char* BLUE = "^C0EB0EAFF";
constexpr const char* YELLOW = "^CFFFF00FF";
constexpr const char* LIGHT_GRAY = "^CBBBBBBFF";
constexpr const char* LIGHT_GREEN = "^C439A04AA";
constexpr const char* LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
constexpr const char* LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
constexpr const char* PERKS_DESK_GRAY = "^C5778A6FF";
constexpr const char* WHITE = "^CFFFFFFFF";

}  // namespace Constants::TextColorTags

/// Placeholders in localised texts.
namespace Constants::LocalizationTags {

constexpr const char* LINE = "%tag_line%";
constexpr const char* COMMA = "%tag_comma%";
constexpr const char* USER = "%tag_user%";
constexpr const char* TARGET = "%tag_target%";
constexpr const char* TYPE = "%tag_type%";
constexpr const char* KEY = "%tag_key%";
constexpr const char* NUMBER = "%tag_number%";
constexpr const char* START_COLOR = "%tag_start_color%";
constexpr const char* END_COLOR = "%tag_end_color%";

}  // namespace Constants::LocalizationTags
