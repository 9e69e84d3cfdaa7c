// Program entry: sets up the platform, runs the program, and turns the
// outcome into the exit status.
int main() { return 0; }
