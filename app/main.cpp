#include <cstdio>

int main() {
    std::printf("zumbrel %s\n", ZUMBREL_VERSION);
    return 0;
}
