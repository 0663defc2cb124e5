#pragma once

#include <optional>
#include <string>

namespace Base {
class Value;
}

/// The store through which this copy of the game is distributed.
enum class MC {
    M_normal,
    M_meizu,
    M_baidu,
    M_xiaomi,
    M_wandoujia,
    M_tencent,
    M_360,
    M_anzhi,
    M_huawei,
    M_gionee,
    M_lenovo,
    M_letv,
    M_m4399,
    M_oppo,
    M_uc,
    M_vivo,
    M_yunos,
    M_samsung,
    M_cps,
    M_coolpad,
    M_migu,
    M_hangzhou,
    M_vnwappay,
    M_unipay,
    M_egame,
    M_mm,
    M_cdn,
};

/// The partner's configuration of this edition. A text is absent until it has been read.
struct VantorConfigData {
    static constexpr char App_id_Key[] = "app_id";
    static constexpr char App_key_Key[] = "app_key";
    static constexpr char Platform_id_Key[] = "platform_id";
    static constexpr char Store_name_Key[] = "store_name";
    static constexpr char Channel_id_Key[] = "channel_id";
    static constexpr char Distributor_id_Key[] = "distributor_id";

    void SetAsJson(const Base::Value& node);

    std::optional<std::string> app_id;
    std::optional<std::string> app_key;
    std::optional<std::string> platform_id;
    std::optional<std::string> store_name;
    std::optional<std::string> channel_id;
    std::optional<std::string> distributor_id;

    /// Whether a configuration with a platform has been read.
    bool IsValid = false;
    MC MChannel = MC::M_normal;
};
