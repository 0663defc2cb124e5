/*
 * Holds the strings and numbers used for analytics as compile-time constants, without any logic.
 * Nested namespaces separate two sets of event names, the parameter keys, the parameter values and
 * the marketing names, so the same constant name can exist in more than one of them. Names ending
 * in PREFIX or SUFFIX are fragments to be joined with other text, while the int arrays list
 * numbers. The constants have internal linkage, so the header can be included in many source files
 * without duplicate definitions.
 */
#pragma once

/// The vocabulary of analytics events: names, parameter keys and values.
namespace AnalyticsKeys {

namespace UA {
// These are pointers to characters: == between two of them compares addresses, not text. Compare
// through std::string or strcmp.
constexpr const char* APPSFLYER_ID_DID_FETCH = "appsflyer_id_did_fetch";
// The word order differs from EngineAnalitics, which has start_session_no_internet for a start
// without internet. The two sets are not interchangeable.
constexpr const char* SESSION_START_WITHOUT_INTERNET = "session_start_without_internet";
constexpr const char* SESSION_START_WITH_INTERNET = "session_start_with_internet";
constexpr const char* MATCH_START = "match_start";
// This text is also the beginning of the three names below it, so a test by prefix would match all
// four; compare the whole string.
constexpr const char* MATCH_FINISH = "match_finish";
constexpr const char* MATCH_FINISH_WITH_HELP = "match_finish_with_help";
constexpr const char* MATCH_FINISH_WITH_SKIP = "match_finish_with_skip";
constexpr const char* MATCH_FINISH_WITHOUT_HELP = "match_finish_without_help";
constexpr const char* AGAIN_COMPILE_WITH_HELP = "again_compile_with_help";
constexpr const char* AGAIN_COMPILE_WITHOUT_HELP = "again_compile_without_help";
constexpr const char* AGAIN_COMPILE_WITH_SKIP = "again_compile_with_skip";
constexpr const char* UNLOCK_CONTENT = "unlock_content";
constexpr const char* HELP_CLICK = "help_click";
constexpr const char* SKIP_CLICK = "skip_click";
constexpr const char* GATE_OPEN = "gate_open";
// The underscore is already included: with 3 appended, the result is sessions_count_3. Adding
// another separator would produce a different name.
constexpr const char* SESSIONS_COUNT_PREFIX = "sessions_count_";
constexpr const char* MATCHES_COUNT_PREFIX = "matches_count_";
// With the numbers of RETENTION_DAYS_EVENT_NUMBERS appended, this gives retention_2 and
// retention_3.
constexpr const char* RETENTION_PREFIX = "retention_";
constexpr const char* RETURN_PREFIX = "return_";
// This and VIDEO_REQUEST have the same text as their namesakes in EngineAnalitics. A change here
// does not reach the other set.
constexpr const char* INTERSTITIAL_REQUEST = "interstitial_request";
constexpr const char* VIDEO_REQUEST = "video_request";
// Ascending but unevenly spaced, so membership has to be looked up rather than calculated: 7 is in
// the list, 8 is not, and nothing follows 100.
constexpr int MATCHES_COUNT_EVENT_NUMBERS[] = {1, 3, 7, 15, 30, 60, 80, 100};
constexpr int SESSIONS_COUNT_EVENT_NUMBERS[] = {3, 10, 15, 20, 30};
constexpr int RETENTION_DAYS_EVENT_NUMBERS[] = {2, 3};
// A list of one element is still an array, so a loop over it keeps working when numbers are added.
constexpr int RETURN_DAYS_EVENT_NUMBERS[] = {1};
// Shares no number with RETURN_DAYS_EVENT_NUMBERS. If both lists were joined to RETURN_PREFIX, a
// number present in both would give the same name twice.
constexpr int RETURN_COUNT_EVENT_NUMBERS[] = {5};
}  // namespace UA

namespace EngineAnalitics {
constexpr const char* START_SESSION_INTERNET = "start_session_internet";
constexpr const char* START_SESSION_NO_INTERNET = "start_session_no_internet";
// Goes in front of a middle part, with START_SUFFIX or FINISH_SUFFIX behind it. Both sides bring
// their own underscore: a middle part of 1 gives tutorial_1_start and tutorial_1_finish.
constexpr const char* TUTORIAL_PREFIX = "tutorial_";
constexpr const char* START_SUFFIX = "_start";
constexpr const char* FINISH_SUFFIX = "_finish";
constexpr const char* TUTORIAL_TRACE_USE = "tutorial_trace_use";
constexpr const char* SETTINGS_OPEN = "settings_open";
constexpr const char* SOUND_SWITCH = "sound_switch";
constexpr const char* MUSIC_SWITCH = "music_switch";
constexpr const char* TAPTIC_SWITCH = "taptic_switch";
constexpr const char* VIDEO_TIME = "video_time";
constexpr const char* VIDEO_REQUEST = "video_request";
constexpr const char* VIDEO_SHOW = "video_show";
constexpr const char* VIDEO_CLICK = "video_click";
constexpr const char* VIDEO_SKIP = "video_skip";
constexpr const char* INTERSTITIAL_TIME = "interstitial_time";
constexpr const char* INTERSTITIAL_REQUEST = "interstitial_request";
constexpr const char* INTERSTITIAL_SHOW = "interstitial_show";
constexpr const char* INTERSTITIAL_CLICK = "interstitial_click";
constexpr const char* BANNER_LOAD = "banner_load";
constexpr const char* BANNER_CLICK = "banner_click";
// The only event name in this namespace with capital letters. Lowercasing names before a
// comparison would make this one fail to match.
constexpr const char* VIDEO_REWARD_XBUTTON_FINISHED = "video_rewardXButton_finished";
constexpr const char* DAILY_GIFT_CLAIM = "daily_gift_claim";
// Spelled differently from achievement_unlocked, so a text search for one does not find the other.
// The exact spelling identifies the event.
constexpr const char* ACHIVEMENTS_MENU_ENTER = "achivements_menu_enter";
constexpr const char* MINIBANK_MENU_BUTTON = "minibank_menu_button";
constexpr const char* LEAGUE_REACHED = "league_reached";
constexpr const char* SAVE_ME_TRY = "save_me_try";
constexpr const char* SAVE_ME_SKIP = "save_me_skip";
constexpr const char* SAVE_ME_SHOW = "save_me_show";
constexpr const char* TREASURE_CHEST_DONE = "treasure_chest_done";
constexpr const char* TREASURE_SKIP = "treasure_skip";
constexpr const char* ONE_MORE_FREE_CHEST_DONE = "one_more_free_chest_done";
constexpr const char* ONE_MORE_FREE_CHEST_SKIP = "one_more_free_chest_skip";
constexpr const char* MISSION_MAINPRIZE_COMPLETED = "mission_mainprize_completed";
constexpr const char* MISSION_COMPLETED = "mission_completed";
constexpr const char* MISSION_CLAIMED = "mission_claimed";
constexpr const char* MISSION_MAINPRIZE_CLAIMED = "mission_mainprize_claimed";
constexpr const char* ACHIEVEMENT_UNLOCKED = "achievement_unlocked";
constexpr const char* AGE_POPUP_SHOW = "age_popup_show";
constexpr const char* AGE_POPUP_USER_GROUP_TEEN = "age_popup_user_group_teen";
constexpr const char* AGE_POPUP_USER_GROUP_ADULT = "age_popup_user_group_adult";
constexpr const char* AGE_POPUP_VALUE = "age_popup_value";
constexpr const char* AGE_POPUP_SCROLL = "age_popup_scroll";
constexpr const char* TEST_GROUP_AGE_POPUP = "test_group_age_popup";
constexpr const char* TEST_GROUP_GDPR_AGE_POPUP = "test_group_gdpr_age_popup";
// Also the beginning of test_group_gdpr_age_popup. Code that tells the groups apart by prefix has
// to try the longer name first.
constexpr const char* TEST_GROUP_GDPR = "test_group_gdpr";
constexpr const char* SPEND_INGAME_CURRENCY = "spend_ingame_currency";
constexpr const char* BOOSTER_SHIELD_BUY = "booster_shield_buy";
constexpr const char* BOOSTER_MAGNET_BUY = "booster_magnet_buy";
constexpr const char* BOOSTER_USE = "booster_use";
constexpr const char* OBSTRUCTION_TRAMPOLINE = "obstruction_trampoline";
constexpr const char* OBSTRUCTION_SPIKES = "obstruction_spikes";
constexpr const char* OBSTRUCTION_GUN = "obstruction_gun";
constexpr const char* OBSTRUCTION_BLOCK = "obstruction_block";
constexpr const char* OBSTRUCTION_STICK = "obstruction_stick";
constexpr const char* MATCH_RESULT = "match_result";
// A complete name, not a fragment, although save_me_try, save_me_skip and save_me_show begin with
// it.
constexpr const char* SAVE_ME = "save_me";
constexpr const char* MATCH_LOST = "match_lost";
constexpr const char* MATCH_RESTART = "match_restart";
constexpr const char* MATCH_ABILITY_USAGE = "match_ability_usage";
constexpr const char* SHARE_RESULT = "share_result";
}  // namespace EngineAnalitics

namespace ParametersKeys {
constexpr const char* GATE_NUMBER = "gate_number";
// A parameter key, while the longer names in UA that begin with the same text are events.
constexpr const char* AGAIN_COMPILE = "again_compile";
constexpr const char* UNLOCK_TYPE = "unlock_type";
constexpr const char* FINISH_TYPE = "finish_type";
constexpr const char* SEC_IN_GAME = "sec_in_game";
constexpr const char* SEC_IN_MATCH = "sec_in_match";
constexpr const char* MATCH_TYPE = "match_type";
constexpr const char* HARD_MODE = "hard_mode";
constexpr const char* VALUE = "value";
constexpr const char* TYPE = "type";
constexpr const char* STATE = "state";
// COUNT, MATCH_COUNT and MATCH_NUMBER are three separate keys; a value stored under one is not
// found under another.
constexpr const char* COUNT = "count";
constexpr const char* MATCH_COUNT = "match_count";
constexpr const char* MATCH_NUMBER = "match_number";
constexpr const char* MATCH_POSITION = "match_position";
constexpr const char* MINUTES_OUT = "minutes_out";
// Written as one word, unlike sec_in_game. Swapping the unit in one key does not produce the
// other.
constexpr const char* MINUTES_INGAME = "minutes_ingame";
constexpr const char* MONEY_VALUE = "money_value";
constexpr const char* LEAGUE_TYPE = "league_type";
constexpr const char* STATUS = "status";
constexpr const char* POPUP_TYPE = "popup_type";
constexpr const char* CONTENT_ID = "content_id";
constexpr const char* IDEAL_SET = "ideal_set";
constexpr const char* SESSION_NUMBER = "session_number";
constexpr const char* UPGRADE_VALUE = "upgrade_value";
constexpr const char* UPGRADE_TYPE = "upgrade_type";
constexpr const char* PLACEMENT = "placement";
constexpr const char* REVENUE = "revenue";
constexpr const char* BUTTON_TYPE = "button_type";
constexpr const char* PACK_VALUE = "pack_value";
constexpr const char* CURRENCY_TYPE = "currency_type";
constexpr const char* CURRENCY_AMOUNT = "currency_amount";
constexpr const char* CONTENT_CLASS = "content_class";
constexpr const char* CONTENT_TYPE = "content_type";
constexpr const char* LEVEL_NM = "level_nm";
constexpr const char* RESULT = "result";
constexpr const char* DEATH_TYPE = "death_type";
constexpr const char* SHARE_TYPE = "share_type";
constexpr const char* SWIPE_COUNT = "swipe_count";
constexpr const char* PACK_NAME = "pack_name";
constexpr const char* VIDEO_COUNT = "video_count";
// The FB_ belongs to the constant's name only; the key itself is plain ad_type.
constexpr const char* FB_AD_TYPE = "ad_type";
constexpr const char* APPSFLYER_ID = "appsflyer_id";
}  // namespace ParametersKeys

namespace ValuesKeys {
constexpr const char* WIN = "win";
constexpr const char* FROM_MENU = "from_menu";
constexpr const char* FOR_VIDEO = "for_video";
constexpr const char* DIAMOND = "diamond";
constexpr const char* INSTAGRAM = "instagram";
constexpr const char* OTHER = "other";
constexpr const char* FB_INTERSTITIAL = "interstitial";
// The text is rewarded_video, not video, so it cannot be derived from the constant's name as
// interstitial and native can.
constexpr const char* FB_VIDEO = "rewarded_video";
constexpr const char* FB_NATIVE = "native";
}  // namespace ValuesKeys

namespace Marketing {
// The Marketing names use capitals and no underscores, so they differ from names like video_click
// in form as well as in words.
constexpr const char* FB_AD_CLICK = "AdClick";
constexpr const char* FB_AD_IMPRESSION = "AdImpression";
}  // namespace Marketing

}  // namespace AnalyticsKeys
