// The game server's entry point.
int main() { return 0; }  // TODO: the game server
