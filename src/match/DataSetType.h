#pragma once

#include <cstdint>

namespace Crashyard::Data {

// The bot difficulty tables; the remote setting "bot_hit_data" carries one of these values.
enum class DataSetType : std::int32_t {
    Easy = 0,
    Normal = 1,
    Advanced = 2,
};

}  // namespace Crashyard::Data
