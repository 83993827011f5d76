// The drawing tests open the system's OpenGL driver, which keeps a few allocations until the
// process ends and unloads itself at exit. Keeping it loaded lets the leak checker name those
// allocations after the driver, so the suppressions in tests/leak-suppressions.txt can tell them
// from the game's own.
extern "C" int dlclose(void*) {
    return 0;
}
