#pragma once

#include <functional>
#include <string>

namespace Crashyard::UI {

// One button of a message box: the caption it shows and what a press does. The caller builds two
// per box; the box keeps them only while its buttons are wired to them.
struct MessageBoxButtonData {
    std::string Text;
    std::function<void()> Action;
};

}  // namespace Crashyard::UI
