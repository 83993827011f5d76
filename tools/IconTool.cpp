// Writes the game's icon as a PNG at build time, for the desktop entry of an installed game.
// Usage: crashyard_icon OUT.png SIZE

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/art/AppIcon.h"
#include "platform/sdl/PngWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: crashyard_icon OUT.png SIZE\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::cerr << "crashyard_icon: the size must be 16 to 1024 pixels, not " << argv[2] << "\n";
        return 2;
    }
    const Platform::TexturePtr icon = Crashyard::Art::AppIconPicture(size);
    if (!Platform::Sdl::WritePng(argv[1], icon->width, icon->height, icon->Pixels())) {
        std::cerr << "crashyard_icon: could not write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
