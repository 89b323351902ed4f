#pragma once

#include <string>

// What a PC keyboard calls the key that gives this BIOS key word ("F1", "Ctrl-Left",
// "Keypad -", "a"); "?" for a word no key gives.
std::string key_name(unsigned key_word);
