#include <cstdio>

extern char GInternalProjectName[64];

int main()
{
    std::printf("%s\n", GInternalProjectName);
    return 0;
}
