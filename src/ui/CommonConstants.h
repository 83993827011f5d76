#pragma once

#include <array>
#include <cstddef>

#include "match/CharacterType.h"

namespace Crashyard::Data {

// Fixed rules shared by the lobby and the in-game screens: the price of a challenge and the
// progress track, whose six steps hand out the special characters one after another.
struct CommonConstants {
    static constexpr int CHALLENGE_COIN_COUNT = 50;

    static constexpr std::size_t ProgressStepCount = 6;
    // Wins each step needs; all six together need 24.
    static constexpr std::array<int, ProgressStepCount> ProgressRewardStepCounts = {1, 3, 5,
                                                                                    5, 5, 5};
    // The character each step pays.
    static constexpr std::array<CharacterType, ProgressStepCount> ProgressRewards = {
        CharacterType::AfroGirl, CharacterType::Rick,   CharacterType::Astronaut,
        CharacterType::Bunny,    CharacterType::Matrix, CharacterType::Mathilda,
    };
};

}  // namespace Crashyard::Data
