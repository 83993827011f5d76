#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A sound made by code (the hit, the bomb, breaking glass): mono samples in −1..1 at a rate.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    std::size_t SampleCount() const { return samples.size(); }
    // Seconds.
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Platform
