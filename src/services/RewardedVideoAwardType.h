/*
 * Gives each occasion for a rewarded video a fixed 32-bit value and a text equal to its
 * enumerator's name.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Crashyard::Data {

// What a rewarded video is shown for; the reward that follows carries it.
enum class RewardedVideoAwardType : std::int32_t {
    DailyReward = 0,
    ClaimExtra = 1,
    Rematch = 2,
    ShopFreeCoinButton = 3,
    ShopPlusButton = 4,
};

constexpr std::string_view ToString(RewardedVideoAwardType type) {
    switch (type) {
        case RewardedVideoAwardType::DailyReward:
            return "DailyReward";
        case RewardedVideoAwardType::ClaimExtra:
            return "ClaimExtra";
        case RewardedVideoAwardType::Rematch:
            return "Rematch";
        case RewardedVideoAwardType::ShopFreeCoinButton:
            return "ShopFreeCoinButton";
        case RewardedVideoAwardType::ShopPlusButton:
            return "ShopPlusButton";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to the type. Without a
    // default case, compilers can warn when a new enumerator is not handled above.
    return "Unknown";
}

}  // namespace Crashyard::Data
