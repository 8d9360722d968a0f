#include <cstdio>
int main() { std::puts("mindlab"); return 0; }
