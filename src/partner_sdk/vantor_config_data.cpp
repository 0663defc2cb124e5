/*
 * Copies the partner's configuration node into text fields and derives the store from the platform
 * id by an exact text match against a fixed table.
 */
#include "partner_sdk/vantor_config_data.h"

#include "partner_sdk/utilities/vn_util.h"

namespace {

// `TextOf` turns numbers into text before the lookup, so both 15 and "15" select `M_meizu`, while
// "015" matches nothing.
constexpr std::pair<std::string_view, MC> Dics[] = {
    {"normal", MC::M_normal},
    {"15", MC::M_meizu},
    {"12", MC::M_baidu},
    {"13", MC::M_xiaomi},
    {"20", MC::M_wandoujia},
    {"3", MC::M_tencent},
    {"14", MC::M_360},
    {"19", MC::M_anzhi},
    {"9", MC::M_huawei},
    {"11", MC::M_gionee},
    {"18", MC::M_lenovo},
    {"17", MC::M_letv},
    {"4", MC::M_m4399},
    {"6", MC::M_oppo},
    {"16", MC::M_uc},
    {"8", MC::M_vivo},
    {"yunos", MC::M_yunos},
    {"23", MC::M_samsung},
    {"21", MC::M_cps},
    {"22", MC::M_coolpad},
    {"migu", MC::M_migu},
    {"24", MC::M_hangzhou},
    {"vnwappay", MC::M_vnwappay},
    {"unipay", MC::M_unipay},
    {"egame", MC::M_egame},
    {"mm", MC::M_mm},
    {"7", MC::M_cdn},
};

MC ChannelOf(std::string_view platformId) {
    for (const auto& [id, channel] : Dics) {
        if (id == platformId) {
            return channel;
        }
    }
    // An unlisted id is no error: "99" gives the same channel as "normal".
    return MC::M_normal;
}

}  // namespace

void VantorConfigData::SetAsJson(const Base::Value& node) {
    app_id = VNUtil::TextOf(node[App_id_Key]);
    app_key = VNUtil::TextOf(node[App_key_Key]);
    platform_id = VNUtil::TextOf(node[Platform_id_Key]);
    store_name = VNUtil::TextOf(node[Store_name_Key]);
    channel_id = VNUtil::TextOf(node[Channel_id_Key]);
    distributor_id = VNUtil::TextOf(node[Distributor_id_Key]);
    IsValid = platform_id.has_value();
    // Without a platform id the channel keeps its previous value, so `IsValid` tells whether it
    // belongs to the node just read.
    if (IsValid) {
        MChannel = ChannelOf(*platform_id);
    }
}
