#pragma once

// What the game tells its page, and asks of it (src/platform/web/page.js, linked as a library of
// JavaScript functions). The page script shows what a player should see, and keeps what the test
// in a real browser reads.
extern "C" {
// The game cannot draw here: the page shows why instead of a blank screen.
void crashyard_page_show_no_webgl2();
// A frame was drawn, with the milliseconds of work it took: the page stamps the first one and
// keeps the times between them.
void crashyard_page_frame_drawn(double workSeconds);
// The name field took or lost the focus: the hidden text input follows, so that a phone shows its
// keyboard, and its keystrokes come back through crashyard_web_type and crashyard_web_edit_key.
void crashyard_page_text_input(int active);
// Keeps the files of `directory` in IndexedDB, all of them in one transaction.
void crashyard_page_persist(const char* directory);
}
