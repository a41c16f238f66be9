#pragma once

namespace game {

// Names of remote settings shared by start-up and the ad policy.
struct GlobalVariables {
    static constexpr const char* HIDE_AD_ELEMENTS = "Hide_Ad_Related_Elements";
    static constexpr const char* ALLOW_REWARDS = "Allow_Rewarded_Videos";
    static constexpr const char* ALLOW_ADS = "Allow_Ads";
    static constexpr const char* SEND_ANALYTICS = "Send_Analytics";
};

}  // namespace game
