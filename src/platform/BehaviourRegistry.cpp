/*
 * Files each behaviour under its update order in up to three lists and takes it out again without
 * scanning a bucket. The behaviour itself remembers its order and its place in each list; Remove
 * uses these to blank the entry, and Compact later closes the gaps and renumbers the places.
 * Compact must not run inside a ForEach pass, since it shifts the entries that pass is counting
 * through.
 */
#include "platform/BehaviourRegistry.h"

#include <algorithm>

#include "platform/Behaviour.h"

namespace Platform {

namespace {
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

bool Wants(const Behaviour& behaviour, BehaviourList list) {
    switch (list) {
        case BehaviourList::All:
            return true;
        case BehaviourList::Update:
            return behaviour.HasUpdate();
        case BehaviourList::LateUpdate:
            return behaviour.HasLateUpdate();
    }
    return false;
}
}  // namespace

void BehaviourRegistry::Add(Behaviour& behaviour) {
    // Kept from here on, so Remove looks in the same bucket even if UpdateOrder() answers
    // differently later.
    behaviour.registryOrder_ = behaviour.UpdateOrder();
    for (BehaviourList list :
         {BehaviourList::All, BehaviourList::Update, BehaviourList::LateUpdate}) {
        std::size_t& slot = behaviour.registrySlots_[Index(list)];
        if (!Wants(behaviour, list)) {
            slot = NoSlot;
            continue;
        }
        auto& bucket = lists_[Index(list)][behaviour.registryOrder_];
        slot = bucket.size();
        bucket.push_back(&behaviour);
    }
}

void BehaviourRegistry::Remove(Behaviour& behaviour) {
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        std::size_t& slot = behaviour.registrySlots_[list];
        if (slot == NoSlot) {
            continue;
        }
        const auto bucket = lists_[list].find(behaviour.registryOrder_);
        if (bucket != lists_[list].end() && slot < bucket->second.size() &&
            bucket->second[slot] == &behaviour) {
            bucket->second[slot] = nullptr;
            hasHoles_ = true;
        }
        slot = NoSlot;
    }
}

void BehaviourRegistry::Compact() {
    if (!hasHoles_) {
        return;
    }
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        for (auto& [order, bucket] : lists_[list]) {
            // Places must follow the entries: with A, B, C and B removed, the bucket goes from A,
            // null, C to A, C, and C's place from 2 to 1.
            std::erase(bucket, nullptr);
            for (std::size_t i = 0; i < bucket.size(); ++i) {
                bucket[i]->registrySlots_[list] = i;
            }
        }
    }
    hasHoles_ = false;
}

std::size_t BehaviourRegistry::Count() const {
    std::size_t count = 0;
    ForEach(BehaviourList::All, [&count](Behaviour&) { ++count; });
    return count;
}

}  // namespace Platform
