#include "dialogdemo.h"

int main() { return dialogdemo_main(); }
