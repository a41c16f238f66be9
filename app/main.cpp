#include <cstdio>
int main() { std::puts("Inkguard"); return 0; }
