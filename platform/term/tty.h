#pragma once
// The terminal's system calls, all in tty.cpp: /dev/tty, termios, signals, polling.

#include "platform/term/term.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Opens /dev/tty and keeps its settings; nothing is changed yet. False, with a message for
// standard error, when standard input or output is not a terminal or the terminal cannot
// be opened.
bool tty_open(std::string* error);
// Puts the terminal in raw mode.
void tty_raw();
// Installs the signal handlers; `restore` is written in one go by a handler that ends the
// program, `setup` again after a stop.
void tty_install_signals(std::string_view restore, std::string_view setup);
// Writes everything, through partial writes and interruptions, with the ending signals
// held off so that no sequence is cut in half.
void tty_write(std::string_view bytes);
void tty_size(int* columns, int* rows);

struct tty_ready {
    bool input = false;   // bytes to read
    bool resized = false; // SIGWINCH or SIGCONT came: repaint
    bool hangup = false;  // the terminal is gone
};
// Waits at most `timeout_ms` (-1: no limit) for input or a signal.
tty_ready tty_poll(int timeout_ms, bool want_input);
// Reads what is there; 0 when nothing.
std::size_t tty_read(char* buffer, std::size_t size);
// Asks for the cursor position and reads until the answer, at most `limit_ms`, so that
// reports still on their way do not spill into the shell. `reports`: the answers to wait
// for, this one and those to questions asked before and not answered yet.
void tty_drain(int limit_ms, int reports);
// Gives termios back, last of all.
void tty_restore();
// The restore string and termios at once, for an end the program cannot go on from.
void tty_emergency_restore();
// The program cannot go on (its memory ran out, or worse): the terminal is given back, the
// message goes to standard error, and the program ends with status 1; `ending`: it is
// ending already, and ends at once.
[[noreturn]] void tty_fail(const char* message, bool ending);
std::uint64_t tty_clock_ms();
// Ends the program as the signal would, after giving the terminal back.
[[noreturn]] void tty_die_of(int signal_number);
// The terminfo entry in the first of the paths that holds a regular file that parses as
// one; anything else there (a FIFO, a device, a huge file) is passed over unread.
bool tty_load_terminfo(const std::vector<std::string>& paths, term_caps* caps);
