#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <vector>

namespace Platform {

class Behaviour;

enum class BehaviourList { All, Update, LateUpdate };

// Every awake behaviour, and the ones with a per-frame step, ordered by UpdateOrder() and then
// by arrival. Entries are never moved while the frame runs: a removed one leaves a hole that
// Compact() closes at the end of the frame.
class BehaviourRegistry {
public:
    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    void Compact();
    std::size_t Count() const;

    // Calls f for each behaviour of the list. Behaviours added meanwhile wait for the next pass.
    template <class F>
    void ForEach(BehaviourList list, F&& f) const {
        for (const auto& [order, bucket] : lists_[Index(list)]) {
            const std::size_t count = bucket.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (Behaviour* behaviour = bucket[i]) {
                    f(*behaviour);
                }
            }
        }
    }

private:
    static constexpr std::size_t Index(BehaviourList list) {
        return static_cast<std::size_t>(list);
    }

    std::array<std::map<int, std::vector<Behaviour*>>, 3> lists_;  // non-owning
    bool hasHoles_ = false;
};

}  // namespace Platform
