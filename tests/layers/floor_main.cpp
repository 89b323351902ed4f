// The program that each floor is linked into whole: nothing runs, the link is the test.
int main() { return 0; }
