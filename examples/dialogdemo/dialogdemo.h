#pragma once
// The demo program as a function, so that a test can run it on the fake PC (in a process of
// its own each time: the form's records are the program's statics). Returns the program's
// exit status: 0, 1 when the dialog could not be made, 2 when blocks were left allocated.

int dialogdemo_main();
// Prints the answers of the last run (or why it could not run).
void dialogdemo_print_report();
